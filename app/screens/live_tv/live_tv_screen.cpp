/*
 * Drives the live TV screen. On start it chooses the category and channel to show. It keeps the
 * listed rows in m_channels through LiveChannelFilter and loads the selected channel's guide. It
 * handles favourites, numeric channel entry and keys, and turns taps into playRequested signals.
 * Service signals are acted on only while shown, between start() and dispose(). The category and
 * channel choices go into function-local statics, so they survive the screen and are restored by
 * the next start(). The coroutines re-check the object through a QPointer after each await, since
 * it may be destroyed meanwhile.
 */
#include "live_tv_screen.h"

#include <qcoro/qcorofuture.h>

#include "services/iptv_service.h"
#include "services/parental_control_service.h"
#include "services/storage_service.h"
#include "utils/channel_names.h"

namespace orbit {
namespace {

using Column = CatalogueColumns<LiveChannel>;

bool isCollection(const QString& id) {
  // The two collection ids are not provider categories, so they have no lock and no per-category
  // fetch.
  return id == LiveTvScreenState::kFavorites || id == LiveTvScreenState::kRecent;
}

QSet<QString> toSet(const QStringList& ids) { return QSet<QString>(ids.begin(), ids.end()); }

}  // namespace

LiveTvScreenState::LiveTvScreenState(QObject* parent)
    : LiveTvScreenState(IptvService::instance(), StorageService::instance(), kKeypadPauseMs, parent) {}

LiveTvScreenState::LiveTvScreenState(IptvService& iptv, StorageService& storage, int keypadPauseMs,
                                     QObject* parent)
    : QObject(parent), m_iptv(iptv), m_storage(storage), m_keypad(keypadPauseMs) {
  // The default prompt asks ParentalControlService for the PIN, using m_promptContext as it stands
  // when the prompt opens.
  m_pinPrompt = [this](QString message, QString title) {
    return ParentalControlService::promptPin(m_promptContext, std::move(message), std::move(title));
  };
  // The keypad's pause after the last digit triggers the jump.
  connect(&m_keypad, &ChannelKeypad::paused, this, &LiveTvScreenState::executeKeypadChannelJump);
  // A new catalogue drops the filter's index before recounting categories and relisting. While the
  // screen is hidden, the change is ignored.
  connect(&m_iptv, &IptvService::catalogueChanged, this, [this] {
    if (!shown()) return;
    m_filter.invalidate();
    refreshCategories();
    rebuild();
  });
  // Favourite or recent changes alter the counts shown with the categories, and the rows when one
  // of those collections is listed.
  const auto collectionChanged = [this] {
    if (!shown()) return;
    Q_EMIT categoriesChanged();
    if (isCollection(m_selectedCategoryId)) rebuild();
  };
  connect(&m_storage, &StorageService::favoritesChanged, this, collectionChanged);
  connect(&m_storage, &StorageService::recentLiveChanged, this, collectionChanged);
  // Profile and parental changes can hide or lock categories and switch kids mode, so both the
  // categories and the rows are recomputed.
  const auto settingsChanged = [this] {
    if (!shown()) return;
    refreshCategories();
    rebuild();
  };
  connect(&m_storage, &StorageService::activeProfileChanged, this, settingsChanged);
  connect(&m_storage, &StorageService::parentalSettingsChanged, this, settingsChanged);
}

// Cancels a pending keypad entry if the screen is destroyed while shown.
LiveTvScreenState::~LiveTvScreenState() { dispose(); }

// Shared by every LiveTvScreenState, so the category survives leaving and reopening the screen.
std::optional<QString>& LiveTvScreenState::rememberedCategoryId() {
  static std::optional<QString> id;
  return id;
}

// Kept alongside the remembered category and restored by start() when it still fits the selection.
std::optional<LiveChannel>& LiveTvScreenState::rememberedChannel() {
  static std::optional<LiveChannel> channel;
  return channel;
}

// --- Start and end -----------------------------------------------------------------------------

void LiveTvScreenState::start() {
  // A second start() while shown does nothing.
  if (m_shown) return;
  m_shown = true;
  refreshCategories();
  const QList<IptvCategory> visible = visibleCategories();
  if (!visible.isEmpty()) {
    const std::optional<QString>& remembered = rememberedCategoryId();
    // A remembered choice wins when it is a collection or a category that is still visible.
    if (remembered && (isCollection(*remembered) || categoryById(*remembered))) {
      m_selectedCategoryId = *remembered;
    } else {
      const auto unlocked = [](const IptvCategory& c) { return !ParentalControlService::isCategoryLocked(c.name, c.id); };
      // Otherwise the built-in default is taken if it is unlocked, then the first unlocked
      // category, then the first visible one even if it is locked.
      const auto byDefault = std::find_if(visible.begin(), visible.end(), [&](const IptvCategory& c) {
        return unlocked(c) && (c.id == QLatin1String("196") || c.name.toLower().contains(QLatin1String("eventos")));
      });
      const auto firstUnlocked = std::find_if(visible.begin(), visible.end(), unlocked);
      m_selectedCategoryId = byDefault != visible.end()       ? byDefault->id
                             : firstUnlocked != visible.end() ? firstUnlocked->id
                                                              : visible.first().id;
    }
  }
  // Written even when no category is visible, which stores whatever the selection already holds.
  rememberedCategoryId() = m_selectedCategoryId;

  const std::optional<LiveChannel>& channel = rememberedChannel();
  // The remembered channel is kept only if it is in the selected category or a collection is
  // listed. Otherwise the category's first channel, or the catalogue's first, is selected and
  // remembered.
  if (channel && (channel->categoryId == m_selectedCategoryId || isCollection(m_selectedCategoryId))) {
    m_selectedChannel = channel;
    loadEpg(*channel);
  } else if (!m_iptv.liveChannels().isEmpty()) {
    m_selectedChannel = firstOfCategory(m_selectedCategoryId).value_or(m_iptv.liveChannels().first());
    rememberedChannel() = m_selectedChannel;
    loadEpg(*m_selectedChannel);
  }
  refreshGrid();
  // rebuild() still replaces the selection if the chosen channel is not among the listed rows.
  rebuild();
}

void LiveTvScreenState::dispose() {
  if (!m_shown) return;
  m_shown = false;
  // Cancelling the pending entry keeps its pause from jumping channels on a hidden screen.
  m_keypad.cancel();
}

// --- Categories --------------------------------------------------------------------------------

QList<IptvCategory> LiveTvScreenState::visibleCategories() const {
  QList<IptvCategory> visible;
  for (const IptvCategory& category : m_iptv.liveCategories())
    if (!ParentalControlService::shouldHideCategory(category.name)) visible << category;
  return visible;
}

// Only visible categories are searched, so a hidden id counts as unknown.
std::optional<IptvCategory> LiveTvScreenState::categoryById(const QString& id) const {
  for (const IptvCategory& category : visibleCategories())
    if (category.id == id) return category;
  return std::nullopt;
}

void LiveTvScreenState::refreshCategories() {
  m_categories.clear();
  for (const IptvCategory& category : visibleCategories()) {
    m_categories << QVariantMap{{QStringLiteral("id"), category.id},
                                {QStringLiteral("name"), category.name},
                                {QStringLiteral("count"),
                                 int(m_filter.categoryRows(m_iptv.liveChannels(), category.id).size())},
                                {QStringLiteral("locked"),
                                 ParentalControlService::isCategoryLocked(category.name, category.id)}};
  }
  Q_EMIT categoriesChanged();
}

int LiveTvScreenState::favoritesCount() const { return int(m_storage.getFavorites().size()); }

int LiveTvScreenState::recentCount() const { return int(m_storage.getRecentLiveChannels().size()); }

QString LiveTvScreenState::title() const {
  if (m_selectedCategoryId == kRecent) return QStringLiteral("Canais Recentes");
  if (m_selectedCategoryId == kFavorites) return QStringLiteral("Canais Favoritos");
  const QList<IptvCategory> visible = visibleCategories();
  for (const IptvCategory& category : visible)
    if (category.id == m_selectedCategoryId) return category.name;
  // An unknown selection shows the first visible category's name.
  return visible.isEmpty() ? QStringLiteral("Canais ao Vivo") : visible.first().name;
}

std::optional<LiveChannel> LiveTvScreenState::firstOfCategory(const QString& id) {
  const std::vector<qsizetype>& rows = m_filter.categoryRows(m_iptv.liveChannels(), id);
  if (rows.empty()) return std::nullopt;
  return m_iptv.liveChannels().at(rows.front());
}

// A locked category first asks for the PIN, with lockedMessage followed by the quoted name. A
// refused PIN or destruction while waiting returns false and leaves the selection as it was.
// Collections and unknown ids are selected without a prompt. An accepted PIN unlocks the category
// and refreshes the locked flags.
QCoro::Task<bool> LiveTvScreenState::choose(QString id, QString lockedMessage) {
  const std::optional<IptvCategory> category = categoryById(id);
  if (category && ParentalControlService::isCategoryLocked(category->name, category->id)) {
    QPointer<LiveTvScreenState> self(this);
    auto prompt = m_pinPrompt(lockedMessage + u'"' + category->name + QStringLiteral("\":"),
                              QStringLiteral("Categoria Protegida"));
    const bool accepted = co_await prompt;
    if (!self || !accepted) co_return false;
    ParentalControlService::unlockCategory(category->id);
    refreshCategories();
  }
  m_selectedCategoryId = id;
  rememberedCategoryId() = id;
  co_return true;
}

QCoro::Task<> LiveTvScreenState::selectCategory(QString id) {
  QPointer<LiveTvScreenState> self(this);
  auto choosing = choose(id, QStringLiteral("Digite a senha de 4 dígitos para acessar "));
  const bool chosen = co_await choosing;
  if (!self || !chosen) co_return;
  // A collection clears the selection, and rebuild() then selects its first listed row.
  selectChannel(isCollection(id) ? std::nullopt : firstOfCategory(id));
  rebuild();
  // Without an account to ask, the fetch would only filter what is already listed.
  if (isCollection(id) || !m_iptv.fetchesPerCategory()) co_return;
  auto fetching = m_iptv.fetchLiveForCategory(id);
  const LiveChannelList fetched = co_await fetching;
  // A selection is still empty only when nothing was listed before the fetch, and then the first
  // fetched channel is selected.
  if (!self || !self->shown() || fetched.isEmpty() || m_selectedChannel) co_return;
  selectChannel(fetched.first());
}

// Same choice and fetch as selectCategory, but the channel is left to rebuild(), which runs again
// after the fetch.
QCoro::Task<> LiveTvScreenState::selectMobileCategory(QString id) {
  QPointer<LiveTvScreenState> self(this);
  auto choosing = choose(id, QStringLiteral("Digite o PIN para desbloquear "));
  const bool chosen = co_await choosing;
  if (!self || !chosen) co_return;
  rebuild();
  if (isCollection(id) || !m_iptv.fetchesPerCategory()) co_return;
  auto fetching = m_iptv.fetchLiveForCategory(id);
  co_await fetching;
  if (self && self->shown()) rebuild();
}

// --- Channel list ------------------------------------------------------------------------------

void LiveTvScreenState::setSearchQuery(const QString& query) {
  // Each change rebuilds, and the filter narrows the previous result when the text only grew.
  if (query == m_searchQuery) return;
  m_searchQuery = query;
  rebuild();
}

void LiveTvScreenState::rebuild() {
  // Ids are filled only for the two collections, so a category's Collection compares equal across
  // rebuilds and the filter keeps its base.
  LiveChannelFilter::Collection collection{m_selectedCategoryId, {}, m_storage.isKidsMode()};
  if (m_selectedCategoryId == kFavorites) collection.ids = toSet(m_storage.getFavorites());
  if (m_selectedCategoryId == kRecent) collection.ids = toSet(m_storage.getRecentLiveChannels());
  const LiveChannelList& all = m_iptv.liveChannels();
  m_channels.setRows(&all, m_filter.rows(all, collection, m_searchQuery));

  // Selection check: a listed channel is always selected.
  if (m_channels.rowCount() > 0 && (!m_selectedChannel || m_channels.rowOf(m_selectedChannel->id) < 0)) {
    // For example, searching away the selected channel selects the first remaining row and loads
    // its guide.
    m_selectedChannel = m_channels.channelAt(0);
    loadEpg(*m_selectedChannel);
  }
  // In grid mode, the window and now line move on with the clock at each rebuild.
  if (m_isGridMode) refreshGrid();
  Q_EMIT changed();
}

void LiveTvScreenState::selectChannelAt(int row) {
  if (row < 0 || row >= m_channels.rowCount()) return;
  selectChannel(m_channels.channelAt(row));
}

void LiveTvScreenState::selectChannel(const std::optional<LiveChannel>& channel) {
  // Remembered even as nullopt, so the next start() falls back to the category's first channel.
  rememberedChannel() = channel;
  if (!channel) {
    m_selectedChannel.reset();
    m_epgPrograms.clear();
    m_isEpgLoading = false;
    Q_EMIT changed();
    return;
  }
  // Reselecting the same channel does nothing once its guide is loaded; with an empty guide, it
  // loads again.
  if (m_selectedChannel && m_selectedChannel->id == channel->id && !m_epgPrograms.isEmpty()) return;
  m_selectedChannel = channel;
  Q_EMIT changed();
  loadEpg(*channel);
}

QCoro::Task<> LiveTvScreenState::loadEpg(LiveChannel channel) {
  // The loading flag is raised before the request so the view can show progress.
  m_isEpgLoading = true;
  Q_EMIT changed();
  QPointer<LiveTvScreenState> self(this);
  auto request = m_iptv.getChannelEpg(channel.streamId);
  QList<EpgProgram> programs = co_await request;
  // Answers for a channel no longer selected stay in the service's guide cache only.
  if (!self || !self->shown() || !m_selectedChannel || m_selectedChannel->id != channel.id) co_return;
  m_epgPrograms = std::move(programs);
  m_isEpgLoading = false;
  Q_EMIT changed();
  // Grid blocks read the service's guide cache, so the grid is redrawn when a load ends.
  if (m_isGridMode) Q_EMIT gridChanged();
}

// --- Favourites --------------------------------------------------------------------------------

void LiveTvScreenState::toggleFavoriteAt(int row) {
  if (row >= 0 && row < m_channels.rowCount()) toggleFavorite(m_channels.channelAt(row));
}

void LiveTvScreenState::toggleSelectedFavorite() {
  if (m_selectedChannel) toggleFavorite(*m_selectedChannel);
}

QCoro::Task<> LiveTvScreenState::toggleFavorite(LiveChannel channel) {
  QPointer<LiveTvScreenState> self(this);
  auto toggling = m_iptv.toggleFavorite(channel.id);
  const bool favorite = co_await toggling;
  if (!self) co_return;
  // The new state from the service is copied into the selected and remembered channels when they
  // are the toggled one.
  if (m_selectedChannel && m_selectedChannel->id == channel.id) m_selectedChannel->isFavorite = favorite;
  if (rememberedChannel() && rememberedChannel()->id == channel.id) rememberedChannel()->isFavorite = favorite;
  m_channels.refreshFavorites();
  Q_EMIT changed();
}

// --- Playing -----------------------------------------------------------------------------------

void LiveTvScreenState::requestPlay(const guide::PlayRequest& request) {
  // The media type goes out as its name.
  Q_EMIT playRequested(request.title, request.url, toName(request.type), request.artworkUrl, request.categoryId,
                       request.categoryName);
}

void LiveTvScreenState::playLive(const LiveChannel& channel, const QString& categoryId, const QString& categoryName) {
  requestPlay({channel.name, channel.url, MediaType::live, channel.logo, categoryId, categoryName});
}

void LiveTvScreenState::playChannelAt(int row) {
  // A row tap passes the listed selection as the category and the screen title as its name, for
  // example "Canais Favoritos" when favourites are listed.
  if (row >= 0 && row < m_channels.rowCount()) playLive(m_channels.channelAt(row), m_selectedCategoryId, title());
}

void LiveTvScreenState::playSelectedLive() {
  if (!m_selectedChannel) return;
  const QString category = m_selectedChannel->categoryName;
  // An empty category name becomes "Ao Vivo".
  playLive(*m_selectedChannel, m_selectedCategoryId, category.isEmpty() ? QStringLiteral("Ao Vivo") : category);
}

void LiveTvScreenState::playSelectedFromStart() {
  // Needs a first guide entry with a start time. It replays from that start, or plays live when no
  // catch-up address can be built.
  if (!m_selectedChannel || m_epgPrograms.isEmpty() || !m_epgPrograms.first().startTimestamp) return;
  requestPlay(guide::replayRequest(m_iptv.activePlaylist(), *m_selectedChannel, m_epgPrograms.first(),
                                   m_selectedCategoryId));
}

// --- Numeric entry and keys --------------------------------------------------------------------

void LiveTvScreenState::onDigitPressed(int digit) {
  // The keypad gets the whole catalogue, not just the listed rows, so a number can reach any
  // channel.
  m_keypad.press(digit, m_iptv.liveChannels());
  Q_EMIT changed();
}

void LiveTvScreenState::executeKeypadChannelJump() {
  const std::optional<LiveChannel> candidate = m_keypad.take();
  // When take() yields no channel, only the view is refreshed.
  if (!candidate) {
    Q_EMIT changed();
    return;
  }
  // A jump bypasses the listed category: the channel plays under its own category, and
  // rememberedChannel is left unchanged.
  m_selectedChannel = candidate;
  Q_EMIT changed();
  loadEpg(*candidate);
  playLive(*candidate, candidate->categoryId, candidate->categoryName);
}

bool LiveTvScreenState::handleKey(int key, bool autoRepeat) {
  // Auto-repeated keys are left unhandled, so holding a digit does not enter it again.
  if (autoRepeat) return false;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    onDigitPressed(key - Qt::Key_0);
    return true;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is consumed only while an entry is pending, and it jumps at once instead of waiting
      // for the pause.
      if (!m_keypad.active()) return false;
      executeKeypadChannelJump();
      return true;
    case Qt::Key_Back: back(); return true;
    default: return false;
  }
}

// --- Detail panel ------------------------------------------------------------------------------

QVariantMap LiveTvScreenState::detail() const {
  if (!m_selectedChannel) return {};
  const LiveChannel& channel = *m_selectedChannel;
  // The first guide entry is treated as the programme on air now.
  const std::optional<EpgProgram> now =
      m_epgPrograms.isEmpty() ? std::nullopt : std::optional<EpgProgram>(m_epgPrograms.first());
  QVariantMap map{{QStringLiteral("name"), channel.name},
                  {QStringLiteral("logo"), channel.logo},
                  {QStringLiteral("number"), channel.number.value_or(QString())},
                  {QStringLiteral("isFavorite"), channel.isFavorite},
                  {QStringLiteral("qualityTag"), channelnames::getQualityTag(channel.name)}};
  map[QStringLiteral("subtitle")] =
      channel.name + QStringLiteral(" • ") +
      (channel.categoryName.isEmpty() ? QStringLiteral("Ao Vivo") : channel.categoryName);
  map[QStringLiteral("title")] = now && !now->title.isEmpty() ? now->title : channelnames::getCleanChannelName(channel.name);
  // The programme's poster comes first, then the channel logo only when it starts with "http",
  // else an empty poster.
  map[QStringLiteral("posterUrl")] = now && now->posterUrl                        ? *now->posterUrl
                                     : channel.logo.startsWith(QLatin1String("http")) ? channel.logo
                                                                                    : QString();
  map[QStringLiteral("backdropUrl")] = now ? now->backdropUrl.value_or(QString()) : QString();
  const double rating = now ? now->rating.value_or(0) : 0;
  // For example, 7.4 gives "7.4 TMDB", while a missing or zero rating gives empty text.
  map[QStringLiteral("rating")] = rating > 0 ? QString::number(rating, 'f', 1) + QStringLiteral(" TMDB") : QString();
  const QString time = now ? now->formattedTime() : QString();
  map[QStringLiteral("nowTime")] = time.isEmpty() ? QString() : time + QStringLiteral(" • AGORA");
  map[QStringLiteral("progress")] = now ? now->progress() : 0.0;
  // For example, progress 0.376 gives "37%", since the cast truncates.
  map[QStringLiteral("percent")] = now ? QString::number(int(now->progress() * 100)) + u'%' : QString();
  map[QStringLiteral("canReplay")] = now && now->startTimestamp.has_value();
  // Falls back from the overview to the description, then to a fixed text.
  map[QStringLiteral("synopsis")] =
      now && !now->overview.value_or(QString()).isEmpty() ? *now->overview
      : now && !now->description.isEmpty()                ? now->description
          : QStringLiteral("Acompanhe a programação oficial do canal ao vivo em alta definição com áudio surround.");
  return map;
}

QVariantList LiveTvScreenState::nextPrograms() const {
  QVariantList next;
  // Starts at 1 because entry 0 is the one detail() shows as now.
  for (qsizetype i = 1; i < m_epgPrograms.size(); ++i) {
    const EpgProgram& program = m_epgPrograms[i];
    next << QVariantMap{{QStringLiteral("time"), program.formattedTime()},
                        {QStringLiteral("title"), program.title},
                        {QStringLiteral("description"), program.description}};
  }
  return next;
}

}  // namespace orbit
