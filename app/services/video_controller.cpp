/*
 * Wraps one back-end video player for the player screen. The constructor asks the API for a player
 * with fixed stream headers and keeps a refusal reason when none is made. initialize() turns the
 * player's open callback into an awaitable result through a shared promise. State reads pass the
 * player's error text through a Portuguese translation table, and each player change is re-emitted
 * as changed. Every control call does nothing when there is no player.
 */
#include "video_controller.h"

#include <QHash>
#include <QPromise>

#include <qcoro/qcorofuture.h>

namespace orbit {

// Shared by the controller and the open callback, so whichever finishes first delivers the single
// result. That is either the player's outcome, where an empty string means opened, or the closing
// reason.
struct VideoController::PendingOpen {
  QPromise<QString> promise;
  bool finished = false;

  PendingOpen() { promise.start(); }
  void finish(const QString& error) {
    // std::exchange returns the old flag, so a second finish returns early and the future receives
    // exactly one result.
    if (std::exchange(finished, true)) return;
    promise.addResult(error);
    promise.finish();
  }
};

namespace {
const QString kClosed = QStringLiteral("o reprodutor foi fechado");

// The back end's reasons, as the viewer reads them.
QString describe(const QString& reason) {
  // Reasons absent from the table come back unchanged, e.g. "loading failed" becomes "o servidor
  // não entregou o vídeo", while any other text stays as it is.
  static const QHash<QString, QString> kTexts = {
      {QStringLiteral("loading failed"), QStringLiteral("o servidor não entregou o vídeo")},
      {QStringLiteral("unrecognized file format"), QStringLiteral("formato de vídeo não reconhecido")},
      {QStringLiteral("no audio or video data played"), QStringLiteral("o fluxo não trouxe áudio nem vídeo")},
      {QStringLiteral("end of stream"), QStringLiteral("a transmissão foi encerrada pelo servidor")},
      {QStringLiteral("not a network address"), QStringLiteral("endereço de vídeo não suportado")},
  };
  return kTexts.value(reason, reason);
}
}

video::HttpHeaders VideoController::streamHeaders() {
  return {{"User-Agent", "IPTVSmartersPro/1.0.0 (Linux; Android 14)"},
          {"Accept", "*/*"},
          {"Connection", "keep-alive"}};
}

VideoController::VideoController(video::VideoPlayerApi* api, const QString& url,
                                 video::VideoOutput output, QObject* parent)
    : QObject(parent) {
  if (!api) {
    m_refusal = QStringLiteral("o reprodutor de vídeo não está disponível");
    return;
  }
  m_player = api->createPlayer(url, streamHeaders(), output, &m_refusal);
  // A missing player with no reason given gets "not a network address", which describe later turns
  // into its Portuguese text.
  if (!m_player && m_refusal.isEmpty()) m_refusal = QStringLiteral("not a network address");
  if (m_player) {
    // The destructor body clears this listener while m_player still exists, so the captured
    // pointer is dropped before the controller's members go.
    m_player->setListener([this] { Q_EMIT changed(); });
  }
}

VideoController::~VideoController() {
  if (m_player) m_player->setListener({});
  // A waiting initialize() resumes with kClosed instead of waiting forever.
  if (m_pendingOpen) m_pendingOpen->finish(kClosed);
}

// Without a player, the described refusal is returned at once and nothing is opened.
QCoro::Task<std::optional<QString>> VideoController::initialize() {
  if (!m_player) {
    const QString refusal = describe(m_refusal);
    co_return refusal;
  }
  auto pending = std::make_shared<PendingOpen>();
  m_pendingOpen = pending;
  // The callback holds its own share of PendingOpen, so it stays valid even if the controller is
  // destroyed before the player answers.
  m_player->open([pending](const QString& error) { pending->finish(error); });
  QFuture<QString> outcome = pending->promise.future();
  const QString error = co_await outcome;
  if (error.isEmpty()) co_return std::nullopt;
  co_return describe(error);
}

void VideoController::play() {
  if (m_player) m_player->play();
}

void VideoController::pause() {
  if (m_player) m_player->pause();
}

QCoro::Task<> VideoController::seekTo(double seconds) {
  if (!m_player) co_return;
  // A seek whose player goes away first simply ends: the promise is dropped, unfinished.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  m_player->seekTo(seconds, [promise] { promise->finish(); });
  QFuture<void> done = promise->future();
  co_await done;
}

void VideoController::setPlaybackSpeed(double speed) {
  if (m_player) m_player->setSpeed(speed);
}

void VideoController::setVolume(double volume) {
  if (m_player) m_player->setVolume(volume);
}

video::VideoPlayerState VideoController::value() const {
  if (!m_player) return {};
  video::VideoPlayerState state = m_player->state();
  // The player keeps the raw reason; the translation happens on every read.
  state.errorDescription = describe(state.errorDescription);
  return state;
}

video::VideoMediaInfo VideoController::mediaInfo() const {
  return m_player ? m_player->mediaInfo() : video::VideoMediaInfo{};
}

bool VideoController::selectAudioTrack(int index) {
  return m_player && m_player->selectAudioTrack(index);
}

bool VideoController::selectSubtitleTrack(int index) {
  return m_player && m_player->selectSubtitleTrack(index);
}

}  // namespace orbit
