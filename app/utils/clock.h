// The device clock as the guide and the player read it; tests put their own in its place.
#pragma once

#include <QDateTime>

#include <functional>

namespace orbit::clock {

// Whole Unix seconds (truncated).
qint64 nowUnixSeconds();

// Replaces the clock (nullptr restores the device clock).
void setForTesting(std::function<qint64()> now);

}  // namespace orbit::clock
