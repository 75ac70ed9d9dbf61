/*
 * Opens the player screen over the window's root item for the screenshot tour, and finds or
 * removes it again. The coroutine open builds a PlayerScreenState from the first channel or film,
 * or from a fixed stream that cannot be opened, and creates PlayerScreen.qml with that state as
 * its initial playerState. The item gets the name in kPlayerName and becomes a direct child of the
 * root, which is how closePlayer and openedPlayer find it. The state is parented to the item, so
 * deleting the item frees both.
 */
#include "screenshot_player.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <qcoro/qcorotask.h>

#include "screens/player/player_screen.h"
#include "services/iptv_service.h"

namespace orbit::screenshots {
namespace {

const char* const kPlayerName = "screenshotPlayer";

QQuickItem* rootItem(QQuickWindow* window) {
  // The first child of the content item, which is normally the loaded root view, or the content
  // item itself while it has no children.
  return window->contentItem()->childItems().value(0, window->contentItem());
}

QCoro::Task<> open(QPointer<QQuickWindow> window, PlayerContent content) {
  IptvService& iptv = IptvService::instance();
  if (!iptv.activePlaylist()) {
    auto loading = iptv.init();
    // The window is held by a QPointer because it may be destroyed while the coroutine waits here.
    co_await loading;
  }
  if (!window) co_return;
  // These defaults stay for DeadAddress, and also for a channel or film request whose list is
  // empty.
  QString title = QStringLiteral("Canal indisponível");
  QString url = QStringLiteral("http://127.0.0.1:9/live/demo/demo123/1.ts");
  QString type = QStringLiteral("live");
  QString categoryId, categoryName, artwork;
  if (content == PlayerContent::LiveChannel && !iptv.liveChannels().isEmpty()) {
    const LiveChannel channel = iptv.liveChannels().at(0);
    title = channel.name;
    url = channel.url;
    artwork = channel.logo;
    categoryId = channel.categoryId;
    categoryName = channel.categoryName;
  } else if (content == PlayerContent::Film && !iptv.vodMovies().isEmpty()) {
    const VodMovie movie = iptv.vodMovies().at(0);
    title = movie.name;
    url = movie.url;
    artwork = movie.poster;
    type = QStringLiteral("movie");
  }
  // Removes a player opened earlier, so this function leaves one tagged player under the root.
  closePlayer(window);

  auto* state = new PlayerScreenState;
  state->setProperty("title", title);
  state->setProperty("streamUrl", url);
  state->setProperty("mediaType", type);
  state->setProperty("artworkUrl", artwork);
  state->setProperty("categoryId", categoryId);
  state->setProperty("categoryName", categoryName);
  QQuickItem* root = rootItem(window);
  QQmlComponent component(qmlEngine(root), QUrl(QStringLiteral("qrc:/OrbitPlayer/screens/player/PlayerScreen.qml")));
  // On failure the state is deleted here because nothing owns it yet.
  if (!component.isReady()) {
    qWarning() << "[Screenshots]" << component.errors();
    delete state;
    co_return;
  }
  QObject* object = component.createWithInitialProperties({{QStringLiteral("playerState"), QVariant::fromValue(state)}});
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    delete object;
    delete state;
    co_return;
  }
  // From here on the item owns the state, so deleting the item also deletes the state.
  state->setParent(item);
  item->setObjectName(QLatin1String(kPlayerName));
  item->setParent(root);
  item->setParentItem(root);
  item->setSize(root->size());
  // Keeps the player filling the root across the wide and narrow window sizes. The item is the
  // connection context, so the connections end with it.
  QObject::connect(root, &QQuickItem::widthChanged, item, [item, root] { item->setSize(root->size()); });
  QObject::connect(root, &QQuickItem::heightChanged, item, [item, root] { item->setSize(root->size()); });
}

}  // namespace

// Returns when the coroutine first suspends or finishes.
void openPlayer(QQuickWindow* window, PlayerContent content) { open(window, content); }

void closePlayer(QQuickWindow* window) {
  // Deleting a null pointer does nothing, so this is harmless when no player is open.
  delete rootItem(window)->findChild<QQuickItem*>(QLatin1String(kPlayerName), Qt::FindDirectChildrenOnly);
}

PlayerScreenState* openedPlayer(QQuickWindow* window) {
  auto* item = rootItem(window)->findChild<QQuickItem*>(QLatin1String(kPlayerName), Qt::FindDirectChildrenOnly);
  // Searches the item's children recursively for the state that open parented to it.
  return item ? item->findChild<PlayerScreenState*>() : nullptr;
}

}  // namespace orbit::screenshots
