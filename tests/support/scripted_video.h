// A scripted video back end: every open succeeds or fails as the test says, at once or when the
// test releases it; the test moves the reported state and reads what the player was asked.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include "video_player/video_player_api.h"

namespace orbit::test {

class ScriptedBackend;

class ScriptedPlayer final : public video::VideoPlayer {
 public:
  ScriptedPlayer(ScriptedBackend& backend, QString url) : url(std::move(url)), m_backend(backend) {}
  ~ScriptedPlayer() override;

  void open(std::function<void(const QString&)> done) override;
  void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }
  video::VideoPlayerState state() const override { return value; }
  void play() override { log("play"); value.playing = true; }
  void pause() override { log("pause"); value.playing = false; }
  void seekTo(double seconds, std::function<void()> done) override {
    log(QStringLiteral("seek:%1").arg(seconds));
    value.position = seconds;
    QTimer::singleShot(0, &m_context, [done] { if (done) done(); });
  }
  void setSpeed(double speed) override { log(QStringLiteral("speed:%1").arg(speed)); }
  void setVolume(double volume) override {
    log(QStringLiteral("volume:%1").arg(volume));
    value.volume = volume;
  }
  video::VideoMediaInfo mediaInfo() const override { return info; }
  bool selectAudioTrack(int index) override { log(QStringLiteral("audio:%1").arg(index)); return true; }
  bool selectSubtitleTrack(int index) override { log(QStringLiteral("subtitle:%1").arg(index)); return true; }
  std::unique_ptr<video::VideoRenderer> createRenderer(video::GlProcResolver, void*,
                                                       std::function<void()>) override {
    return nullptr;
  }

  // The test changes the reported state and tells the listener.
  void report() { if (m_listener) m_listener(); }
  void finishOpen(const QString& error) {
    if (error.isEmpty()) value.initialized = true;
    if (auto done = std::exchange(m_done, {})) done(error);
    if (error.isEmpty()) report();
  }

  video::VideoPlayerState value;
  video::VideoMediaInfo info;
  QString url;

 private:
  void log(const QString& call);

  ScriptedBackend& m_backend;
  QObject m_context;  // answers scheduled for later die with the player
  std::function<void()> m_listener;
  std::function<void(const QString&)> m_done;
};

class ScriptedBackend final : public video::VideoPlayerApi {
 public:
  // Addresses that open; every other address fails with `failure`.
  QSet<QString> opening;
  QString failure = QStringLiteral("connection refused");
  // Addresses whose open waits until the test calls finishOpen on the player.
  QSet<QString> held;
  QStringList opened;           // every address an open was asked for, in order
  QList<qint64> openedAtMs;     // when, since the back end was made
  QStringList calls;            // calls on players, "play", "seek:40", ...
  QList<ScriptedPlayer*> alive;
  QElapsedTimer clock;

  ScriptedBackend() { clock.start(); }
  ScriptedPlayer* last() const { return alive.isEmpty() ? nullptr : alive.last(); }

  bool setGlobalOptions(const QVariantMap&, QString*) override { return true; }
  std::unique_ptr<video::VideoPlayer> createPlayer(const QString& url, const video::HttpHeaders&,
                                                   video::VideoOutput, QString*) override {
    auto player = std::make_unique<ScriptedPlayer>(*this, url);
    alive << player.get();
    return player;
  }
};

inline ScriptedPlayer::~ScriptedPlayer() { m_backend.alive.removeOne(this); }

inline void ScriptedPlayer::log(const QString& call) { m_backend.calls << call; }

inline void ScriptedPlayer::open(std::function<void(const QString&)> done) {
  m_backend.opened << url;
  m_backend.openedAtMs << m_backend.clock.elapsed();
  m_done = std::move(done);
  if (m_backend.held.contains(url)) return;
  const QString error = m_backend.opening.contains(url) ? QString() : m_backend.failure;
  // Back ends answer later, never inside the call.
  QTimer::singleShot(0, &m_context, [this, error] { finishOpen(error); });
}

}  // namespace orbit::test
