// The film panel's state: the film it was opened with, its resume state from the watch history
// (read afresh whenever asked), the favourite toggle and the play request.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

#include "models/catalogue_items.h"
#include "models/watch_history_item.h"

namespace orbit {

class IptvService;
class StorageService;

class MovieDetailState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap film READ film WRITE setFilm NOTIFY changed)
  Q_PROPERTY(QString ratingText READ ratingText NOTIFY changed)
  Q_PROPERTY(bool resumable READ resumable NOTIFY changed)
  Q_PROPERTY(double fraction READ fraction NOTIFY changed)
  Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
  Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
  Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY changed)

 public:
  explicit MovieDetailState(QObject* parent = nullptr);
  MovieDetailState(IptvService& iptv, StorageService& storage, QObject* parent = nullptr);

  // A film record as the panel takes it.
  static QVariantMap filmFields(const VodMovie& film);

  QVariantMap film() const { return m_film; }
  void setFilm(const QVariantMap& film);

  // "7.5" of a rating above 0, else empty.
  QString ratingText() const;
  bool resumable() const;
  double fraction() const;
  // "Parou em 2m (20% assistido)"
  QString progressText() const;
  // "Continuar (2 min)" or "Assistir Agora".
  QString playLabel() const;
  bool isFavorite() const { return m_film.value(QStringLiteral("isFavorite")).toBool(); }

  Q_INVOKABLE void toggleFavorite() { toggle(); }
  QCoro::Task<> toggle();
  // The dialog closes first, then the player opens.
  Q_INVOKABLE void play();

 Q_SIGNALS:
  void changed();
  void closeRequested();
  void playRequested(const QString& title, const QString& url, const QString& type, const QString& artworkUrl);

 private:
  // The history entry of the film while it is worth resuming.
  std::optional<WatchHistoryItem> resumePoint() const;

  IptvService& m_iptv;
  StorageService& m_storage;
  QVariantMap m_film;
};

}  // namespace orbit
