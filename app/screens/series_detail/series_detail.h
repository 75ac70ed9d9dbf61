// The series page's state: the series it was opened with, its episodes (fetched once per
// opening), the chosen season, the favourite toggle and the episode play request.
#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include <qcoro/qcorotask.h>

#include "models/catalogue_items.h"

namespace orbit {

class IptvService;

class SeriesDetailState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the shell")
  Q_PROPERTY(QVariantMap series READ series NOTIFY changed)
  Q_PROPERTY(int selectedSeason READ selectedSeason WRITE selectSeason NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QVariantList episodes READ listedEpisodes NOTIFY changed)
  Q_PROPERTY(QString ratingText READ ratingText NOTIFY changed)
  Q_PROPERTY(QString plotText READ plotText NOTIFY changed)
  Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY changed)
  Q_PROPERTY(QString favoriteTooltip READ favoriteTooltip NOTIFY changed)
  Q_PROPERTY(int seasonChips READ seasonChips CONSTANT)

 public:
  // Seasons offered as chips, whatever seasons the series has.
  static constexpr int kSeasonChips = 3;

  using EpisodeFetch = std::function<QCoro::Task<QList<SeriesEpisode>>(QString seriesId)>;

  // `series` as LibrarySource::seriesFields makes it. Episodes come from the content service
  // unless `fetch` is given.
  SeriesDetailState(IptvService& iptv, QVariantMap series, EpisodeFetch fetch = {}, QObject* parent = nullptr);

  int seasonChips() const { return kSeasonChips; }
  QVariantMap series() const { return m_series; }
  int selectedSeason() const { return m_selectedSeason; }
  // Choosing a season only filters what was fetched.
  void selectSeason(int season);
  bool loading() const { return m_loading; }
  // The chosen season's episodes in the order the service gave them.
  QVariantList listedEpisodes() const;
  QString ratingText() const;
  QString plotText() const;
  bool isFavorite() const { return m_series.value(QStringLiteral("isFavorite")).toBool(); }
  QString favoriteTooltip() const;

  // Starts the one fetch of the episodes.
  Q_INVOKABLE void start() { loadEpisodes(); }
  QCoro::Task<> loadEpisodes();
  Q_INVOKABLE void toggleFavorite() { toggle(); }
  QCoro::Task<> toggle();
  // `index` into the listed episodes. Remembers the series the episode belongs to, then asks the
  // shell for the player; the page stays open under it.
  Q_INVOKABLE void playEpisode(int index);
  Q_INVOKABLE void close() { Q_EMIT closeRequested(); }

 Q_SIGNALS:
  void changed();
  void closeRequested();
  void playRequested(const QString& title, const QString& url, const QString& type, const QString& artworkUrl);

 private:
  QList<SeriesEpisode> seasonEpisodes() const;
  QString field(const char* name) const { return m_series.value(QLatin1String(name)).toString(); }

  IptvService& m_iptv;
  QVariantMap m_series;
  EpisodeFetch m_fetch;
  int m_selectedSeason = 1;
  bool m_loading = true;
  bool m_started = false;
  QList<SeriesEpisode> m_episodes;
};

}  // namespace orbit
