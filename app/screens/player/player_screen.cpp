/*
 * Runs the full-window player. start copies the inputs into the current title and address, loads
 * now-and-next for live channels and opens the stream, and dispose undoes all of this. Each
 * initPlayer call takes a new number from m_attempt. Every await re-checks it, so a superseded or
 * disposed attempt stops acting. A failed opening goes to recover, which swaps the container, then
 * the protocol, then moves to the backup server, then tries timed reconnects, and finally shows an
 * error. Once open, the controller's change reports reach onPlayerUpdate, which switches
 * containers on runtime errors and writes watch progress every ten seconds for non-live media.
 */
#include "player_screen.h"

#include <QDateTime>
#include <QDebug>

#include "services/iptv_service.h"
#include "services/platform_plugins.h"
#include "services/storage_service.h"
#include "services/supabase_service.h"
#include "utils/url_helper.h"

namespace orbit {
namespace {

// Notice widths, passed through noticeRequested.
constexpr int kBackupNoticeWidth = 380;
constexpr int kResumeNoticeWidth = 320;

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// "12:05" of a resume position: whole minutes, not wrapped at an hour.
QString resumeClock(int seconds) { return twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60); }

// The other container of a ".ts" or ".m3u8" address, or none.
std::optional<QString> containerSwap(const QString& url) {
  // ".ts" and ".m3u8" swap both ways. Any other ending gives no alternative.
  if (url.endsWith(QLatin1String(".ts"))) return url.chopped(3) + QStringLiteral(".m3u8");
  if (url.endsWith(QLatin1String(".m3u8"))) return url.chopped(5) + QStringLiteral(".ts");
  return std::nullopt;
}

QString trackLabel(const video::VideoTrack& track, int index) {
  // Untitled tracks are numbered from 1, and the language is appended in capitals. Index 1 with
  // language "por" and no title gives "Faixa 2 (POR)".
  QString label = track.title.isEmpty() ? QStringLiteral("Faixa %1").arg(index + 1) : track.title;
  if (!track.language.isEmpty()) label += QStringLiteral(" (%1)").arg(track.language.toUpper());
  return label;
}

QVariantMap programMap(const std::optional<EpgProgram>& program) {
  // No programme yields an empty map.
  if (!program) return {};
  return {{QStringLiteral("title"), program->title},
          {QStringLiteral("formattedTime"), program->formattedTime()},
          {QStringLiteral("progress"), program->progress()}};
}

}  // namespace

PlayerScreenState::PlayerScreenState(QObject* parent)
    : PlayerScreenState(PlatformPlugins::instance().videoPlayer, video::VideoOutput::Drawn,
                        IptvService::instance(), StorageService::instance(),
                        &SupabaseService::instance(), Timing{}, parent) {}

PlayerScreenState::PlayerScreenState(video::VideoPlayerApi* backend, video::VideoOutput output,
                                     IptvService& iptv, StorageService& storage,
                                     SupabaseService* cloud, Timing timing, QObject* parent)
    : QObject(parent),
      m_backend(backend),
      m_output(output),
      m_iptv(iptv),
      m_storage(storage),
      m_cloud(cloud),
      m_timing(timing),
      m_keypad(timing.keypadMs) {
  // Both timers are single-shot. Retry delays grow with each attempt, and the OSD delay is
  // restarted on every interaction.
  for (QTimer* timer : {&m_retryTimer, &m_osdTimer}) timer->setSingleShot(true);
  m_retryTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_retryTimer, &QTimer::timeout, this, [this] {
    // A retry that fires after dispose does nothing. Otherwise it reopens m_currentUrl with the
    // full recovery chain.
    if (shown()) initPlayer(m_currentUrl);
  });
  connect(&m_osdTimer, &QTimer::timeout, this, [this] {
    // The OSD auto-hides only while the picture plays, so a paused or failed stream keeps the
    // controls visible.
    if (shown() && m_controller && m_controller->value().playing) {
      m_osdVisible = false;
      Q_EMIT changed();
    }
  });
  // When the keypad pauses, the digits typed so far are used as a jump.
  connect(&m_keypad, &ChannelKeypad::paused, this, &PlayerScreenState::executeKeypadChannelJump);
  // A catalogue reload rebuilds the channel list with the current filter.
  connect(&m_iptv, &IptvService::catalogueChanged, this, &PlayerScreenState::refreshChannelList);
}

// Destruction runs the same teardown as the screen's end.
PlayerScreenState::~PlayerScreenState() { dispose(); }

void PlayerScreenState::setMediaTypeName(const QString& name) {
  m_currentType = mediaTypeFromName(name).value_or(MediaType::live);
}

void PlayerScreenState::start() {
  // Repeat calls while shown do nothing. dispose resets the flag.
  if (m_shown) return;
  m_shown = true;
  m_currentTitle = m_title;
  m_currentUrl = m_streamUrl;
  m_channelList.setCurrentUrl(m_currentUrl);
  refreshChannelList();
  if (m_cloud) {
    QPointer<PlayerScreenState> self(this);
    // The listener holds only a QPointer, so a broadcast arriving after this object is destroyed
    // is dropped. dispose also clears the listener.
    m_cloud->onBroadcastMessage = [self](const QString& title, const QString& message) {
      if (self) self->onBroadcastMessage(title, message);
    };
  }
  // Runs after m_currentUrl and m_currentTitle are set, because the guide lookup matches on them.
  loadLiveEpg();
  initPlayer(m_currentUrl);
  resetOsdTimer();
}

void PlayerScreenState::dispose() {
  if (!m_shown) return;
  m_shown = false;
  if (m_cloud) m_cloud->onBroadcastMessage = nullptr;
  m_osdTimer.stop();
  m_retryTimer.stop();
  m_keypad.cancel();
  // A pending initPlayer, resumeIfStored or timed retry compares m_attempt with its own number and
  // stops.
  ++m_attempt;  // whatever is still on its way finds itself superseded
  disposeController();
}

void PlayerScreenState::disposeController() {
  if (!m_controller) return;
  VideoController* old = m_controller;
  // The pointer is cleared and the signals are disconnected first, so no further updates from the
  // old controller reach onPlayerUpdate.
  m_controller = nullptr;
  disconnect(old, nullptr, this, nullptr);
  // Later, not now: this may run inside the controller's own change report.
  old->deleteLater();
  Q_EMIT controllerChanged();
}

QCoro::Task<> PlayerScreenState::initPlayer(QString url, bool allowFallback, bool allowBackup) {
  if (!shown()) co_return;
  // This number identifies the attempt. Every later step checks current() and stops once a newer
  // attempt or dispose has bumped m_attempt.
  const quint64 attempt = ++m_attempt;
  // A newer attempt replaces a pending timed reconnect: it must not fire over it.
  m_retryTimer.stop();
  QPointer<PlayerScreenState> self(this);
  const auto current = [&] { return self && self->m_attempt == attempt; };

  // The error state is cleared and the previous controller released before the new one is built.
  m_hasError = false;
  m_errorMessage.clear();
  Q_EMIT changed();
  disposeController();

  auto* controller = new VideoController(m_backend, url, m_output, this);
  m_controller = controller;
  Q_EMIT controllerChanged();
  auto opening = controller->initialize();
  std::optional<QString> error = co_await opening;
  // A newer attempt or dispose happened during initialisation, so this controller is no longer
  // current and this result is dropped.
  if (!current()) co_return;

  if (!error) {
    // A speed chosen earlier carries over to the new stream.
    if (m_playbackSpeed != 1.0) controller->setPlaybackSpeed(m_playbackSpeed);
    controller->play();
    // Connected only after a successful opening, so onPlayerUpdate never sees a controller that
    // failed to initialise.
    connect(controller, &VideoController::changed, this, &PlayerScreenState::onPlayerUpdate);
    // The address that opened, which may be a fallback, becomes the current address used by
    // retries and progress.
    m_currentUrl = url;
    m_retryCount = 0;
    m_isReconnecting = false;
    m_channelList.setCurrentUrl(m_currentUrl);
    if (isLive()) recordRecentChannel(url);
    // Resume runs at most once per screen, on the first successful opening of non-live media,
    // because resumeIfStored sets m_resumeDone. Later zaps and reconnects do not resume.
    if (!m_resumeDone && m_currentType != MediaType::live) {
      auto resuming = resumeIfStored(url, attempt);
      co_await resuming;
      if (!current()) co_return;
    }
    Q_EMIT changed();
    detectMediaTracks();
    co_return;
  }
  recover(url, allowFallback, allowBackup, *error);
}

void PlayerScreenState::recover(const QString& url, bool allowFallback, bool allowBackup,
                                const QString& error) {
  // The fallback attempts pass allowFallback false, so each address gets at most one container or
  // protocol swap. A protocol swap is only tried when the address ends in neither container.
  if (allowFallback) {
    if (const auto other = containerSwap(url)) {
      qDebug().noquote() << "[PlayerScreen] Formato primário falhou, tentando formato alternativo: " + *other;
      initPlayer(*other, false, allowBackup);
      return;
    }
    QString other = url;
    if (url.startsWith(QLatin1String("http://")))
      other = QStringLiteral("https://") + url.mid(7);
    else if (url.startsWith(QLatin1String("https://")))
      other = QStringLiteral("http://") + url.mid(8);
    if (other != url) {
      qDebug().noquote() << "[PlayerScreen] Tentando protocolo alternativo: " + other;
      initPlayer(other, false, allowBackup);
      return;
    }
  }
  if (allowBackup) {
    if (const auto other = backupAlternative(url)) {
      qDebug().noquote()
          << "[PlayerScreen] Stream falhou no servidor primário. Alternando para servidor reserva: " + *other;
      if (shown())
        Q_EMIT noticeRequested(QStringLiteral("Servidor instável. Conectando via servidor reserva..."),
                               QStringLiteral("swap_horiz"), QStringLiteral("info"),
                               kBackupNoticeWidth, m_timing.backupNoticeMs);
      // The backup address gets a fresh fallback round but no further backup step, which prevents
      // back-and-forth between servers.
      initPlayer(*other, true, false);
      return;
    }
  }
  // There are up to three timed retries, with delays of 1200, 2400 and 3600 ms under the default
  // Timing. A successful opening resets the counter.
  if (m_retryCount < 3) {
    ++m_retryCount;
    if (shown()) {
      m_isReconnecting = true;
      m_hasError = false;
      Q_EMIT changed();
    }
    m_retryTimer.start(m_retryCount * m_timing.retryStepMs);
    return;
  }
  // After the retries are used up, the failure reason from the backend is shown.
  if (shown()) {
    m_isReconnecting = false;
    m_hasError = true;
    m_errorMessage = QStringLiteral("Falha ao carregar o fluxo de vídeo:\n") + error;
    Q_EMIT changed();
  }
}

std::optional<QString> PlayerScreenState::backupAlternative(const QString& url) const {
  const auto& playlist = m_iptv.activePlaylist();
  // Both servers are needed, and the address must contain the cleaned primary server. Only the
  // first occurrence is replaced.
  if (!playlist || playlist->backupUrl.isEmpty() || playlist->serverUrl.isEmpty()) return std::nullopt;
  const QString server = UrlHelper::cleanServerUrl(playlist->serverUrl);
  const QString backup = UrlHelper::cleanServerUrl(playlist->backupUrl);
  if (backup.isEmpty() || backup == server || !url.contains(server)) return std::nullopt;
  QString other = url;
  other.replace(other.indexOf(server), server.size(), backup);
  return other;
}

QCoro::Task<> PlayerScreenState::resumeIfStored(QString url, quint64 attempt) {
  // Marked done before the lookup, so an entry that is not resumable still counts as the one
  // resume try.
  m_resumeDone = true;
  const auto entry = m_storage.getWatchProgress(url);
  if (!entry || !entry->isResumable()) co_return;
  QPointer<PlayerScreenState> self(this);
  const int position = entry->positionSeconds;
  // m_controller is this attempt's controller, because initPlayer checked current() just before
  // the call.
  auto seeking = m_controller->seekTo(position);
  co_await seeking;
  // The notice is skipped if the screen closed or a newer attempt began during the seek.
  if (!self || !shown() || m_attempt != attempt) co_return;
  Q_EMIT noticeRequested(QStringLiteral("Continuando de onde parou (") + resumeClock(position) + u')',
                         QStringLiteral("history"), QStringLiteral("success"), kResumeNoticeWidth,
                         m_timing.progressNoticeMs);
}

void PlayerScreenState::onPlayerUpdate() {
  if (!shown() || !m_controller) return;
  const video::VideoPlayerState state = m_controller->value();
  QString error = state.errorDescription;
  // A live channel has no end: when its stream ends, the connection was lost.
  if (error.isEmpty() && isLive() && state.ended) error = QStringLiteral("a transmissão foi interrompida");
  if (!error.isEmpty()) {
    qDebug().noquote() << "[PlayerScreen] Runtime player error: " + error;
    // A runtime failure swaps the container once, with allowFallback false and allowBackup true.
    // The backup step is still possible if the new opening fails.
    if (m_currentUrl.endsWith(QLatin1String(".m3u8"))) {
      const QString other = m_currentUrl.chopped(5) + QStringLiteral(".ts");
      qDebug().noquote() << "[PlayerScreen] Erro de reprodução em .m3u8, alternando para .ts: " + other;
      initPlayer(other, false, true);
      return;
    }
    if (m_currentUrl.endsWith(QLatin1String(".ts"))) {
      const QString other = m_currentUrl.chopped(3) + QStringLiteral(".m3u8");
      qDebug().noquote() << "[PlayerScreen] Erro de reprodução em .ts, alternando para .m3u8: " + other;
      initPlayer(other, false, true);
      return;
    }
    // With no container to swap, the error is shown directly and the timed retries are not used.
    m_hasError = true;
    m_errorMessage = error;
  }
  if (m_currentType != MediaType::live && state.playing) {
    const int position = int(state.position);
    const int duration = int(state.duration);
    // Writes at each ten-second mark after the first five seconds, so 10, 20, 30 and so on.
    // m_lastProgressSecond keeps repeated reports within the same second from writing twice.
    if (position > 5 && position % 10 == 0 && position != m_lastProgressSecond)
      writeProgress(position, duration);
    m_lastProgressSecond = position;
  }
  Q_EMIT changed();
}

void PlayerScreenState::recordRecentChannel(const QString& url) {
  const LiveChannelList& channels = m_iptv.liveChannels();
  // The address that opened may be the other container of the listed one.
  QList<QByteArray> addresses{url.toUtf8()};
  if (const auto other = containerSwap(url)) addresses << other->toUtf8();
  for (const QByteArray& address : addresses) {
    for (qsizetype row = 0; row < channels.size(); ++row) {
      if (channels.equals(row, CatalogueColumns<LiveChannel>::Url, address)) {
        m_storage.addRecentLiveChannel(channels.id(row));
        return;
      }
    }
  }
}

void PlayerScreenState::writeProgress(int position, int duration) {
  WatchHistoryItem item;
  // The entry is keyed by the current address, which is the value getWatchProgress is queried with
  // here and in the film panel.
  item.id = m_currentUrl;
  item.streamUrl = m_currentUrl;
  item.title = m_currentTitle;
  item.poster = m_artworkUrl;
  item.positionSeconds = position;
  item.durationSeconds = duration;
  item.type = m_currentType;
  item.updatedAt = QDateTime::currentDateTime();
  m_storage.saveWatchHistory(item);
}

void PlayerScreenState::detectMediaTracks() {
  if (!m_controller) return;
  const video::VideoMediaInfo info = m_controller->mediaInfo();
  QStringList audio, subtitles;
  // Labels keep the backend's track order, so a list index is also the index passed to
  // selectAudioTrack and selectSubtitleTrack.
  for (int i = 0; i < info.audioTracks.size(); ++i) audio << trackLabel(info.audioTracks[i], i);
  for (int i = 0; i < info.subtitleTracks.size(); ++i)
    subtitles << trackLabel(info.subtitleTracks[i], i);
  m_audioTracks = audio;
  m_subtitleTracks = subtitles;
  Q_EMIT changed();
}

QCoro::Task<> PlayerScreenState::loadLiveEpg() {
  if (m_currentType != MediaType::live) co_return;
  const LiveChannelList& channels = m_iptv.liveChannels();
  using Column = CatalogueColumns<LiveChannel>;
  QString streamId;
  bool found = false;
  // The first row that matches the address or the channel name gives the stream id.
  for (qsizetype row = 0; row < channels.size() && !found; ++row) {
    if (channels.text(row, Column::Url) == m_currentUrl || channels.text(row, Column::Name) == m_currentTitle) {
      streamId = channels.text(row, Column::Id);
      found = true;
    }
  }
  if (!found) co_return;
  QPointer<PlayerScreenState> self(this);
  auto request = m_iptv.getChannelEpg(streamId);
  const QList<EpgProgram> programs = co_await request;
  if (!self || !shown() || programs.isEmpty()) co_return;
  // Falls back to the first programme when none is airing now.
  qsizetype current = 0;
  for (qsizetype i = 0; i < programs.size(); ++i) {
    if (programs[i].isAirNow()) {
      current = i;
      break;
    }
  }
  m_currentProgram = programs[current];
  // The next programme is the one after the current entry.
  if (current + 1 < programs.size())
    m_nextProgram = programs[current + 1];
  else if (programs.size() > 1)
    m_nextProgram = programs[1];
  Q_EMIT changed();
}

void PlayerScreenState::onBroadcastMessage(const QString& /*title*/, const QString& message) {
  if (!shown()) return;
  m_broadcastMessage = message;
  Q_EMIT changed();
  QPointer<PlayerScreenState> self(this);
  // The timer clears the message only if it is still the one it was started for, so a newer
  // broadcast keeps its own full display time.
  QTimer::singleShot(m_timing.broadcastMs, this, [self, message] {
    if (!self || !self->shown() || self->m_broadcastMessage != message) return;
    self->m_broadcastMessage.reset();
    Q_EMIT self->changed();
  });
}

void PlayerScreenState::dismissBroadcast() {
  m_broadcastMessage.reset();
  Q_EMIT changed();
}

QVariantMap PlayerScreenState::currentProgramMap() const { return programMap(m_currentProgram); }

QVariantMap PlayerScreenState::nextProgramMap() const { return programMap(m_nextProgram); }

}  // namespace orbit
