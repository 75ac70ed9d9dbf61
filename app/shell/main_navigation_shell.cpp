/*
 * Holds the main shell's state: the current section, the booting and reloading flags, and the
 * player and series-detail overlays. start() runs once. It launches bootstrap (cloud init, device
 * sync, remote config and update prompt, then catalogue load) and installs the cloud's playlist
 * callback, which triggers a reload. Each section change builds a fresh screen-state object, and
 * the lists and settings sections share one settings state.
 */
#include "main_navigation_shell.h"

#include <QDebug>
#include <QQuickItem>

#include "services/iptv_service.h"
#include "services/supabase_service.h"
#include "widgets/orbit_update_dialog.h"

namespace orbit {

MainNavigationShellState::MainNavigationShellState(QObject* parent)
    : MainNavigationShellState(&SupabaseService::instance(), IptvService::instance(), parent) {}

MainNavigationShellState::MainNavigationShellState(SupabaseService* cloud, IptvService& iptv, QObject* parent)
    : QObject(parent), m_cloud(cloud), m_iptv(iptv) {
  renewSectionState(m_currentIndex);
}

MainNavigationShellState::~MainNavigationShellState() {
  // The callback is cleared only when start() installed it. The callback also checks its own
  // guard.
  if (m_started && m_cloud) m_cloud->onCloudPlaylistsUpdated = nullptr;
}

bool MainNavigationShellState::isNarrow(double width, double height) {
  // Portrait windows count as narrow whatever the threshold, e.g. 1000 by 1200.
  return width < kNarrowBelowWidth || height > width;
}

void MainNavigationShellState::start(QQuickItem* shell) {
  // A second start is ignored, so bootstrap runs once and the callback is installed once.
  if (m_started) return;
  m_started = true;
  m_shell = shell;
  // The returned task is not awaited: start() returns at bootstrap's first suspension.
  bootstrap();
  if (m_cloud) {
    QPointer<MainNavigationShellState> self(this);
    // changed is emitted before the reload, so views read the new playlists while the catalogue
    // loads.
    m_cloud->onCloudPlaylistsUpdated = [self] {
      if (!self) return;
      Q_EMIT self->changed();
      self->reloadContent();
    };
  }
}

QCoro::Task<> MainNavigationShellState::bootstrap() {
  QPointer<MainNavigationShellState> self(this);
  if (m_cloud) {
    auto initializing = m_cloud->init();
    // The device sync needs the initialised client. Remote config is fetched, and the update
    // prompt shown, only after a sync that returned a row.
    co_await initializing;
    if (!self) co_return;
    auto syncing = m_cloud->syncDeviceWithCloud();
    const auto row = co_await syncing;
    if (!self) co_return;
    if (!row) {
      // No row: the cloud link is off or unreachable. The catalogue still loads below.
      qDebug() << "[Main] Supabase sync error: the device could not be synchronised";
    } else {
      auto configuring = m_cloud->fetchRemoteConfig(false);
      co_await configuring;
      if (!self) co_return;
      if (m_shell) OrbitUpdateDialog::checkAndPrompt(m_shell);
    }
  }
  // The catalogue loads whether or not the cloud steps succeeded, and also when there is no cloud
  // service.
  auto loading = m_iptv.init();
  co_await loading;
  if (!self) co_return;
  // The booting flag is cleared only after the catalogue init finishes and only while the shell
  // still exists.
  m_isBooting = false;
  Q_EMIT changed();
}

// Starts the reload without awaiting it, which lets it serve as a slot for the settings signal.
void MainNavigationShellState::reloadContent() { reload(); }

QCoro::Task<> MainNavigationShellState::reload() {
  QPointer<MainNavigationShellState> self(this);
  m_isReloading = true;
  Q_EMIT changed();
  auto loading = m_iptv.loadContent();
  co_await loading;
  if (!self) co_return;
  // The first reload to finish clears the flag, as each one sets it at its start.
  m_isReloading = false;
  Q_EMIT changed();
  // Every completed reload shows the success snack for kSnackMs.
  Q_EMIT snackRequested(QStringLiteral("Catálogo OrbitPlayer sincronizado com sucesso!"), kSnackMs);
}

void MainNavigationShellState::playMedia(const QString& title, const QString& url, const QString& type,
                                         const QString& artworkUrl, const QString& categoryId,
                                         const QString& categoryName) {
  m_playerTitle = title;
  m_playerUrl = url;
  m_playerType = type;
  m_playerArtworkUrl = artworkUrl;
  m_playerCategoryId = categoryId;
  m_playerCategoryName = categoryName;
  m_showPlayer = true;
  Q_EMIT changed();
}

void MainNavigationShellState::stopPlayer() {
  m_showPlayer = false;
  Q_EMIT changed();
}

void MainNavigationShellState::openSeriesDetail(const QVariantMap& series) {
  // The previous detail state is deleted later rather than at once, and the new one is parented to
  // the shell.
  if (m_seriesDetail) m_seriesDetail->deleteLater();
  m_seriesDetail = new SeriesDetailState(m_iptv, series, {}, this);
  connect(m_seriesDetail, &SeriesDetailState::closeRequested, this, &MainNavigationShellState::closeSeriesDetail);
  connect(m_seriesDetail, &SeriesDetailState::playRequested, this,
          [this](const QString& title, const QString& url, const QString& type, const QString& artworkUrl) {
            // Series playback passes four fields, so the category fields take their defaults.
            playMedia(title, url, type, artworkUrl);
          });
  m_selectedSeries = series;
  m_seriesDetail->start();
  Q_EMIT changed();
}

void MainNavigationShellState::closeSeriesDetail() {
  // Only the selection is cleared; the detail state object stays until the next open replaces it.
  m_selectedSeries.clear();
  Q_EMIT changed();
}

void MainNavigationShellState::showAddPlaylistDialog() {
  // The tab is set before setSection, so a freshly built settings state opens on the connection
  // pane.
  m_settingsTab = SettingsScreenState::kConnectionPane;
  setSection(kListsSection);
}

void MainNavigationShellState::navigate(int index) {
  m_settingsTab = 0;
  setSection(index);
}

void MainNavigationShellState::selectSection(int index) {
  // Picking a section also closes any open series detail.
  m_selectedSeries.clear();
  setSection(index);
}

void MainNavigationShellState::settingsBack() {
  m_settingsTab = 0;
  setSection(0);
}

void MainNavigationShellState::loggedOut() {
  m_settingsTab = 0;
  m_showPlayer = false;
  m_selectedSeries.clear();
  // Logout clears the overlays and the reloading flag and returns to section 0.
  m_isReloading = false;
  setSection(0);
}

void MainNavigationShellState::renewSectionState(int index) {
  // Each showing of a section starts a new screen state. The one before stays until then: its
  // view may still be on its way out, and never sees its state disappear.
  const auto renew = [](auto& state, auto* fresh) {
    // The old state is deleted later, after its view may have finished leaving.
    if (state) state->deleteLater();
    state = fresh;
  };
  StorageService& storage = m_iptv.storage();
  if (index == kHomeSection) renew(m_home, new HomeScreenState(m_iptv, storage, this));
  if (index == kLiveTvSection)
    renew(m_liveTv, new LiveTvScreenState(m_iptv, storage, LiveTvScreenState::kKeypadPauseMs, this));
  if (index == kFilmsSection) renew(m_films, new VodScreenState(m_iptv, storage, this));
  if (index == kSeriesSection) renew(m_series, new SeriesScreenState(m_iptv, storage, this));
  if (index == kFavoritesSection) renew(m_favorites, new FavoritesScreenState(m_iptv, storage, this));
  // The lists and settings sections share m_settings. Each new instance gets its own connections
  // to reload, back and logout.
  if (index == kListsSection || index == kSettingsSection) {
    renew(m_settings, new SettingsScreenState(m_iptv, storage, m_cloud, m_settingsTab, this));
    connect(m_settings, &SettingsScreenState::reloadRequested, this, &MainNavigationShellState::reloadContent);
    connect(m_settings, &SettingsScreenState::backRequested, this, &MainNavigationShellState::settingsBack);
    connect(m_settings, &SettingsScreenState::loggedOut, this, &MainNavigationShellState::loggedOut);
  }
}

void MainNavigationShellState::setSection(int index) {
  // Out-of-range indexes are ignored with no signal.
  if (index < 0 || index >= kSectionCount) return;
  const auto isSettings = [](int section) { return section == kListsSection || section == kSettingsSection; };
  // A move to a different section rebuilds that section's state, except between lists and
  // settings. So 0 to lists rebuilds, while lists to settings keeps the same state.
  if (index != m_currentIndex && !(isSettings(index) && isSettings(m_currentIndex))) renewSectionState(index);
  m_currentIndex = index;
  Q_EMIT changed();
}

}  // namespace orbit
