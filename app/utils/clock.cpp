/*
 * Gives the current Unix seconds from a function a test installed, or from QDateTime when none is
 * set.
 */
#include "clock.h"

namespace orbit::clock {
namespace {
std::function<qint64()>& source() {
  static std::function<qint64()> s;
  return s;
}
}  // namespace

qint64 nowUnixSeconds() {
  if (source()) return source()();
  return QDateTime::currentSecsSinceEpoch();
}

void setForTesting(std::function<qint64()> now) { source() = std::move(now); }

}  // namespace orbit::clock
