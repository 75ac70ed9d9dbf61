/*
 * Drives one library section for a LibraryKind and a LibrarySource. It picks the shown category,
 * asks for a PIN on locked ones, and turns selection, kids mode and search into the rows of
 * m_items. The selection is written back through the kind's remembered pointer so it outlives this
 * object. start picks a category, rebuilds and fetches it; selectCategory and showCollection
 * change it later. Every path ends in rebuild, which also runs on catalogue and storage signals
 * while the screen is shown, and finished fetches rebuild again.
 */
#include "library_screen.h"

#include "services/iptv_service.h"
#include "services/parental_control_service.h"
#include "services/storage_service.h"

namespace orbit {
namespace {

// These are the three pseudo-categories built from storage or list order rather than from a
// fetched category. kAll is not among them, so it is fetched, and in start it is restored only if
// a visible category has that id.
bool isCollection(const QString& id) {
  return id == LibraryScreenState::kContinue || id == LibraryScreenState::kFavorites || id == LibraryScreenState::kRecent;
}

}  // namespace

LibraryScreenState::LibraryScreenState(LibraryKind kind, std::unique_ptr<LibrarySource> source,
                                       StorageService& storage, QObject* parent)
    : QObject(parent),
      m_kind(std::move(kind)),
      m_source(std::move(source)),
      m_storage(storage),
      m_selectedCategoryId(m_kind.initialCategory),
      m_lastChosenItemId(m_kind.initialChosenId),
      m_items(m_source.get()) {
  // The prompt goes through a stored function that takes the message and title and passes
  // m_promptContext along.
  m_pinPrompt = [this](QString message, QString title) {
    return ParentalControlService::promptPin(m_promptContext, std::move(message), std::move(title));
  };
  // Signals that arrive while the screen is hidden are ignored.
  const auto refresh = [this] {
    if (m_shown) rebuild();
  };
  connect(&m_source->service(), &IptvService::catalogueChanged, this, refresh);
  for (auto signal : {&StorageService::favoritesChanged, &StorageService::historyChanged,
                      &StorageService::activeProfileChanged, &StorageService::parentalSettingsChanged})
    connect(&m_storage, signal, this, refresh);
}

LibraryScreenState::~LibraryScreenState() = default;

// Hidden categories are dropped. Locked ones stay visible, are flagged in categories(), and ask
// for the PIN when selected.
QList<IptvCategory> LibraryScreenState::visibleCategories() const {
  QList<IptvCategory> visible;
  for (const IptvCategory& category : m_source->categories())
    if (!ParentalControlService::shouldHideCategory(category.name)) visible << category;
  return visible;
}

QVariantList LibraryScreenState::categories() const {
  QVariantList list;
  for (const IptvCategory& category : visibleCategories())
    list << QVariantMap{{QStringLiteral("id"), category.id},
                        {QStringLiteral("name"), category.name},
                        {QStringLiteral("locked"), ParentalControlService::isCategoryLocked(category.name, category.id)}};
  return list;
}

void LibraryScreenState::start() {
  if (m_shown) return;
  m_shown = true;
  const QList<IptvCategory> visible = visibleCategories();
  // With no visible categories, rows are built for the initial selection, and nothing is fetched
  // or remembered.
  if (visible.isEmpty()) {
    rebuild();
    return;
  }
  const std::optional<QString>& remembered = *m_kind.remembered;
  const auto isVisible = [&](const QString& id) {
    return std::any_of(visible.begin(), visible.end(), [&](const IptvCategory& c) { return c.id == id; });
  };
  // A remembered collection is always restored, but a remembered category only if it is still
  // visible. Otherwise the first unlocked category wins whose id is the kind's initial one or
  // whose lowered name contains defaultWord. Failing that, the first unlocked category is chosen,
  // and then the first visible one even if locked. For example, visible [A locked, B, C named with
  // defaultWord] picks C.
  if (remembered && (isCollection(*remembered) || isVisible(*remembered))) {
    m_selectedCategoryId = *remembered;
  } else {
    const auto unlocked = [](const IptvCategory& c) { return !ParentalControlService::isCategoryLocked(c.name, c.id); };
    const auto byDefault = std::find_if(visible.begin(), visible.end(), [&](const IptvCategory& c) {
      return unlocked(c) && (c.id == m_kind.initialCategory || c.name.toLower().contains(m_kind.defaultWord));
    });
    const auto firstUnlocked = std::find_if(visible.begin(), visible.end(), unlocked);
    m_selectedCategoryId = byDefault != visible.end()       ? byDefault->id
                           : firstUnlocked != visible.end() ? firstUnlocked->id
                                                            : visible.first().id;
  }
  *m_kind.remembered = m_selectedCategoryId;
  // The choice is remembered first, and rows from what is already loaded show before the fetch
  // completes.
  rebuild();
  fetch(m_selectedCategoryId);
}

QCoro::Task<> LibraryScreenState::fetch(QString id) {
  QPointer<LibraryScreenState> self(this);
  auto fetching = m_source->fetch(id);
  co_await fetching;
  // The object may be destroyed or hidden while waiting, so only a live, shown state rebuilds.
  if (self && self->m_shown) rebuild();
}

QCoro::Task<> LibraryScreenState::selectCategory(QString id) {
  QPointer<LibraryScreenState> self(this);
  for (const IptvCategory& category : visibleCategories()) {
    // Only a locked category with this id prompts. A refused PIN, or destruction while waiting,
    // leaves the selection unchanged.
    if (category.id != id || !ParentalControlService::isCategoryLocked(category.name, category.id)) continue;
    auto prompt = m_pinPrompt(QStringLiteral("Digite a senha de 4 dígitos para acessar \"") + category.name +
                                  QStringLiteral("\":"),
                              QStringLiteral("Categoria Protegida"));
    const bool accepted = co_await prompt;
    if (!self || !accepted) co_return;
    // Once the PIN is accepted, the category is unlocked through the parental service before the
    // selection moves.
    ParentalControlService::unlockCategory(id);
  }
  m_selectedCategoryId = id;
  *m_kind.remembered = id;
  rebuild();
  // Collections come from loaded data and storage, so only real categories are fetched.
  if (!isCollection(id)) fetch(id);
}

void LibraryScreenState::showCollection(const QString& id, bool remember) {
  // This path does no PIN check and no fetch. remember decides whether the next start restores
  // this collection.
  m_selectedCategoryId = id;
  if (remember) *m_kind.remembered = id;
  rebuild();
}

void LibraryScreenState::setSearchQuery(const QString& query) {
  // An unchanged query skips the rebuild.
  if (query == m_searchQuery) return;
  m_searchQuery = query;
  rebuild();
}

QString LibraryScreenState::title() const {
  if (m_selectedCategoryId == kContinue) return QStringLiteral("Continue Assistindo");
  if (m_selectedCategoryId == kFavorites) return m_kind.favoritesTitle;
  if (m_selectedCategoryId == kRecent) return QStringLiteral("Recém adicionados");
  for (const IptvCategory& category : visibleCategories())
    if (category.id == m_selectedCategoryId) return category.name;
  // Unknown or hidden ids, and kAll unless a category has that id, fall back to the kind's title.
  return m_kind.fallbackTitle;
}

void LibraryScreenState::rebuild() {
  const LibrarySource& source = *m_source;
  std::vector<qsizetype> rows;
  if (m_selectedCategoryId == kContinue) {
    // Continue lists rows whose items appear in the watch history.
    rows = source.started(m_storage);
  } else if (m_selectedCategoryId == kFavorites) {
    const QStringList favorites = m_storage.getFavorites();
    const QSet<QString> ids(favorites.begin(), favorites.end());
    // A row is a favourite if the list marks it or if its id is in the stored set.
    for (qsizetype row = 0; row < source.size(); ++row)
      if (source.isFavorite(row) || ids.contains(source.text(row, LibraryField::Id))) rows.push_back(row);
  } else if (m_selectedCategoryId == kRecent) {
    // Recent lists every row, last row first.
    for (qsizetype row = source.size() - 1; row >= 0; --row) rows.push_back(row);
  } else {
    // kAll takes every row; any other id keeps rows whose category id matches exactly.
    const bool all = m_selectedCategoryId == kAll;
    for (qsizetype row = 0; row < source.size(); ++row)
      if (all || source.text(row, LibraryField::CategoryId) == m_selectedCategoryId) rows.push_back(row);
  }

  // Kids mode drops rows judged adult by name and category name before search runs, so search
  // never sees them.
  if (m_storage.isKidsMode()) {
    std::erase_if(rows, [&](qsizetype row) {
      return ParentalControlService::isAdultContent(source.text(row, LibraryField::Name),
                                                    source.text(row, LibraryField::CategoryName));
    });
  }

  // Blanks alone show the found count but filter nothing.
  if (!m_searchQuery.trimmed().isEmpty()) {
    // The query is lowered but not trimmed, so a leading blank must match too. Name, and genre if
    // the kind allows, are compared lowered; year is compared as is, so "20" finds "2021".
    const QString query = m_searchQuery.toLower();
    std::erase_if(rows, [&](qsizetype row) {
      return !(source.text(row, LibraryField::Name).toLower().contains(query) ||
               (m_kind.searchesGenre && source.text(row, LibraryField::Genre).toLower().contains(query)) ||
               source.text(row, LibraryField::Year).contains(query));
    });
  }
  // The model is reset before changed is emitted, so QML reading count or title sees the new rows.
  m_items.setRows(std::move(rows));
  Q_EMIT changed();
}

void LibraryScreenState::hoverItem(const QString& id, bool entered) {
  // Entering also records the item as the last chosen; leaving clears only the hover.
  if (entered) {
    m_hoveredItemId = id;
    m_lastChosenItemId = id;
  } else {
    m_hoveredItemId.reset();
  }
  Q_EMIT changed();
}

void LibraryScreenState::openItemAt(int row) {
  // The row is checked against the filtered model rows, then mapped to its source row before
  // anything is read.
  if (row < 0 || row >= m_items.rowCount()) return;
  const qsizetype sourceRow = m_items.sourceRow(row);
  m_lastChosenItemId = m_source->text(sourceRow, LibraryField::Id);
  Q_EMIT changed();
  // The id is kept as the last chosen item before the shell gets the record.
  Q_EMIT openRequested(m_source->record(sourceRow));
}

}  // namespace orbit
