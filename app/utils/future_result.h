// Awaiting a QFuture with QCoro hands back a copy of its result; for a big result (a catalogue of
// 200,000 entries) that copy is a second catalogue, made on the interface thread. takeResult waits
// for the future and moves its result out instead.
#pragma once

#include <QFuture>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace orbit {

template <typename T>
QCoro::Task<T> takeResult(QFuture<T> future) {
  QFuture<void> finished(future);
  co_await finished;
  co_return future.takeResult();
}

}  // namespace orbit
