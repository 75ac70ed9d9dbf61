/*
 * A player over one libmpv core that it shares with its renderer. create() refuses non-network
 * addresses and sets the fixed per-player options, the global options and the request headers
 * before mpv_initialize; the constructor installs a wake-up callback and observes eight
 * properties. Wake-ups from any libmpv thread are folded into one queued processEvents() call on
 * the GUI thread, which drains every event into m_state, completes open and seek callbacks,
 * retries the deferred load and notifies the listener once. A drawn player issues loadfile only
 * after its renderer is ready or a timeout passes.
 */
#include "mpv_player.h"

#include <mpv/client.h>

#include <QDebug>
#include <QTimer>
#include <QUrl>

#include <cstring>

#include "mpv_renderer.h"

namespace orbit::video {
namespace {

// Property observation ids.
enum PropertyId : quint64 {
  // applyProperty dispatches on these values, which come back as the events' reply_userdata.
  kPauseId = 1,
  kTimePosId,
  kDurationId,
  kVolumeId,
  kVideoParamsId,
  kEofId,
  kCacheId,
  kTrackListId,
};

// Seek replies carry ids from here on, apart from the property ids.
constexpr quint64 kFirstReplyId = 1000;

// A drawn player whose view never draws (a hidden window) still opens the stream after this
// long, without pictures, rather than never.
constexpr int kRendererWaitMs = 3000;

// Providers' streams arrive over these; anything else (local files, libmpv's own pseudo
// protocols) is refused.
bool isNetworkAddress(const QString& url) {
  static const QStringList kSchemes = {"http", "https", "rtmp", "rtmps", "rtmpe", "rtmpt",
                                       "rtsp", "mms", "mmsh", "mmst", "srt", "udp", "rtp"};
  for (const QChar c : url)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  const QUrl parsed(url, QUrl::StrictMode);
  return parsed.isValid() && !parsed.host().isEmpty() &&
         kSchemes.contains(parsed.scheme().toLower());
}

// Linear search of a node map by key; null for a non-map node or a missing key, which the helpers
// below turn into empty text, 0 or false.
const mpv_node* mapValue(const mpv_node& map, const char* key) {
  if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
  for (int i = 0; i < map.u.list->num; ++i)
    if (std::strcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
  return nullptr;
}

QString mapText(const mpv_node& map, const char* key) {
  const mpv_node* value = mapValue(map, key);
  return value && value->format == MPV_FORMAT_STRING ? QString::fromUtf8(value->u.string) : QString();
}

// Either number format is accepted, doubles truncated: 2.9 gives 2.
qint64 mapInt(const mpv_node& map, const char* key) {
  const mpv_node* value = mapValue(map, key);
  if (!value) return 0;
  if (value->format == MPV_FORMAT_INT64) return value->u.int64;
  if (value->format == MPV_FORMAT_DOUBLE) return qint64(value->u.double_);
  return 0;
}

double mapDouble(const mpv_node& map, const char* key) {
  const mpv_node* value = mapValue(map, key);
  if (!value) return 0;
  if (value->format == MPV_FORMAT_DOUBLE) return value->u.double_;
  if (value->format == MPV_FORMAT_INT64) return double(value->u.int64);
  return 0;
}

bool mapFlag(const mpv_node& map, const char* key) {
  const mpv_node* value = mapValue(map, key);
  return value && value->format == MPV_FORMAT_FLAG && value->u.flag;
}

bool setOption(mpv_handle* handle, const char* name, const QByteArray& value, QString* error) {
  const int rc = mpv_set_option_string(handle, name, value.constData());
  if (rc >= 0) return true;
  if (error)
    *error = QStringLiteral("%1: %2").arg(QString::fromUtf8(name), QString::fromUtf8(mpv_error_string(rc)));
  return false;
}

// User-Agent, matched in any case, gets its own option; every other pair becomes one "Name: value"
// string, and the array is set even when it is empty.
bool setHeaders(mpv_handle* handle, const HttpHeaders& headers, QString* error) {
  QList<QByteArray> fields;
  for (const auto& [name, value] : headers) {
    if (name.compare("User-Agent", Qt::CaseInsensitive) == 0) {
      if (!setOption(handle, mpvname::kUserAgent, value, error)) return false;
    } else {
      fields << name + ": " + value;
    }
  }
  // The nodes borrow the bytes of fields, which stays alive until mpv_set_option has returned.
  std::vector<mpv_node> items(size_t(fields.size()));
  for (qsizetype i = 0; i < fields.size(); ++i) {
    items[size_t(i)].format = MPV_FORMAT_STRING;
    items[size_t(i)].u.string = fields[i].data();
  }
  mpv_node_list list{int(items.size()), items.data(), nullptr};
  mpv_node node;
  node.format = MPV_FORMAT_NODE_ARRAY;
  node.u.list = &list;
  const int rc = mpv_set_option(handle, mpvname::kHttpHeaderFields, MPV_FORMAT_NODE, &node);
  if (rc >= 0) return true;
  if (error) *error = QString::fromUtf8(mpv_error_string(rc));
  return false;
}

}  // namespace

std::unique_ptr<MpvPlayer> MpvPlayer::create(const QString& url, const HttpHeaders& headers,
                                             VideoOutput output, const MpvOptionList& globalOptions,
                                             QString* error) {
  // On any failure below null is returned; the core's destructor then hands its handle to the
  // background ending thread.
  if (!isNetworkAddress(url)) {
    if (error) *error = QStringLiteral("not a network address");
    return nullptr;
  }
  std::shared_ptr<MpvCore> core = MpvCore::create();
  if (!core) {
    if (error) *error = QStringLiteral("libmpv could not be created");
    return nullptr;
  }
  mpv_handle* handle = core->handle();
  const bool drawn = output == VideoOutput::Drawn;
  // Nothing of the user's own libmpv set-up applies here; the stream starts paused and is
  // started by play(); at its end the last picture stays.
  MpvOptionList options = {
      {mpvname::kConfig, "no"},
      {mpvname::kLoadScripts, "no"},
      {mpvname::kOsc, "no"},
      {mpvname::kInputDefaultBindings, "no"},
      {mpvname::kIdle, "yes"},
      {mpvname::kKeepOpen, "yes"},
      {mpvname::kPause, "yes"},
      {mpvname::kVo, drawn ? mpvname::kVoLibmpv : mpvname::kNull},
      // The view sizes the picture to the chosen aspect; libmpv fills what it is given.
      {mpvname::kKeepAspect, drawn ? "no" : "yes"},
  };
  // A headless player drops audio too; a drawn one keeps libmpv's default audio output.
  if (!drawn) options.emplace_back(mpvname::kAo, mpvname::kNull);
  // Global options follow the fixed ones, so one naming the same setting is set after it.
  options.insert(options.end(), globalOptions.begin(), globalOptions.end());
  if (!applyMpvOptions(handle, options, error) || !setHeaders(handle, headers, error))
    return nullptr;
  // These messages are read in handle() and go to the Qt debug log.
  mpv_request_log_messages(handle, "warn");
  const int rc = mpv_initialize(handle);
  if (rc < 0) {
    if (error) *error = QString::fromUtf8(mpv_error_string(rc));
    return nullptr;
  }
  // The core moves into the player; a renderer made later shares it.
  return std::unique_ptr<MpvPlayer>(new MpvPlayer(std::move(core), url, output));
}

MpvPlayer::MpvPlayer(std::shared_ptr<MpvCore> core, QString url, VideoOutput output)
    : m_core(std::move(core)), m_url(std::move(url)), m_output(output) {
  // Seek reply ids start at 1000, above the property ids, so the two never share a value.
  m_nextReply = kFirstReplyId;
  // The callback can run on any libmpv thread, so it only schedules work on the GUI thread.
  mpv_set_wakeup_callback(
      m_core->handle(), [](void* self) { static_cast<MpvPlayer*>(self)->scheduleEvents(); }, this);
  mpv_observe_property(m_core->handle(), kPauseId, mpvname::kPause, MPV_FORMAT_FLAG);
  mpv_observe_property(m_core->handle(), kTimePosId, mpvname::kTimePos, MPV_FORMAT_DOUBLE);
  mpv_observe_property(m_core->handle(), kDurationId, mpvname::kDuration, MPV_FORMAT_DOUBLE);
  mpv_observe_property(m_core->handle(), kVolumeId, mpvname::kVolume, MPV_FORMAT_DOUBLE);
  // Video parameters and the track list arrive as nodes so applyProperty can read their maps and
  // arrays.
  mpv_observe_property(m_core->handle(), kVideoParamsId, mpvname::kVideoParams, MPV_FORMAT_NODE);
  mpv_observe_property(m_core->handle(), kEofId, mpvname::kEofReached, MPV_FORMAT_FLAG);
  mpv_observe_property(m_core->handle(), kCacheId, mpvname::kPausedForCache, MPV_FORMAT_FLAG);
  mpv_observe_property(m_core->handle(), kTrackListId, mpvname::kTrackList, MPV_FORMAT_NODE);
}

MpvPlayer::~MpvPlayer() {
  *m_alive = false;
  // After this returns libmpv calls nothing of ours any more.
  mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
  // The stop is sent without waiting; the core is released after this body and ends in the
  // background once its renderer has also let go.
  const char* stop[] = {mpvname::kStop, nullptr};
  mpv_command_async(m_core->handle(), 0, stop);
}

// Any libmpv thread.
void MpvPlayer::scheduleEvents() {
  // Only the first wake-up since the last drain posts; processEvents clears the flag first, so
  // wake-ups during a drain post again.
  if (m_eventsPosted.exchange(true)) return;
  QMetaObject::invokeMethod(&m_events, [this] { processEvents(); }, Qt::QueuedConnection);
}

void MpvPlayer::processEvents() {
  m_eventsPosted = false;
  // A local copy of the flag survives a callback that destroys this player mid-loop; once it reads
  // false, no member may be touched.
  const std::shared_ptr<bool> alive = m_alive;
  bool changed = false;
  for (;;) {
    mpv_event* event = mpv_wait_event(m_core->handle(), 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    changed |= handle(*event);
    if (!*alive) return;  // a callback let go of this player
  }
  // Retried after each drain as well as from open() and the timer, since rendererReady is set on
  // the render thread.
  loadIfReady();
  // The listener runs at most once per drain, and only when some reported state changed.
  if (changed && m_listener) m_listener();
}

bool MpvPlayer::handle(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* property = static_cast<const mpv_event_property*>(event.data);
      return applyProperty(event.reply_userdata,
                           property->format == MPV_FORMAT_NODE
                               ? static_cast<const mpv_node*>(property->data)
                               : nullptr,
                           property->format, property->data);
    }
    case MPV_EVENT_FILE_LOADED:
      m_state.initialized = true;
      finishOpen(QString());
      return true;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      // Ends caused by a stop, such as the destructor's, or by quitting change nothing reported.
      if (end->reason == MPV_END_FILE_REASON_STOP || end->reason == MPV_END_FILE_REASON_QUIT)
        return false;
      const QString reason = end->reason == MPV_END_FILE_REASON_ERROR
                                 ? QString::fromUtf8(mpv_error_string(end->error))
                                 : QStringLiteral("end of stream");
      // While open() is still pending the ending fails it with the reason, an error text or "end
      // of stream"; afterwards the reason is reported through errorDescription.
      if (m_openDone) {
        finishOpen(reason);
        return false;
      }
      m_state.errorDescription = reason;
      return true;
    }
    case MPV_EVENT_COMMAND_REPLY: {
      // Only seeks with a callback are registered; take() removes the entry so each runs at most
      // once, and replies to id 0 find nothing.
      if (auto done = m_pendingSeeks.take(event.reply_userdata)) done();
      return false;
    }
    case MPV_EVENT_LOG_MESSAGE: {
      const auto* message = static_cast<const mpv_event_log_message*>(event.data);
      qDebug().noquote() << "[VideoPlayer]" << message->prefix << QString::fromUtf8(message->text).trimmed();
      return false;
    }
    default:
      return false;
  }
}

bool MpvPlayer::applyProperty(quint64 id, const mpv_node* node, int format, const void* data) {
  // Data that is absent or of format none reads as 0 or false; a missing time-pos while loading
  // sets the position to 0.
  const bool present = format != MPV_FORMAT_NONE && data;
  const double number = present && format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(data) : 0;
  const bool flag = present && format == MPV_FORMAT_FLAG && *static_cast<const int*>(data);
  switch (id) {
    // An unavailable pause property also reads as not playing.
    case kPauseId: m_state.playing = present && !flag; return true;
    case kTimePosId: m_state.position = number; return true;
    case kDurationId: m_state.duration = number; return true;
    // libmpv's volume is a percentage: 80 gives 0.8 and 150 is clamped to 1.0; an unavailable
    // value keeps the last one.
    case kVolumeId: if (present) m_state.volume = qBound(0.0, number / 100.0, 1.0); return true;
    case kEofId: m_state.ended = flag; return true;
    case kCacheId: m_state.buffering = flag; return true;
    case kVideoParamsId:
      if (node && node->format == MPV_FORMAT_NODE_MAP) {
        m_state.width = int(mapInt(*node, "dw"));
        m_state.height = int(mapInt(*node, "dh"));
        m_state.aspectRatio = mapDouble(*node, "aspect");
      } else {
        m_state.width = m_state.height = 0;
        m_state.aspectRatio = 0;
      }
      return true;
    case kTrackListId:
      if (node) readTracks(*node);
      // Track changes update mediaInfo but do not count as a state change, so alone they do not
      // wake the listener.
      return false;
    default:
      return false;
  }
}

// Rebuilds both lists from scratch; the id lists stay parallel to the track lists, so an index
// into mediaInfo() maps to libmpv's track id. Tracks of other types are skipped.
void MpvPlayer::readTracks(const mpv_node& list) {
  m_mediaInfo = {};
  m_audioIds.clear();
  m_subtitleIds.clear();
  if (list.format != MPV_FORMAT_NODE_ARRAY) return;
  for (int i = 0; i < list.u.list->num; ++i) {
    const mpv_node& track = list.u.list->values[i];
    const QString type = mapText(track, "type");
    VideoTrack info{mapText(track, "title"), mapText(track, "lang"), mapText(track, "codec"),
                    mapFlag(track, "selected")};
    if (type == QLatin1String("audio")) {
      m_mediaInfo.audioTracks << info;
      m_audioIds << mapInt(track, "id");
    } else if (type == QLatin1String("sub")) {
      m_mediaInfo.subtitleTracks << info;
      m_subtitleIds << mapInt(track, "id");
    }
  }
}

void MpvPlayer::open(std::function<void(const QString&)> done) {
  m_openDone = std::move(done);
  // The request is kept so that loadIfReady can issue it later; m_loadIssued stops a second
  // loadfile.
  m_loadRequested = true;
  if (m_output == VideoOutput::Drawn && !m_core->rendererReady) {
    const std::shared_ptr<bool> alive = m_alive;
    // The timer belongs to m_events and dies with the player; it does nothing if the player is
    // gone or the load was already issued.
    QTimer::singleShot(kRendererWaitMs, &m_events, [this, alive] {
      if (!*alive || m_loadIssued) return;
      qDebug() << "[VideoPlayer] No picture surface; opening the stream without pictures";
      // Marking the shared core ready lets loadIfReady pass even though no renderer exists.
      m_core->rendererReady = true;
      loadIfReady();
    });
  }
  loadIfReady();
}

void MpvPlayer::loadIfReady() {
  if (!m_loadRequested || m_loadIssued) return;
  if (m_output == VideoOutput::Drawn && !m_core->rendererReady) return;
  m_loadIssued = true;
  const QByteArray url = m_url.toUtf8();
  const char* command[] = {mpvname::kLoadFile, url.constData(), nullptr};
  const int rc = mpv_command(m_core->handle(), command);
  // A refused loadfile fails open() at once; otherwise it completes through the file-loaded or
  // end-file event.
  if (rc < 0) finishOpen(QString::fromUtf8(mpv_error_string(rc)));
}

void MpvPlayer::finishOpen(const QString& error) {
  // std::exchange empties m_openDone before the call, so `done` runs at most once even if it
  // reenters this player.
  if (auto done = std::exchange(m_openDone, {})) done(error);
}

void MpvPlayer::setProperty(const char* name, double value) {
  // Reply id 0 is never registered, so the replies to these sets are dropped in handle().
  mpv_set_property_async(m_core->handle(), 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvPlayer::setProperty(const char* name, const QByteArray& value) {
  const char* text = value.constData();
  mpv_set_property_async(m_core->handle(), 0, name, MPV_FORMAT_STRING, &text);
}

void MpvPlayer::play() { setProperty(mpvname::kPause, QByteArrayLiteral("no")); }

void MpvPlayer::pause() { setProperty(mpvname::kPause, QByteArrayLiteral("yes")); }

void MpvPlayer::seekTo(double seconds, std::function<void()> done) {
  // Example: 12.3456 becomes "12.346", an absolute time at which libmpv seeks by key frames.
  const QByteArray target = QByteArray::number(seconds, 'f', 3);
  const char* command[] = {mpvname::kSeek, target.constData(), mpvname::kSeekAbsoluteKeyframes, nullptr};
  const quint64 reply = m_nextReply++;
  if (done) m_pendingSeeks.insert(reply, std::move(done));
  // When libmpv refuses the command, the callback runs at once so the caller is not left waiting.
  if (mpv_command_async(m_core->handle(), reply, command) < 0) {
    if (auto pending = m_pendingSeeks.take(reply)) pending();
  }
}

void MpvPlayer::setSpeed(double speed) { setProperty(mpvname::kSpeed, speed); }

void MpvPlayer::setVolume(double volume) {
  // Example: 0.75 becomes 75 percent; values outside 0 to 1 are clamped first.
  setProperty(mpvname::kVolume, qBound(0.0, volume, 1.0) * 100.0);
}

bool MpvPlayer::selectAudioTrack(int index) {
  // The index refers to mediaInfo().audioTracks and is mapped through m_audioIds to libmpv's track
  // id.
  if (index < 0 || index >= m_audioIds.size()) return false;
  setProperty(mpvname::kAudioId, QByteArray::number(m_audioIds[index]));
  return true;
}

bool MpvPlayer::selectSubtitleTrack(int index) {
  if (index < 0) {
    // Any negative index turns subtitles off.
    setProperty(mpvname::kSubtitleId, QByteArrayLiteral("no"));
    return true;
  }
  if (index >= m_subtitleIds.size()) return false;
  setProperty(mpvname::kSubtitleId, QByteArray::number(m_subtitleIds[index]));
  return true;
}

std::unique_ptr<VideoRenderer> MpvPlayer::createRenderer(GlProcResolver resolver, void* glContext,
                                                         std::function<void()> onFrame) {
  // Headless players draw nothing, so they get no renderer.
  if (m_output != VideoOutput::Drawn) return nullptr;
  return MpvRenderer::create(m_core, resolver, glContext, std::move(onFrame));
}

}  // namespace orbit::video
