/*
 * Drives the screenshot run. A list of named shots, each with an optional prepare step, a settle
 * delay and a flag for running prepare again per size, is taken in order. Each shot is captured at
 * the wide size and then at the narrow size. next resizes the window, runs prepare when due and
 * schedules capture. capture saves the grabbed window, advances the size or shot index and calls
 * next, until the list is done and the application quits. Helpers reach screens by object name,
 * and most shots build on the state the previous shot left.
 */
#include "screenshot_tour.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include "screenshot_player.h"
#include "services/iptv_service.h"
#include "services/storage_service.h"
#include "shell/main_navigation_shell.h"
#include "screens/library/library_items.h"
#include "screens/live_tv/live_tv_screen.h"
#include "screens/movie_detail/movie_detail.h"
#include "screens/player/player_screen.h"
#include "widgets/orbit_update_dialog.h"
#include "widgets/parental_pin_dialog.h"

namespace orbit {
namespace {

struct WindowSize {
  const char* suffix;
  QSize size;
};
// Every shot's prepare runs at index 0. Later sizes run it again only for shots marked perSize,
// and otherwise keep the screen the previous size left.
const WindowSize kSizes[] = {{"wide", {1280, 720}}, {"narrow", {420, 860}}};

// Streams of the demo provider open and draw their first pictures.
constexpr int kStreamMs = 3500;

QQuickItem* root(QQuickWindow* window) {
  return window->contentItem()->childItems().value(0, window->contentItem());
}

// Shows the update dialog with fixed sample values. The forced variant also gets release notes.
void showUpdateOffer(QQuickWindow* window, bool forced) {
  UpdateOffer offer;
  offer.latestVersion = QStringLiteral("1.2.0");
  offer.downloadUrl = QStringLiteral("/orbitplayer.apk");
  offer.forceUpdate = forced;
  if (forced) offer.releaseNotes = QStringLiteral("Correções importantes de segurança e estabilidade.");
  OrbitUpdateDialog::show(root(window), offer, QStringLiteral("1.0.0"), QString());
}

// An item by object name in the visual tree (screens made by a Repeater are not QObject
// children of the shell).
QQuickItem* findItem(QQuickItem* item, const QString& name) {
  // Depth-first, parent before children. The first match wins, so with duplicate names the
  // earliest in tree order is returned.
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findItem(child, name)) return found;
  return nullptr;
}

void closeDialogs(QQuickWindow* window) {
  // Update dialogs, which are direct children of the root, are deleted. PIN dialogs anywhere under
  // the content item are cancelled. The profile, movie-detail and logout dialogs are asked to
  // close through their QML close method, and each one is skipped when it is not found.
  const auto states = root(window)->findChildren<OrbitUpdateDialog*>(Qt::FindDirectChildrenOnly);
  for (OrbitUpdateDialog* state : states) delete state;
  const auto pins = window->contentItem()->findChildren<ParentalPinDialog*>();
  for (ParentalPinDialog* pin : pins) pin->cancel();
  for (const char* name : {"profileDialog", "movieDetailModal"})
    if (QObject* dialog = root(window)->findChild<QObject*>(QLatin1String(name))) QMetaObject::invokeMethod(dialog, "close");
  if (QQuickItem* settings = findItem(window->contentItem(), QStringLiteral("settingsScreen")))
    if (QObject* dialog = settings->findChild<QObject*>(QStringLiteral("logoutDialog")))
      QMetaObject::invokeMethod(dialog, "close");
}

// The start page as start-up shows it (start-up itself is over by the first shot).
void showStartPage(QQuickWindow* window) {
  // Creates a fresh page over the root and names it so that showSection can delete it later. If
  // creation does not give an item, nothing is shown.
  QQmlComponent component(qmlEngine(root(window)), QUrl(QStringLiteral("qrc:/OrbitPlayer/shell/StartPage.qml")));
  auto* page = qobject_cast<QQuickItem*>(component.create());
  if (!page) return;
  page->setObjectName(QStringLiteral("tourStartPage"));
  page->setParent(root(window));
  page->setParentItem(root(window));
  page->setSize(root(window)->size());
  // The lambdas capture the window rather than the root, so the root is looked up again on every
  // resize.
  QObject::connect(root(window), &QQuickItem::widthChanged, page, [page, window] { page->setSize(root(window)->size()); });
  QObject::connect(root(window), &QQuickItem::heightChanged, page, [page, window] { page->setSize(root(window)->size()); });
}

MainNavigationShellState* shellState(QQuickWindow* window) {
  QQuickItem* shell = root(window)->findChild<QQuickItem*>(QStringLiteral("mainNavigationShell"));
  // The shell exposes its state as the shellState property. The result is null when the shell is
  // missing or the property holds another type.
  return shell ? shell->property("shellState").value<MainNavigationShellState*>() : nullptr;
}

void showSection(QQuickWindow* window, int index) {
  // Removes the page left by the start shot, so the section becomes visible. Once the page is
  // gone, this deletes null and does nothing.
  delete root(window)->findChild<QQuickItem*>(QStringLiteral("tourStartPage"));
  if (MainNavigationShellState* shell = shellState(window)) shell->selectSection(index);
}

void showGlobalSearch(QQuickWindow* window, const QString& query) {
  QObject* dialog = root(window)->findChild<QObject*>(QStringLiteral("globalSearchDialog"));
  if (!dialog) return;
  // The search field is looked up only after the dialog has been asked to open.
  QMetaObject::invokeMethod(dialog, "open");
  if (auto* field = window->contentItem()->findChild<QQuickItem*>(QStringLiteral("globalSearchField")))
    field->setProperty("text", query);
}

void showPinDialog(QQuickWindow* window) {
  // The check callback rejects every PIN, so any complete entry is treated as wrong.
  ParentalPinDialog::show(root(window), QStringLiteral("Esta categoria está protegida. Digite o PIN para continuar."),
                          QStringLiteral("Categoria Bloqueada"),
                          [](const QString&) { return false; });
}

void typeWrongPin(QQuickWindow* window) {
  if (auto* pin = window->contentItem()->findChild<ParentalPinDialog*>())
    for (int digit : {1, 2, 3, 4}) pin->enterDigit(digit);
}


// The live section's state, once the section is shown.
void withLiveTv(QQuickWindow* window, const std::function<void(LiveTvScreenState*)>& action) {
  // Searches the visual tree and does nothing when the live screen has not been built.
  QQuickItem* screen = findItem(window->contentItem(), QStringLiteral("liveTvScreen"));
  if (!screen) return;
  if (auto* state = screen->property("liveState").value<LiveTvScreenState*>()) action(state);
}

// The settings screen's state while the settings section is shown; panes open on both layouts.
void withSettings(QQuickWindow* window, const std::function<void(SettingsScreenState*)>& action) {
  if (MainNavigationShellState* shell = shellState(window); shell && shell->settingsState())
    action(shell->settingsState());
}

void showSettingsPane(QQuickWindow* window, int pane) {
  withSettings(window, [pane](SettingsScreenState* s) {
    s->selectPane(pane);
    s->openMobilePane(pane);
  });
}

void showLoginTab(QQuickWindow* window, int tab) {
  withSettings(window, [tab](SettingsScreenState* s) {
    // Leaves the tab unchanged when login() is null.
    if (s->login()) s->login()->selectTab(tab);
  });
}

// The player's state once the tour opened it; shots run only on an open player.
void withPlayer(QQuickWindow* window, const std::function<void(PlayerScreenState*)>& action) {
  if (PlayerScreenState* state = screenshots::openedPlayer(window)) action(state);
}

void openTrackPanel(QQuickWindow* window) {
  if (QObject* panel = root(window)->findChild<QObject*>(QStringLiteral("trackPanel")))
    QMetaObject::invokeMethod(panel, "open");
}

// A few channels, films and series of the demo catalogue as favourites (once per tour).
void markFavorites() {
  IptvService& iptv = IptvService::instance();
  // Skipped when any favourite is already stored, so the same rows are not toggled a second time.
  if (!iptv.storage().getFavorites().isEmpty()) return;
  // Takes up to 3 channels, 6 films and 4 series. std::min keeps short lists in range: with 2
  // channels, only rows 0 and 1 are toggled.
  for (qsizetype row = 0; row < std::min<qsizetype>(3, iptv.liveChannels().size()); ++row)
    iptv.toggleFavorite(iptv.liveChannels().id(row));
  for (qsizetype row = 0; row < std::min<qsizetype>(6, iptv.vodMovies().size()); ++row)
    iptv.toggleFavorite(iptv.vodMovies().id(row));
  for (qsizetype row = 0; row < std::min<qsizetype>(4, iptv.seriesList().size()); ++row)
    iptv.toggleFavorite(iptv.seriesList().id(row));
}

std::vector<ScreenshotTour::Shot> allShots() {
  using screenshots::PlayerContent;
  // Shared by the live and film OSD shots. Both are perSize, so the timer is reset again before
  // the narrow capture.
  const auto showOsd = [](QQuickWindow* w) { withPlayer(w, [](PlayerScreenState* s) { s->resetOsdTimer(); }); };
  // The order is load-bearing. The start page stays until the first showSection, dialogs are
  // closed by later shots through closeDialogs, and the player shots act on the player opened by
  // an earlier shot.
  return {
      {QStringLiteral("start"), showStartPage},
      {QStringLiteral("update_dialog"), [](QQuickWindow* w) { showUpdateOffer(w, false); }},
      {QStringLiteral("update_dialog_forced"), [](QQuickWindow* w) {
         // Removes the unforced dialog first so that only the forced one shows.
         closeDialogs(w);
         showUpdateOffer(w, true);
       }},
      {QStringLiteral("shell_home"), [](QQuickWindow* w) {
         closeDialogs(w);
         showSection(w, 0);
       }},
      {QStringLiteral("shell_favorites"), [](QQuickWindow* w) { showSection(w, 4); }},
      {QStringLiteral("global_search_empty"), [](QQuickWindow* w) {
         // Returns to home first, so the search dialog is opened from the home section.
         showSection(w, 0);
         showGlobalSearch(w, QString());
       }},
      {QStringLiteral("global_search"), [](QQuickWindow* w) { showGlobalSearch(w, QStringLiteral("a")); }},
      {QStringLiteral("pin_dialog"), [](QQuickWindow* w) {
         // Closes the search left open by the previous shot, then shows the PIN dialog with one
         // digit entered.
         if (QObject* search = root(w)->findChild<QObject*>(QStringLiteral("globalSearchDialog")))
           QMetaObject::invokeMethod(search, "close");
         showPinDialog(w);
         if (auto* pin = w->contentItem()->findChild<ParentalPinDialog*>()) pin->enterDigit(7);
       }},
      {QStringLiteral("pin_dialog_wrong"), typeWrongPin, 200, true},
      {QStringLiteral("profile_dialog"), [](QQuickWindow* w) {
         closeDialogs(w);
         if (MainNavigationShellState* shell = shellState(w)) shell->showProfileDialog();
       }},
      {QStringLiteral("movie_detail"), [](QQuickWindow* w) {
         closeDialogs(w);
         const VodMovieList& films = IptvService::instance().vodMovies();
         // No detail is opened when there are no films.
         if (MainNavigationShellState* shell = shellState(w); shell && !films.isEmpty()) {
           shell->openMovieDetail(MovieDetailState::filmFields(films.first()));
         }
       }, 800},
      {QStringLiteral("films"), [](QQuickWindow* w) {
         closeDialogs(w);
         showSection(w, 2);
       }, 1000},
      {QStringLiteral("series"), [](QQuickWindow* w) { showSection(w, 3); }, 1000},
      {QStringLiteral("series_detail"), [](QQuickWindow* w) {
         // A series with a backdrop, as most have.
         const SeriesItemList& series = IptvService::instance().seriesList();
         // Walks forward to the first series with a backdrop, but stops at the last row. With 3
         // series and a backdrop only on row 2, row ends at 2, and with no backdrops it also ends
         // at 2. An empty list never reaches at() because of the isEmpty check.
         qsizetype row = 0;
         while (row + 1 < series.size() && series.text(row, SeriesItemList::Columns::Backdrop).isEmpty()) ++row;
         if (MainNavigationShellState* shell = shellState(w); shell && !series.isEmpty())
           shell->openSeriesDetail(LibrarySource::seriesFields(series.at(row)));
       }, 1500},
      {QStringLiteral("live_tv"), [](QQuickWindow* w) {
         closeDialogs(w);
         showSection(w, 1);
       }, 1500},
      {QStringLiteral("live_tv_grid"), [](QQuickWindow* w) {
         withLiveTv(w, [](LiveTvScreenState* s) { s->setGridMode(true); });
       }, 800},
      {QStringLiteral("live_tv_search_empty"), [](QQuickWindow* w) {
         // Back to list mode, then a query meant to match nothing. The shot is perSize, so it is
         // applied again at the narrow size.
         withLiveTv(w, [](LiveTvScreenState* s) {
           s->setGridMode(false);
           s->setSearchQuery(QStringLiteral("canal inexistente"));
         });
       }, ScreenshotTour::kSettleMs, true},
      {QStringLiteral("live_tv_favorites"), [](QQuickWindow* w) {
         withLiveTv(w, [](LiveTvScreenState* s) {
           // Clears the previous shot's query before choosing the favourites category.
           s->clearSearch();
           s->chooseCategory(LiveTvScreenState::kFavorites);
         });
       }, ScreenshotTour::kSettleMs, true},
      {QStringLiteral("favorites_filled"), [](QQuickWindow* w) {
         // Favourites are marked before the section is shown.
         markFavorites();
         showSection(w, 4);
       }, 1500},
      {QStringLiteral("favorites_films"), [](QQuickWindow* w) {
         // Sets the favorites screen's QML tab property directly.
         if (QQuickItem* screen = findItem(w->contentItem(), QStringLiteral("favoritesScreen")))
           screen->setProperty("tab", 1);
       }, ScreenshotTour::kSettleMs, true},
      {QStringLiteral("settings"), [](QQuickWindow* w) {
         closeDialogs(w);
         // Starts from no open mobile pane. Later shots open panes with showSettingsPane.
         showSection(w, 6);
         withSettings(w, [](SettingsScreenState* s) { s->closeMobilePane(); });
       }, 800},
      {QStringLiteral("settings_connection"), [](QQuickWindow* w) { showSettingsPane(w, 1); }, 800},
      {QStringLiteral("login_xtream"), [](QQuickWindow* w) { showLoginTab(w, 1); }},
      {QStringLiteral("login_portal"), [](QQuickWindow* w) { showLoginTab(w, 2); }},
      {QStringLiteral("login_m3u"), [](QQuickWindow* w) { showLoginTab(w, 3); }},
      {QStringLiteral("settings_player"), [](QQuickWindow* w) { showSettingsPane(w, 2); }},
      {QStringLiteral("settings_mode"), [](QQuickWindow* w) { showSettingsPane(w, 3); }},
      {QStringLiteral("settings_language"), [](QQuickWindow* w) { showSettingsPane(w, 4); }},
      {QStringLiteral("settings_parental"), [](QQuickWindow* w) { showSettingsPane(w, 5); }},
      {QStringLiteral("settings_cache"), [](QQuickWindow* w) { showSettingsPane(w, 6); }},
      {QStringLiteral("settings_general"), [](QQuickWindow* w) { showSettingsPane(w, 0); }},
      {QStringLiteral("settings_logout"), [](QQuickWindow* w) {
         // The logout dialog stays open until closeDialogs runs in the player_live shot.
         if (QQuickItem* screen = findItem(w->contentItem(), QStringLiteral("settingsScreen")))
           if (QObject* dialog = screen->findChild<QObject*>(QStringLiteral("logoutDialog")))
             QMetaObject::invokeMethod(dialog, "open");
       }},
      {QStringLiteral("player_live"), [](QQuickWindow* w) {
         closeDialogs(w);
         showSection(w, 0);
         // The home section lies under the player. kStreamMs delays the capture after opening.
         screenshots::openPlayer(w, PlayerContent::LiveChannel);
       }, kStreamMs},
      {QStringLiteral("player_live_osd"), showOsd, ScreenshotTour::kSettleMs, true},
      {QStringLiteral("player_channel_list"), [](QQuickWindow* w) {
         withPlayer(w, [](PlayerScreenState* s) { s->setShowChannelList(true); s->resetOsdTimer(); });
       }, ScreenshotTour::kSettleMs, true},
      {QStringLiteral("player_broadcast"), [](QQuickWindow* w) {
         withPlayer(w, [](PlayerScreenState* s) {
           s->setShowChannelList(false);
           s->onBroadcastMessage(QStringLiteral("Comunicado do Provedor"),
                                 QStringLiteral("Manutenção programada hoje às 3h. A transmissão pode oscilar por alguns minutos."));
         });
       }},
      {QStringLiteral("player_keypad"), [](QQuickWindow* w) {
         withPlayer(w, [](PlayerScreenState* s) {
           // Dismisses the previous shot's broadcast before pressing 1 and 2.
           s->dismissBroadcast();
           s->onDigitPressed(1);
           s->onDigitPressed(2);
         });
       }, 300},
      {QStringLiteral("player_film"), [](QQuickWindow* w) { screenshots::openPlayer(w, PlayerContent::Film); }, kStreamMs},
      {QStringLiteral("player_film_osd"), showOsd, ScreenshotTour::kSettleMs, true},
      {QStringLiteral("player_tracks"), openTrackPanel},
      {QStringLiteral("player_reconnecting"), [](QQuickWindow* w) {
         // perSize with 1600 ms, so each size gets a fresh player on the dead address and is
         // captured shortly after it opens.
         screenshots::openPlayer(w, PlayerContent::DeadAddress);
       }, 1600, true},
      {QStringLiteral("player_error"), [](QQuickWindow* w) {
         // Not perSize, so the wide capture waits 9000 ms after opening. The narrow capture
         // follows kSettleMs after resizing the same player.
         screenshots::openPlayer(w, PlayerContent::DeadAddress);
       }, 9000},
  };
}

}  // namespace

void ScreenshotTour::startIfRequested(QQuickWindow* window, const QStringList& arguments) {
  // The flag may appear anywhere in the arguments. The argument after it is the directory, or
  // "screenshots" when the flag comes last.
  const qsizetype at = arguments.indexOf(QStringLiteral("--screenshots"));
  if (at < 0) return;
  const QString directory = arguments.value(at + 1, QStringLiteral("screenshots"));
  QDir().mkpath(directory);
  // Parented to the window, so the tour is deleted with it. The first shot starts after kSettleMs.
  auto* tour = new ScreenshotTour(window, directory, allShots());
  QTimer::singleShot(kSettleMs, tour, [tour] { tour->next(); });
}

ScreenshotTour::ScreenshotTour(QQuickWindow* window, QString directory, std::vector<Shot> shots)
    : QObject(window), m_window(window), m_directory(std::move(directory)), m_shots(std::move(shots)) {}

void ScreenshotTour::next() {
  // m_window turns null when the window is destroyed. Either that or the end of the list quits the
  // application.
  if (!m_window || m_shotIndex >= m_shots.size()) {
    QCoreApplication::quit();
    return;
  }
  const Shot& shot = m_shots[m_shotIndex];
  m_window->resize(kSizes[m_sizeIndex].size);
  // For example, a shot without perSize runs prepare and waits its settleMs at the wide size, then
  // at the narrow size only resizes and waits kSettleMs.
  if ((m_sizeIndex == 0 || shot.perSize) && shot.prepare) shot.prepare(m_window);
  QTimer::singleShot(m_sizeIndex == 0 || shot.perSize ? shot.settleMs : kSettleMs, this, [this] { capture(); });
}

void ScreenshotTour::capture() {
  if (!m_window) return;
  const Shot& shot = m_shots[m_shotIndex];
  const QString file = QDir(m_directory).filePath(
      QStringLiteral("%1_%2.png").arg(shot.name, QLatin1String(kSizes[m_sizeIndex].suffix)));
  if (!m_window->grabWindow().save(file)) qWarning().noquote() << "[Screenshots] Not saved:" << file;
  else qDebug().noquote() << "[Screenshots]" << file;
  // After the last size, the index wraps to 0 and the shot index moves on. next then quits once
  // the shot index passes the last shot.
  if (++m_sizeIndex == std::size(kSizes)) {
    m_sizeIndex = 0;
    ++m_shotIndex;
  }
  next();
}

}  // namespace orbit
