// The video back end as the application sees it. Implemented by the video_player plug-in
// over libmpv; the application reaches it through the engine by the name "video_player".
//
// Players live on the thread that created them (the GUI thread): their callbacks run there.
// Renderers live on the thread that draws (the render thread), which may be another one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace orbit::video {

inline constexpr const char* kPluginName = "video_player";

// What a player reports. Positions and durations are seconds; the duration is 0 while unknown
// (live streams).
struct VideoPlayerState {
  bool initialized = false;  // the stream opened
  bool playing = false;      // playback runs (not paused)
  bool buffering = false;
  bool ended = false;        // the stream reached its end and stays on the last picture
  double position = 0;
  double duration = 0;
  int width = 0;  // picture size as displayed
  int height = 0;
  double aspectRatio = 0;  // 0 while no picture is known
  double volume = 1.0;     // 0.0 to 1.0
  QString errorDescription;  // empty while healthy
};

struct VideoTrack {
  QString title;
  QString language;
  QString codec;
  bool selected = false;
};

struct VideoMediaInfo {
  QList<VideoTrack> audioTracks;
  QList<VideoTrack> subtitleTracks;
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Draws a player's pictures. Created, used and destroyed on the render thread.
class VideoRenderer {
 public:
  virtual ~VideoRenderer() = default;

  // Draws the newest picture over the whole of an OpenGL framebuffer object.
  virtual void renderOpenGl(int framebuffer, int width, int height) = 0;
  // Draws the newest picture into 32-bit RGBX pixels, the fourth byte made opaque.
  virtual void renderSoftware(unsigned char* pixels, int width, int height, qsizetype stride) = 0;
};

// Looks up an OpenGL function of the current context.
using GlProcResolver = void* (*)(void* context, const char* name);

class VideoPlayer {
 public:
  // Stops the stream at once; the rest of the clean-up happens in the background.
  virtual ~VideoPlayer() = default;

  // Opens the stream. `done` runs once, with an empty text when the stream opened and the
  // back end's reason otherwise.
  virtual void open(std::function<void(const QString& error)> done) = 0;

  // Runs on every change of the reported state; an empty function removes it.
  virtual void setListener(std::function<void()> listener) = 0;
  virtual VideoPlayerState state() const = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  // Jumps to the key frame nearest the position; `done` runs when the jump was made.
  virtual void seekTo(double seconds, std::function<void()> done) = 0;
  virtual void setSpeed(double speed) = 0;
  virtual void setVolume(double volume) = 0;

  virtual VideoMediaInfo mediaInfo() const = 0;
  // Index into mediaInfo()'s lists; -1 turns subtitles off. False when there is no such track.
  virtual bool selectAudioTrack(int index) = 0;
  virtual bool selectSubtitleTrack(int index) = 0;

  // Render thread. A renderer for this player's pictures: OpenGL when `resolver` is given (its
  // context current), software otherwise. `onFrame` may run on any thread when a new picture
  // is due. A player that draws waits for its renderer before it opens the stream.
  virtual std::unique_ptr<VideoRenderer> createRenderer(GlProcResolver resolver,
                                                        void* glContext,
                                                        std::function<void()> onFrame) = 0;
};

enum class VideoOutput {
  Drawn,     // pictures go to a renderer
  Headless,  // decoded but neither drawn nor heard (tests, measurements)
};

class VideoPlayerApi {
 public:
  virtual ~VideoPlayerApi() = default;

  // Options applied to every player created afterwards. The map uses the application's keys
  // ("fastSeek", "lowLatency", "video.decoders", "player"); an empty map restores the back end's
  // defaults. Returns false, with the reason in *error, when the back end rejects the map; the
  // options in force are then unchanged.
  virtual bool setGlobalOptions(const QVariantMap& options, QString* error) = 0;

  // A player for a network address (http, https and the streaming protocols), sending these
  // request headers. Null, with the reason in *error, for any other address.
  virtual std::unique_ptr<VideoPlayer> createPlayer(const QString& url, const HttpHeaders& headers,
                                                    VideoOutput output, QString* error) = 0;
};

}  // namespace orbit::video
