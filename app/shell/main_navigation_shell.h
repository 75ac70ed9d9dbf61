// The one main screen's state: the chosen section, the player and series-detail overlays, the
// start-up sequence (cloud link, update offer, catalogue) and the catalogue reload.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include "screens/favorites/favorites_screen.h"
#include "screens/home/home_screen.h"
#include "screens/library/library_sections.h"
#include "screens/live_tv/live_tv_screen.h"
#include "screens/series_detail/series_detail.h"
#include "screens/settings/settings_screen.h"


namespace orbit {

class IptvService;
class SupabaseService;

class MainNavigationShellState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
  Q_PROPERTY(int settingsTab READ settingsTab NOTIFY changed)
  Q_PROPERTY(bool showPlayer READ showPlayer NOTIFY changed)
  Q_PROPERTY(QString playerTitle MEMBER m_playerTitle NOTIFY changed)
  Q_PROPERTY(QString playerUrl MEMBER m_playerUrl NOTIFY changed)
  Q_PROPERTY(QString playerType MEMBER m_playerType NOTIFY changed)
  Q_PROPERTY(QString playerArtworkUrl MEMBER m_playerArtworkUrl NOTIFY changed)
  Q_PROPERTY(QString playerCategoryId MEMBER m_playerCategoryId NOTIFY changed)
  Q_PROPERTY(QString playerCategoryName MEMBER m_playerCategoryName NOTIFY changed)
  Q_PROPERTY(bool hasSelectedSeries READ hasSelectedSeries NOTIFY changed)
  Q_PROPERTY(bool isBooting READ isBooting NOTIFY changed)
  Q_PROPERTY(bool isReloading READ isReloading NOTIFY changed)
  Q_PROPERTY(orbit::HomeScreenState* homeState READ homeState NOTIFY changed)
  Q_PROPERTY(orbit::LiveTvScreenState* liveTvState READ liveTvState NOTIFY changed)
  Q_PROPERTY(orbit::VodScreenState* filmsState READ filmsState NOTIFY changed)
  Q_PROPERTY(orbit::SeriesScreenState* seriesState READ seriesState NOTIFY changed)
  Q_PROPERTY(orbit::FavoritesScreenState* favoritesState READ favoritesState NOTIFY changed)
  Q_PROPERTY(orbit::SeriesDetailState* seriesDetailState READ seriesDetailState NOTIFY changed)
  Q_PROPERTY(orbit::SettingsScreenState* settingsState READ settingsState NOTIFY changed)

 public:
  static constexpr int kSectionCount = 7;
  static constexpr int kNarrowBelowWidth = 750;
  static constexpr int kSnackMs = 4000;
  static constexpr int kHomeSection = 0;
  static constexpr int kLiveTvSection = 1;
  static constexpr int kFilmsSection = 2;
  static constexpr int kSeriesSection = 3;
  static constexpr int kFavoritesSection = 4;
  static constexpr int kListsSection = 5;
  static constexpr int kSettingsSection = 6;

  explicit MainNavigationShellState(QObject* parent = nullptr);
  MainNavigationShellState(SupabaseService* cloud, IptvService& iptv, QObject* parent = nullptr);
  ~MainNavigationShellState() override;

  // Narrow below 750 wide, and whenever the window is taller than wide.
  Q_INVOKABLE static bool isNarrow(double width, double height);

  // Start: the start-up sequence (not awaited) and the cloud's playlist listener. `shell` is the
  // view, over which the update offer opens.
  Q_INVOKABLE void start(QQuickItem* shell);
  QCoro::Task<> bootstrap();
  Q_INVOKABLE void reloadContent();
  QCoro::Task<> reload();

  Q_INVOKABLE void playMedia(const QString& title, const QString& url, const QString& type,
                             const QString& artworkUrl, const QString& categoryId = QString(),
                             const QString& categoryName = QString());
  Q_INVOKABLE void stopPlayer();
  Q_INVOKABLE void openSeriesDetail(const QVariantMap& series);
  Q_INVOKABLE void closeSeriesDetail();
  Q_INVOKABLE void showAddPlaylistDialog();
  Q_INVOKABLE void showProfileDialog() { Q_EMIT profileDialogRequested(); }
  Q_INVOKABLE void openMovieDetail(const QVariantMap& film) { Q_EMIT movieDetailRequested(film); }
  // The home screen's navigation: settings open on their first pane.
  Q_INVOKABLE void navigate(int index);
  // The sidebar and the bottom bar: any open series detail closes.
  Q_INVOKABLE void selectSection(int index);
  Q_INVOKABLE void goHome() { setSection(0); }
  Q_INVOKABLE void settingsBack();
  Q_INVOKABLE void loggedOut();

  int currentIndex() const { return m_currentIndex; }
  int settingsTab() const { return m_settingsTab; }
  bool showPlayer() const { return m_showPlayer; }
  bool hasSelectedSeries() const { return !m_selectedSeries.isEmpty(); }
  bool isBooting() const { return m_isBooting; }
  bool isReloading() const { return m_isReloading; }
  // The states of the sections' screens while they are shown.
  HomeScreenState* homeState() const { return m_home; }
  LiveTvScreenState* liveTvState() const { return m_liveTv; }
  VodScreenState* filmsState() const { return m_films; }
  SeriesScreenState* seriesState() const { return m_series; }
  FavoritesScreenState* favoritesState() const { return m_favorites; }
  // The series page's state while a series is chosen (kept, like the sections', until the next
  // series opens).
  SeriesDetailState* seriesDetailState() const { return m_seriesDetail; }
  // Sections 5 and 6 share one settings screen; moving between them keeps it.
  SettingsScreenState* settingsState() const { return m_settings; }

 Q_SIGNALS:
  void changed();
  void snackRequested(const QString& text, int durationMs);
  void profileDialogRequested();
  void movieDetailRequested(const QVariantMap& film);

 private:
  void setSection(int index);
  void renewSectionState(int index);

  SupabaseService* m_cloud;
  IptvService& m_iptv;
  QPointer<QQuickItem> m_shell;
  bool m_started = false;

  int m_currentIndex = 0;
  int m_settingsTab = 0;
  bool m_showPlayer = false;
  QString m_playerTitle;
  QString m_playerUrl;
  QString m_playerType = QStringLiteral("live");
  QString m_playerArtworkUrl;
  QString m_playerCategoryId;
  QString m_playerCategoryName;
  QVariantMap m_selectedSeries;
  bool m_isBooting = true;
  bool m_isReloading = false;
  QPointer<HomeScreenState> m_home;
  QPointer<LiveTvScreenState> m_liveTv;
  QPointer<VodScreenState> m_films;
  QPointer<SeriesScreenState> m_series;
  QPointer<FavoritesScreenState> m_favorites;
  QPointer<SeriesDetailState> m_seriesDetail;
  QPointer<SettingsScreenState> m_settings;
};

}  // namespace orbit
