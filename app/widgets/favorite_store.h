// Favourite marks for the views: toggles an id in the local store and reports when it is saved.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orbit {

class StorageService;

class FavoriteStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit FavoriteStore(StorageService& storage, QObject* parent = nullptr);
  static FavoriteStore* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE bool isFavorite(const QString& id) const;
  // Toggles and emits toggled() once the change is on disk.
  Q_INVOKABLE void toggle(const QString& id);

 Q_SIGNALS:
  void toggled(const QString& id, bool isFavorite);

 private:
  StorageService& m_storage;
};

}  // namespace orbit
