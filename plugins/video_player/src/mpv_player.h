// A player over its own libmpv instance: opens one network stream, reports its state from
// observed properties (never asking libmpv synchronously, so the GUI thread never waits on it)
// and hands its pictures to a renderer.
#pragma once

#include <QHash>
#include <QObject>

#include <memory>

#include "mpv_core.h"
#include "mpv_options.h"
#include "video_player/video_player_api.h"

struct mpv_event;
struct mpv_node;

namespace orbit::video {

class MpvPlayer final : public VideoPlayer {
 public:
  // Null, with the reason in *error, when libmpv refuses the instance or its options.
  static std::unique_ptr<MpvPlayer> create(const QString& url, const HttpHeaders& headers,
                                           VideoOutput output, const MpvOptionList& globalOptions,
                                           QString* error);
  ~MpvPlayer() override;

  void open(std::function<void(const QString&)> done) override;
  void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }
  VideoPlayerState state() const override { return m_state; }
  void play() override;
  void pause() override;
  void seekTo(double seconds, std::function<void()> done) override;
  void setSpeed(double speed) override;
  void setVolume(double volume) override;
  VideoMediaInfo mediaInfo() const override { return m_mediaInfo; }
  bool selectAudioTrack(int index) override;
  bool selectSubtitleTrack(int index) override;
  std::unique_ptr<VideoRenderer> createRenderer(GlProcResolver resolver, void* glContext,
                                                std::function<void()> onFrame) override;

 private:
  MpvPlayer(std::shared_ptr<MpvCore> core, QString url, VideoOutput output);

  void scheduleEvents();
  void processEvents();
  // Returns whether the reported state changed.
  bool handle(const mpv_event& event);
  bool applyProperty(quint64 id, const mpv_node* value, int format, const void* data);
  void readTracks(const mpv_node& list);
  void loadIfReady();
  void finishOpen(const QString& error);
  void setProperty(const char* name, double value);
  void setProperty(const char* name, const QByteArray& value);

  std::shared_ptr<MpvCore> m_core;
  QString m_url;
  VideoOutput m_output;
  QObject m_events;  // lives on the owner's thread; libmpv's wake-ups are posted to it
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::atomic<bool> m_eventsPosted{false};

  std::function<void(const QString&)> m_openDone;
  bool m_loadRequested = false;
  bool m_loadIssued = false;
  std::function<void()> m_listener;
  VideoPlayerState m_state;
  VideoMediaInfo m_mediaInfo;
  QList<qint64> m_audioIds;  // libmpv's ids of the tracks in m_mediaInfo
  QList<qint64> m_subtitleIds;
  quint64 m_nextReply = 1;
  QHash<quint64, std::function<void()>> m_pendingSeeks;
};

}  // namespace orbit::video
