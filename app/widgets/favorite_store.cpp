#include "favorite_store.h"

#include <QFutureWatcher>
#include <QPointer>

#include "services/storage_service.h"

namespace orbit {

FavoriteStore::FavoriteStore(StorageService& storage, QObject* parent)
    : QObject(parent), m_storage(storage) {}

FavoriteStore* FavoriteStore::create(QQmlEngine*, QJSEngine*) {
  return new FavoriteStore(StorageService::instance());
}

bool FavoriteStore::isFavorite(const QString& id) const { return m_storage.isFavorite(id); }

void FavoriteStore::toggle(const QString& id) {
  QFuture<void> written = m_storage.toggleFavorite(id);
  const bool now = m_storage.isFavorite(id);
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, id, now] {
    watcher->deleteLater();
    Q_EMIT toggled(id, now);
  });
  watcher->setFuture(written);
}

}  // namespace orbit
