// Downloads an M3U list and parses it while its bytes arrive, on two worker threads (the line pass
// in two halves): the list is ready about when its last byte is, and the interface never waits
// for it.
#pragma once

#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "services/m3u_catalogue_builder.h"

namespace orbit {

struct M3uLoad {
  std::optional<M3uCatalogue> catalogue;
  QString failure;           // when there is no catalogue
  qint64 downloadedAtMs = 0;  // monotonic clock (QElapsedTimer) when the last byte arrived
};

// timeoutMs is the longest silence allowed: a large list that keeps flowing may take longer.
QCoro::Task<M3uLoad> loadM3u(QString url, QSet<QString> favorites, CoverHosts hosts, int timeoutMs);

}  // namespace orbit
