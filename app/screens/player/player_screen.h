// The full-window player's state: opening the stream with its recovery chain, resume and watch
// progress, now and next for live channels, the provider broadcast (player_screen.cpp), and the
// on-screen display, keys, controls, tracks, channel list and numeric entry (player_controls.cpp).
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include <qcoro/qcorotask.h>

#include "models/catalogue_items.h"
#include "models/epg_program.h"
#include "models/media_enums.h"
#include "services/video_controller.h"
#include "widgets/channel_keypad.h"
#include "widgets/live_channel_model.h"

namespace orbit {

class IptvService;
class StorageService;
class SupabaseService;

class PlayerScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT

  // Inputs, set before start().
  Q_PROPERTY(QString title MEMBER m_title NOTIFY inputsChanged)
  Q_PROPERTY(QString streamUrl MEMBER m_streamUrl NOTIFY inputsChanged)
  Q_PROPERTY(QString mediaType READ mediaTypeName WRITE setMediaTypeName NOTIFY inputsChanged)
  Q_PROPERTY(QString artworkUrl MEMBER m_artworkUrl NOTIFY inputsChanged)
  Q_PROPERTY(QString categoryId MEMBER m_categoryId NOTIFY inputsChanged)
  Q_PROPERTY(QString categoryName MEMBER m_categoryName NOTIFY inputsChanged)

  // Engine state.
  Q_PROPERTY(orbit::VideoController* controller READ controller NOTIFY controllerChanged)
  Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
  Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY changed)
  Q_PROPERTY(bool isLive READ isLive CONSTANT)
  Q_PROPERTY(QString typeBadge READ typeBadge CONSTANT)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(int retryCount READ retryCount NOTIFY changed)
  Q_PROPERTY(bool isReconnecting READ isReconnecting NOTIFY changed)
  Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY changed)
  Q_PROPERTY(QStringList audioTracks READ audioTracks NOTIFY changed)
  Q_PROPERTY(int selectedAudioTrack READ selectedAudioTrack NOTIFY changed)
  Q_PROPERTY(QStringList subtitleTracks READ subtitleTracks NOTIFY changed)
  Q_PROPERTY(int selectedSubtitleTrack READ selectedSubtitleTrack NOTIFY changed)
  Q_PROPERTY(QVariantMap currentProgram READ currentProgramMap NOTIFY changed)
  Q_PROPERTY(QVariantMap nextProgram READ nextProgramMap NOTIFY changed)
  Q_PROPERTY(QString broadcastMessage READ broadcastMessage NOTIFY changed)

  // Display state.
  Q_PROPERTY(bool osdVisible READ osdVisible NOTIFY changed)
  Q_PROPERTY(QString aspectLabel READ aspectLabel NOTIFY changed)
  Q_PROPERTY(bool aspectFill READ aspectFill NOTIFY changed)
  Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)  // 0: none
  Q_PROPERTY(QString speedLabel READ speedLabel NOTIFY changed)
  Q_PROPERTY(bool showChannelList READ showChannelList WRITE setShowChannelList NOTIFY changed)
  Q_PROPERTY(bool sameCategoryOnly READ sameCategoryOnly WRITE setSameCategoryOnly NOTIFY changed)
  Q_PROPERTY(orbit::LiveChannelModel* channelList READ channelList CONSTANT)
  Q_PROPERTY(QString keypadBuffer READ keypadBuffer NOTIFY changed)
  Q_PROPERTY(bool keypadActive READ keypadActive NOTIFY changed)
  Q_PROPERTY(QString keypadCandidateName READ keypadCandidateName NOTIFY changed)
  Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY changed)

 public:
  // Durations of the screen's timers, in milliseconds (tests shorten them).
  struct Timing {
    int retryStepMs = 1200;  // timed reconnect n waits n times this
    int osdHideMs = 4000;
    int keypadMs = 1600;
    int broadcastMs = 12000;
    int progressNoticeMs = 3000;
    int backupNoticeMs = 4000;
  };

  explicit PlayerScreenState(QObject* parent = nullptr);
  PlayerScreenState(video::VideoPlayerApi* backend, video::VideoOutput output, IptvService& iptv,
                    StorageService& storage, SupabaseService* cloud, Timing timing,
                    QObject* parent = nullptr);
  ~PlayerScreenState() override;

  // Screen start: takes the inputs, registers for provider broadcasts, loads now and next,
  // opens the stream and starts the display timer.
  Q_INVOKABLE void start();
  // Screen end, also run by the destructor.
  Q_INVOKABLE void dispose();

  // One opening attempt with its recovery chain; completes with this attempt.
  QCoro::Task<> initPlayer(QString url, bool allowFallback = true, bool allowBackup = true);

  // --- Controls --------------------------------------------------------------------------------
  Q_INVOKABLE void resetOsdTimer();
  Q_INVOKABLE void toggleOsd();  // a tap on the picture
  Q_INVOKABLE void togglePlayPause();
  Q_INVOKABLE void seekRelative(int seconds);
  Q_INVOKABLE void seekTo(int seconds);  // the slider
  Q_INVOKABLE void adjustVolume(double delta);
  Q_INVOKABLE void toggleMute();
  Q_INVOKABLE void cycleAspectRatio();
  Q_INVOKABLE void cyclePlaybackSpeed();
  Q_INVOKABLE void changeAudioTrack(int index);
  Q_INVOKABLE void changeSubtitleTrack(int index);
  Q_INVOKABLE void reconnect();  // the OSD's button: counter back to 0
  Q_INVOKABLE void retry();      // the error view's button: counter kept
  Q_INVOKABLE void close() { Q_EMIT closeRequested(); }
  Q_INVOKABLE void playChannelAt(int row);  // a row of channelList
  Q_INVOKABLE void onDigitPressed(int digit);
  Q_INVOKABLE void executeKeypadChannelJump();
  Q_INVOKABLE void dismissBroadcast();
  // A key-down event; returns whether it was handled.
  Q_INVOKABLE bool handleKey(int key, bool autoRepeat);
  Q_INVOKABLE static QString formatDuration(double seconds);

  // Provider broadcast entry (the cloud link calls it through its listener).
  void onBroadcastMessage(const QString& title, const QString& message);

  // --- State -----------------------------------------------------------------------------------
  VideoController* controller() const { return m_controller; }
  QString currentTitle() const { return m_currentTitle; }
  QString currentUrl() const { return m_currentUrl; }
  MediaType currentType() const { return m_currentType; }
  bool isLive() const { return m_currentType == MediaType::live; }
  QString typeBadge() const;
  bool hasError() const { return m_hasError; }
  QString errorMessage() const { return m_errorMessage; }
  int retryCount() const { return m_retryCount; }
  bool isReconnecting() const { return m_isReconnecting; }
  double playbackSpeed() const { return m_playbackSpeed; }
  QStringList audioTracks() const { return m_audioTracks; }
  int selectedAudioTrack() const { return m_selectedAudioTrack; }
  QStringList subtitleTracks() const { return m_subtitleTracks; }
  int selectedSubtitleTrack() const { return m_selectedSubtitleTrack; }
  const std::optional<EpgProgram>& currentProgram() const { return m_currentProgram; }
  const std::optional<EpgProgram>& nextProgram() const { return m_nextProgram; }
  QVariantMap currentProgramMap() const;
  QVariantMap nextProgramMap() const;
  QString broadcastMessage() const { return m_broadcastMessage.value_or(QString()); }
  bool hasBroadcast() const { return m_broadcastMessage.has_value(); }

  bool osdVisible() const { return m_osdVisible; }
  AspectRatioMode aspectMode() const { return m_aspectMode; }
  QString aspectLabel() const;
  bool aspectFill() const { return m_aspectMode == AspectRatioMode::fill; }
  // The ratio the picture is shown at; none for fit and fill (and auto without a picture).
  std::optional<double> getAspectRatio() const;
  double aspectRatio() const { return getAspectRatio().value_or(0); }
  QString speedLabel() const;
  bool showChannelList() const { return m_showChannelList; }
  void setShowChannelList(bool show);
  bool sameCategoryOnly() const { return m_sameCategoryOnly; }
  void setSameCategoryOnly(bool only);
  LiveChannelModel* channelList() { return &m_channelList; }
  QString keypadBuffer() const { return m_keypad.buffer(); }
  bool keypadActive() const { return m_keypad.active(); }
  const std::optional<LiveChannel>& keypadCandidate() const { return m_keypad.candidate(); }
  QString keypadCandidateName() const { return m_keypad.candidateName(); }
  QString subtitleText() const { return m_subtitleText.value_or(QString()); }

  QString mediaTypeName() const { return toName(m_currentType); }
  void setMediaTypeName(const QString& name);
  QString categoryName() const { return m_categoryName; }

 Q_SIGNALS:
  void changed();
  void inputsChanged();
  void controllerChanged();
  void closeRequested();
  // A floating notice: text, icon name, colour name ("info" or "success"), width, duration.
  void noticeRequested(const QString& text, const QString& icon, const QString& tone, int width,
                       int durationMs);

 private:
  bool shown() const { return m_shown; }
  void disposeController();
  // Recovery after a failed attempt; the first step that applies starts the next attempt.
  void recover(const QString& url, bool allowFallback, bool allowBackup, const QString& error);
  std::optional<QString> backupAlternative(const QString& url) const;
  void scheduleReconnect();
  QCoro::Task<> resumeIfStored(QString url, quint64 attempt);
  void onPlayerUpdate();
  void writeProgress(int position, int duration);
  // A live channel that opened joins the recent channels.
  void recordRecentChannel(const QString& url);
  void detectMediaTracks();
  QCoro::Task<> loadLiveEpg();
  void refreshChannelList();
  void zapTo(const QString& title, const QString& url);

  // Dependencies
  video::VideoPlayerApi* m_backend;
  video::VideoOutput m_output;
  IptvService& m_iptv;
  StorageService& m_storage;
  SupabaseService* m_cloud;
  Timing m_timing;

  // Inputs
  QString m_title;
  QString m_streamUrl;
  QString m_artworkUrl;
  QString m_categoryId;
  QString m_categoryName;

  // Engine state
  bool m_shown = false;
  QPointer<VideoController> m_controller;
  quint64 m_attempt = 0;  // an attempt acts only while it is the newest
  QString m_currentTitle;
  QString m_currentUrl;
  MediaType m_currentType = MediaType::live;
  bool m_hasError = false;
  QString m_errorMessage;
  int m_retryCount = 0;
  bool m_isReconnecting = false;
  QTimer m_retryTimer;
  bool m_resumeDone = false;
  double m_playbackSpeed = 1.0;
  QStringList m_audioTracks;
  int m_selectedAudioTrack = 0;
  QStringList m_subtitleTracks;
  int m_selectedSubtitleTrack = -1;
  std::optional<EpgProgram> m_currentProgram;
  std::optional<EpgProgram> m_nextProgram;
  std::optional<QString> m_broadcastMessage;
  int m_lastProgressSecond = -1;

  // Display state
  bool m_osdVisible = true;
  QTimer m_osdTimer;
  AspectRatioMode m_aspectMode = AspectRatioMode::auto_;
  bool m_showChannelList = false;
  bool m_sameCategoryOnly = true;
  LiveChannelModel m_channelList;
  ChannelKeypad m_keypad;
  std::optional<QString> m_subtitleText;
};

}  // namespace orbit
