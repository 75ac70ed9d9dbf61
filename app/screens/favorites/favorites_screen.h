// The favourites section's state: the loaded channels, films and series whose ids are in the
// stored favourite set (without adult items for kids), and the requests it hands to the shell.
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace orbit {

class IptvService;
class StorageService;

class FavoritesScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList channels READ channels NOTIFY changed)
  Q_PROPERTY(QVariantList films READ films NOTIFY changed)
  Q_PROPERTY(QVariantList series READ series NOTIFY changed)

 public:
  explicit FavoritesScreenState(QObject* parent = nullptr);
  FavoritesScreenState(IptvService& iptv, StorageService& storage, QObject* parent = nullptr);

  // Read afresh: the lists follow the store and the loaded catalogue.
  QVariantList channels() const;
  QVariantList films() const;
  QVariantList series() const;

  Q_INVOKABLE void playChannel(int index);
  Q_INVOKABLE void openFilm(int index);
  Q_INVOKABLE void openSeries(int index);

 Q_SIGNALS:
  void changed();
  void playRequested(const QString& title, const QString& url, const QString& type, const QString& artworkUrl);
  void openDetailRequested(const QVariantMap& film);
  void openSeriesRequested(const QVariantMap& series);

 private:
  IptvService& m_iptv;
  StorageService& m_storage;
};

}  // namespace orbit
