// One open stream as the player screen drives it: the back end's player with awaitable steps,
// its reported state as properties and a signal on every change.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "video_player/video_player_api.h"

namespace orbit {

class VideoController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the player screen")
  Q_PROPERTY(bool initialized READ isInitialized NOTIFY changed)
  Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
  Q_PROPERTY(double position READ position NOTIFY changed)
  Q_PROPERTY(double duration READ duration NOTIFY changed)
  Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)
  Q_PROPERTY(int pictureWidth READ pictureWidth NOTIFY changed)
  Q_PROPERTY(int pictureHeight READ pictureHeight NOTIFY changed)
  Q_PROPERTY(double volume READ volume NOTIFY changed)

 public:
  // The request headers every stream is opened with.
  static video::HttpHeaders streamHeaders();

  // A controller for `url` on `api`; its initialize() fails when the back end refuses the address.
  VideoController(video::VideoPlayerApi* api, const QString& url, video::VideoOutput output,
                  QObject* parent = nullptr);
  ~VideoController() override;

  // Completes when the stream opened (none) or could not be opened (the reason).
  QCoro::Task<std::optional<QString>> initialize();
  void play();
  void pause();
  QCoro::Task<> seekTo(double seconds);
  void setPlaybackSpeed(double speed);
  void setVolume(double volume);

  video::VideoPlayerState value() const;
  video::VideoMediaInfo mediaInfo() const;
  bool selectAudioTrack(int index);
  bool selectSubtitleTrack(int index);

  // For the picture surface; null when the back end refused the address.
  video::VideoPlayer* player() const { return m_player.get(); }

  bool isInitialized() const { return value().initialized; }
  bool isPlaying() const { return value().playing; }
  double position() const { return value().position; }
  double duration() const { return value().duration; }
  double aspectRatio() const { return value().aspectRatio; }
  int pictureWidth() const { return value().width; }
  int pictureHeight() const { return value().height; }
  double volume() const { return value().volume; }

 Q_SIGNALS:
  void changed();

 private:
  struct PendingOpen;

  std::unique_ptr<video::VideoPlayer> m_player;
  QString m_refusal;
  // Ended with a closing reason when the controller goes first, so no waiter is left hanging.
  std::shared_ptr<PendingOpen> m_pendingOpen;
};

}  // namespace orbit
