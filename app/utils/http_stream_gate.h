// Flow control for a body streamed to a slower reader: the reader keeps a few pieces at most;
// while it is behind, the download waits in a bounded buffer and TCP slows the server. The
// pieces then come back to the allocator and are reused, so a 45 MB list never sits whole in
// memory next to what is made of it.
#pragma once

#include <QObject>

#include <atomic>

namespace orbit {

class HttpStreamGate : public QObject {
  Q_OBJECT

 public:
  explicit HttpStreamGate(int maxPieces) : m_max(maxPieces) {}

  // Before a piece is handed over: false holds the stream until released().
  bool tryTake();
  // The last piece, which is handed over whatever the count.
  void take() { ++m_inFlight; }
  // The reader is done with a piece it was handed (any thread).
  void done();

 signals:
  // A held stream may go on (emitted on the thread that finished a piece).
  void released();

 private:
  const int m_max;
  std::atomic<int> m_inFlight{0};
};

}  // namespace orbit
