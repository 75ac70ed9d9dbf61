/*
 * Counts pieces in flight without locks; done() emits released() only when the count drops from
 * the limit.
 */
#include "http_stream_gate.h"

namespace orbit {

bool HttpStreamGate::tryTake() {
  int inFlight = m_inFlight.load();
  while (inFlight < m_max)
    if (m_inFlight.compare_exchange_weak(inFlight, inFlight + 1)) return true;
  return false;
}

void HttpStreamGate::done() {
  if (m_inFlight.fetch_sub(1) == m_max) emit released();
}

}  // namespace orbit
