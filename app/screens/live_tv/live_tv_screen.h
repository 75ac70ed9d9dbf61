// The live TV section's state: the categories with the favourite and recent collections, the
// channel list of the chosen one with its search, the selected channel and its guide, favourites,
// the numeric channel entry, the guide grid (live_tv_grid.cpp) and the play requests it hands to
// the shell. The category and channel shown last are remembered for the whole run.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "live_channel_filter.h"
#include "models/catalogue_items.h"
#include "models/epg_program.h"
#include "screens/live_tv/guide_timeline.h"
#include "widgets/channel_keypad.h"
#include "widgets/live_channel_model.h"

namespace orbit {

class IptvService;
class StorageService;

class LiveTvScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QQuickItem* promptContext MEMBER m_promptContext)
  Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY changed)
  Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
  Q_PROPERTY(int favoritesCount READ favoritesCount NOTIFY categoriesChanged)
  Q_PROPERTY(int recentCount READ recentCount NOTIFY categoriesChanged)
  Q_PROPERTY(orbit::LiveChannelModel* channels READ channels CONSTANT)
  Q_PROPERTY(QString selectedChannelId READ selectedChannelId NOTIFY changed)
  Q_PROPERTY(QVariantMap detail READ detail NOTIFY changed)
  Q_PROPERTY(QVariantList nextPrograms READ nextPrograms NOTIFY changed)
  Q_PROPERTY(bool isEpgLoading READ isEpgLoading NOTIFY changed)
  Q_PROPERTY(int epgCount READ epgCount NOTIFY changed)
  Q_PROPERTY(bool isGridMode READ isGridMode WRITE setGridMode NOTIFY changed)
  Q_PROPERTY(QStringList gridSlots READ gridSlots NOTIFY gridChanged)
  Q_PROPERTY(int gridNowX READ gridNowX NOTIFY gridChanged)
  Q_PROPERTY(QString keypadBuffer READ keypadBuffer NOTIFY changed)
  Q_PROPERTY(bool keypadActive READ keypadActive NOTIFY changed)
  Q_PROPERTY(QString keypadCandidateName READ keypadCandidateName NOTIFY changed)

 public:
  static inline const QString kFavorites = QStringLiteral("favorites");
  static inline const QString kRecent = QStringLiteral("recent");
  static inline const QString kInitialCategory = QStringLiteral("cat_eventos");
  static constexpr int kKeypadPauseMs = 1600;

  // The PIN prompt (message, title): true when the right PIN was entered.
  using PinPrompt = std::function<QCoro::Task<bool>(QString message, QString title)>;

  explicit LiveTvScreenState(QObject* parent = nullptr);
  LiveTvScreenState(IptvService& iptv, StorageService& storage, int keypadPauseMs, QObject* parent = nullptr);
  ~LiveTvScreenState() override;

  // What the section reopens on, for the whole run.
  static std::optional<QString>& rememberedCategoryId();
  static std::optional<LiveChannel>& rememberedChannel();

  // Screen start: the category and channel to show, and the channel's guide.
  Q_INVOKABLE void start();
  // Screen end: timers stop, late answers are dropped.
  Q_INVOKABLE void dispose();

  // --- Categories ------------------------------------------------------------------------------
  // A category entry of the wide layout (PIN first when locked), and a chip of the narrow one.
  Q_INVOKABLE void chooseCategory(const QString& id) { selectCategory(id); }
  Q_INVOKABLE void chooseMobileCategory(const QString& id) { selectMobileCategory(id); }
  QCoro::Task<> selectCategory(QString id);
  QCoro::Task<> selectMobileCategory(QString id);

  // --- Channels --------------------------------------------------------------------------------
  Q_INVOKABLE void selectChannelAt(int row);
  void selectChannel(const std::optional<LiveChannel>& channel);
  // A double click on a wide tile, a tap on a narrow row.
  Q_INVOKABLE void playChannelAt(int row);
  // The detail panel's "Assistir ao Vivo" and "Assistir do Início".
  Q_INVOKABLE void playSelectedLive();
  Q_INVOKABLE void playSelectedFromStart();
  Q_INVOKABLE void toggleFavoriteAt(int row);
  Q_INVOKABLE void toggleSelectedFavorite();
  QCoro::Task<> toggleFavorite(LiveChannel channel);
  Q_INVOKABLE void clearSearch() { setSearchQuery(QString()); }
  Q_INVOKABLE void back() { Q_EMIT backRequested(); }

  // --- Numeric entry and keys ------------------------------------------------------------------
  Q_INVOKABLE void onDigitPressed(int digit);
  Q_INVOKABLE void executeKeypadChannelJump();
  // A key-down event of the wide layout; returns whether it was handled.
  Q_INVOKABLE bool handleKey(int key, bool autoRepeat);

  // --- Guide grid (live_tv_grid.cpp) -----------------------------------------------------------
  // Recomputes the window and the now line.
  Q_INVOKABLE void refreshGrid();
  // The blocks of a listed channel's row: title, time, width, onAir, past, continuous.
  Q_INVOKABLE QVariantList timelineBlocks(int row) const;
  Q_INVOKABLE void tapTimelineBlock(int row, int block);
  QCoro::Task<> loadEpg(LiveChannel channel);

  // --- State -----------------------------------------------------------------------------------
  QString selectedCategoryId() const { return m_selectedCategoryId; }
  QString searchQuery() const { return m_searchQuery; }
  void setSearchQuery(const QString& query);
  QString title() const;
  QVariantList categories() const { return m_categories; }
  int favoritesCount() const;
  int recentCount() const;
  LiveChannelModel* channels() { return &m_channels; }
  const std::optional<LiveChannel>& selectedChannel() const { return m_selectedChannel; }
  QString selectedChannelId() const { return m_selectedChannel ? m_selectedChannel->id : QString(); }
  const QList<EpgProgram>& epgPrograms() const { return m_epgPrograms; }
  // The detail panel's texts for the selected channel (empty without one).
  QVariantMap detail() const;
  QVariantList nextPrograms() const;
  bool isEpgLoading() const { return m_isEpgLoading; }
  int epgCount() const { return int(m_epgPrograms.size()); }
  bool isGridMode() const { return m_isGridMode; }
  void setGridMode(bool grid);
  QStringList gridSlots() const { return m_gridSlots; }
  int gridNowX() const { return m_gridNowX; }
  QString keypadBuffer() const { return m_keypad.buffer(); }
  bool keypadActive() const { return m_keypad.active(); }
  QString keypadCandidateName() const { return m_keypad.candidateName(); }

  void setPinPrompt(PinPrompt prompt) { m_pinPrompt = std::move(prompt); }

 Q_SIGNALS:
  void changed();
  void categoriesChanged();
  void gridChanged();
  void backRequested();
  void playRequested(const QString& title, const QString& url, const QString& type, const QString& artworkUrl,
                     const QString& categoryId, const QString& categoryName);

 private:
  bool shown() const { return m_shown; }
  QList<IptvCategory> visibleCategories() const;
  std::optional<IptvCategory> categoryById(const QString& id) const;
  // The categories with their counts and locks, after the catalogue or the settings changed.
  void refreshCategories();
  // The channel list of the current choice, then the selection check.
  void rebuild();
  // Makes `id` the shown category, after the PIN when it is locked; false when refused.
  QCoro::Task<bool> choose(QString id, QString lockedMessage);
  std::optional<LiveChannel> firstOfCategory(const QString& id);
  void requestPlay(const guide::PlayRequest& request);
  void playLive(const LiveChannel& channel, const QString& categoryId, const QString& categoryName);

  IptvService& m_iptv;
  StorageService& m_storage;
  PinPrompt m_pinPrompt;
  QPointer<QQuickItem> m_promptContext;
  bool m_shown = false;

  QString m_selectedCategoryId = kInitialCategory;
  QString m_searchQuery;
  QVariantList m_categories;
  LiveChannelFilter m_filter;
  LiveChannelModel m_channels;
  std::optional<LiveChannel> m_selectedChannel;
  QList<EpgProgram> m_epgPrograms;
  bool m_isEpgLoading = false;
  bool m_isGridMode = false;
  QStringList m_gridSlots;
  int m_gridNowX = -1;
  ChannelKeypad m_keypad;
};

}  // namespace orbit
