// The player for the screenshot tour: opened over the root view on the demo catalogue's first
// channel or film, or on an address nobody answers (reconnect and error views).
#pragma once

#include <QString>

class QQuickWindow;

namespace orbit {

class PlayerScreenState;

namespace screenshots {

enum class PlayerContent { LiveChannel, Film, DeadAddress };

// Loads the active playlist's catalogue the first time, then opens the player. Replaces a
// player this function opened before.
void openPlayer(QQuickWindow* window, PlayerContent content);
void closePlayer(QQuickWindow* window);
// The player opened last, or null.
PlayerScreenState* openedPlayer(QQuickWindow* window);

}  // namespace screenshots
}  // namespace orbit
