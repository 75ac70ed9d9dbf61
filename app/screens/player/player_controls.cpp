// The player's on-screen display, keys and controls, tracks, channel list and numeric entry.
#include "player_screen.h"
#include "services/iptv_service.h"

namespace orbit {
namespace {

// The speed cycle order. cyclePlaybackSpeed steps through this list and wraps from 0.75 back to
// 1.0.
constexpr double kSpeeds[] = {1.0, 1.25, 1.5, 2.0, 0.75};

}  // namespace

QString PlayerScreenState::formatDuration(double seconds) {
  // Fractions are truncated and negatives clamp to 0. For example, 3725.9 s gives h=1, m=2, s=5,
  // which formats as "1:02:05", while 65 s gives "01:05".
  const qint64 total = qMax<qint64>(0, qint64(seconds));
  const qint64 h = total / 3600;
  const qint64 m = total / 60 % 60;
  const qint64 s = total % 60;
  const QString mmss = QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
  return h > 0 ? QString::number(h) + u':' + mmss : mmss;
}

QString PlayerScreenState::typeBadge() const {
  switch (m_currentType) {
    case MediaType::live: return QStringLiteral("AO VIVO");
    case MediaType::movie: return QStringLiteral("FILME");
    default: return QStringLiteral("SÉRIE");
  }
}

// The timer is stopped before the shown check, so a screen that is not shown keeps no pending
// hide. A hidden OSD is shown again, and every call restarts the full hide delay.
void PlayerScreenState::resetOsdTimer() {
  m_osdTimer.stop();
  if (!shown()) return;
  if (!m_osdVisible) {
    m_osdVisible = true;
    Q_EMIT changed();
  }
  m_osdTimer.start(m_timing.osdHideMs);
}

void PlayerScreenState::toggleOsd() {
  // Hiding does not restart the timer. Showing goes through resetOsdTimer, so the new display gets
  // a full delay.
  m_osdVisible = !m_osdVisible;
  Q_EMIT changed();
  if (m_osdVisible) resetOsdTimer();
}

void PlayerScreenState::togglePlayPause() {
  if (!m_controller) return;
  // Chooses between pause and play from the controller's reported state, not from a local flag.
  if (m_controller->value().playing)
    m_controller->pause();
  else
    m_controller->play();
  resetOsdTimer();
}

void PlayerScreenState::seekRelative(int seconds) {
  // Live streams cannot seek. The target is the current position plus the offset and is not
  // clamped here.
  if (!m_controller || isLive()) return;
  m_controller->seekTo(m_controller->value().position + seconds);
  resetOsdTimer();
}

void PlayerScreenState::seekTo(int seconds) {
  if (!m_controller || isLive()) return;
  m_controller->seekTo(seconds);
  resetOsdTimer();
}

void PlayerScreenState::adjustVolume(double delta) {
  if (!m_controller) return;
  // Clamped to [0, 1], so 0.95 + 0.1 gives 1.0.
  m_controller->setVolume(qBound(0.0, m_controller->value().volume + delta, 1.0));
  Q_EMIT changed();
  resetOsdTimer();
}

void PlayerScreenState::toggleMute() {
  if (!m_controller) return;
  // Any audible volume goes to 0, and 0 goes to full volume 1.0. The previous level is not kept.
  m_controller->setVolume(m_controller->value().volume > 0 ? 0.0 : 1.0);
  resetOsdTimer();
}

void PlayerScreenState::cycleAspectRatio() {
  // The cycle is auto, 16:9, 4:3, fill, fit, and back to auto.
  switch (m_aspectMode) {
    case AspectRatioMode::auto_: m_aspectMode = AspectRatioMode::sixteenNine; break;
    case AspectRatioMode::sixteenNine: m_aspectMode = AspectRatioMode::fourThree; break;
    case AspectRatioMode::fourThree: m_aspectMode = AspectRatioMode::fill; break;
    case AspectRatioMode::fill: m_aspectMode = AspectRatioMode::fit; break;
    case AspectRatioMode::fit: m_aspectMode = AspectRatioMode::auto_; break;
  }
  Q_EMIT changed();
  resetOsdTimer();
}

std::optional<double> PlayerScreenState::getAspectRatio() const {
  switch (m_aspectMode) {
    case AspectRatioMode::auto_: {
      if (!m_controller) return std::nullopt;
      // In auto mode the video's own ratio is used while the controller reports a positive value.
      const double ratio = m_controller->value().aspectRatio;
      return ratio > 0 ? std::optional<double>(ratio) : std::nullopt;
    }
    case AspectRatioMode::sixteenNine: return 16.0 / 9.0;
    case AspectRatioMode::fourThree: return 4.0 / 3.0;
    default: return std::nullopt;
  }
}

QString PlayerScreenState::aspectLabel() const { return toName(m_aspectMode).toUpper(); }

QString PlayerScreenState::speedLabel() const {
  // 1.0x, 1.25x, 1.5x, 2.0x, 0.75x: at least one decimal.
  QString text = QString::number(m_playbackSpeed, 'f', 2);
  // Drops one trailing zero from two decimals. 1.25 stays "1.25", 1.50 becomes "1.5" and 2.00
  // becomes "2.0".
  if (text.endsWith(u'0')) text.chop(1);
  return text + u'x';
}

void PlayerScreenState::cyclePlaybackSpeed() {
  if (!m_controller || isLive()) return;
  // A speed not found in the list leaves at at -1, so the next speed is kSpeeds[0], which is 1.0.
  qsizetype at = -1;
  for (qsizetype i = 0; i < qsizetype(std::size(kSpeeds)); ++i)
    if (kSpeeds[i] == m_playbackSpeed) at = i;
  m_playbackSpeed = kSpeeds[(at + 1) % qsizetype(std::size(kSpeeds))];
  // The stored speed is also re-applied by initPlayer when a new controller opens.
  m_controller->setPlaybackSpeed(m_playbackSpeed);
  Q_EMIT changed();
  resetOsdTimer();
}

void PlayerScreenState::changeAudioTrack(int index) {
  // The selection is stored before the controller is asked, so the view shows it even when no
  // controller exists.
  m_selectedAudioTrack = index;
  Q_EMIT changed();
  if (m_controller) m_controller->selectAudioTrack(index);
}

void PlayerScreenState::changeSubtitleTrack(int index) {
  m_selectedSubtitleTrack = index;
  // A negative index turns subtitles off and clears the text currently shown.
  if (index < 0) m_subtitleText.reset();
  Q_EMIT changed();
  if (m_controller) m_controller->selectSubtitleTrack(index);
}

void PlayerScreenState::reconnect() {
  // Resetting the counter gives the three timed retries in recover a fresh start.
  m_retryCount = 0;
  initPlayer(m_currentUrl);
}

void PlayerScreenState::retry() { initPlayer(m_currentUrl); }

bool PlayerScreenState::handleKey(int key, bool autoRepeat) {
  // Held keys are reported as not handled. The OSD timer is reset for every key that gets past
  // this check.
  if (autoRepeat) return false;
  resetOsdTimer();
  // The numeric keypad sends the same keys, with a modifier that does not matter here.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // Digits are consumed even when onDigitPressed ignores them because the stream is not live.
    onDigitPressed(key - Qt::Key_0);
    return true;
  }
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Select: togglePlayPause(); return true;
    case Qt::Key_Left: seekRelative(-10); return true;
    case Qt::Key_Right: seekRelative(10); return true;
    case Qt::Key_Up: adjustVolume(0.1); return true;
    case Qt::Key_Down: adjustVolume(-0.1); return true;
    case Qt::Key_F: cycleAspectRatio(); return true;
    case Qt::Key_M: toggleMute(); return true;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Back: close(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter only confirms a numeric entry in progress. Otherwise it is reported as not handled.
      if (!m_keypad.active()) return false;
      executeKeypadChannelJump();
      return true;
    default: return false;
  }
}

void PlayerScreenState::setShowChannelList(bool show) {
  if (m_showChannelList == show) return;
  m_showChannelList = show;
  Q_EMIT changed();
}

void PlayerScreenState::setSameCategoryOnly(bool only) {
  if (m_sameCategoryOnly == only) return;
  m_sameCategoryOnly = only;
  refreshChannelList();
  Q_EMIT changed();
}

void PlayerScreenState::refreshChannelList() {
  // Filters only when same-category mode is on and a category id is known. Otherwise it passes an
  // empty category id.
  const bool filter = m_sameCategoryOnly && !m_categoryId.isEmpty();
  m_channelList.setChannels(&m_iptv.liveChannels(), filter ? m_categoryId : QString());
}

void PlayerScreenState::zapTo(const QString& title, const QString& url) {
  // The title and address are updated before opening, so the recovery chain and timed retries work
  // on the new channel.
  m_currentTitle = title;
  m_currentUrl = url;
  m_channelList.setCurrentUrl(url);
  Q_EMIT changed();
  initPlayer(url);
}

void PlayerScreenState::playChannelAt(int row) {
  // Out-of-range rows are ignored. A valid pick also closes the channel list.
  if (row < 0 || row >= m_channelList.rowCount()) return;
  const LiveChannel channel = m_channelList.channelAt(row);
  m_showChannelList = false;
  zapTo(channel.name, channel.url);
}

void PlayerScreenState::onDigitPressed(int digit) {
  if (!isLive()) return;
  // The keypad looks up its candidate in the current live channel list.
  m_keypad.press(digit, m_iptv.liveChannels());
  Q_EMIT changed();
}

void PlayerScreenState::executeKeypadChannelJump() {
  const std::optional<LiveChannel> candidate = m_keypad.take();
  if (!candidate) {
    // With no candidate there is nothing to open, but the view still needs to re-read the keypad
    // state.
    Q_EMIT changed();
    return;
  }
  zapTo(candidate->name, candidate->url);
}

}  // namespace orbit
