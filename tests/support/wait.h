// Waiting in tests while the event loop keeps turning (store writes are scheduled on it).
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>

#include <qcoro/qcorotask.h>

namespace orbit::test {

template <typename T>
bool waitFor(const QFuture<T>& future, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!future.isFinished() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return future.isFinished();
}

}  // namespace orbit::test
