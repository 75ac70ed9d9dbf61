// Writes the local store in a loop until it is killed. Used to show that a crash in the middle
// of a write never leaves a broken preference file.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include <qcoro/qcorofuture.h>

#include "services/storage_service.h"

using namespace orbit;

namespace {

QCoro::Task<> writeForever(StorageService& store) {
  co_await store.init();
  for (int round = 1;; ++round) {
    QList<IptvPlaylist> playlists;
    for (int i = 0; i < 20 + round % 30; ++i) {
      IptvPlaylist p;
      p.id = QStringLiteral("pl_%1").arg(i);
      p.name = QStringLiteral("Lista %1 da rodada %2 ").arg(i).arg(round).repeated(8);
      p.serverUrl = QStringLiteral("http://srv%1.example:8080").arg(i);
      p.username = QStringLiteral("user%1").arg(round);
      p.password = QStringLiteral("pass%1").arg(round);
      playlists << p;
    }
    store.setPlaylists(playlists);
    store.toggleFavorite(QStringLiteral("fav_%1").arg(round % 7));
    QFuture<void> written = store.flushed();
    co_await written;
    if (round == 1) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  StorageService store(QString::fromLocal8Bit(argv[1]), QStringLiteral("0000"));
  QTimer::singleShot(0, [&] { writeForever(store); });
  return app.exec();
}
