// The content service with its store in a temporary folder and TMDB look-ups switched off: what
// the player's tests and benchmark need around a player screen.
#pragma once

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "services/iptv_service.h"
#include "services/storage_service.h"
#include "services/tmdb_service.h"
#include "wait.h"

namespace orbit::test {

struct LocalServices {
  QTemporaryDir dir;
  StorageService storage{dir.filePath(QStringLiteral("p.ini")), QStringLiteral("0000")};
  TmdbService tmdb{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("https://image.tmdb.org"), QString()};
  IptvService iptv{storage, tmdb, CoverHosts{}};

  LocalServices() { QCoro::waitFor(storage.init()); }
  // Writes still on their way finish before the folder goes.
  ~LocalServices() { waitFor(storage.flushed()); }
};

}  // namespace orbit::test
