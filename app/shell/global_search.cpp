/*
 * Filters the loaded live channels and films by a case-insensitive name substring. Items in locked
 * categories are dropped, and so are adult items in kids mode, with each list stopping at
 * kMaxPerList hits. GlobalSearchDialogState keeps the query and reruns the search when the query
 * is set or IptvService reports a new catalogue. It exposes the hits as QVariantMaps for QML.
 */
#include "global_search.h"

#include "services/iptv_service.h"
#include "services/parental_control_service.h"
#include "services/storage_service.h"

namespace orbit {
namespace {

using Parental = ParentalControlService;

bool passes(const QString& name, const QString& categoryName, const QString& query, bool kidsMode) {
  // In kids mode, both the category name and the item's own name are checked for adult content.
  // The lock check below applies in every mode.
  if (kidsMode && (Parental::isAdultCategory(categoryName) || Parental::isAdultCategory(name))) return false;
  if (Parental::isCategoryLocked(categoryName)) return false;
  // Both sides are lower-cased, so "glo" matches "Globo HD".
  return name.toLower().contains(query.toLower());
}

QVariantList toVariants(const QList<SearchHit>& hits) {
  QVariantList list;
  for (const SearchHit& hit : hits)
    list << QVariantMap{{QStringLiteral("name"), hit.name}, {QStringLiteral("detail"), hit.detail},
                        {QStringLiteral("url"), hit.url},   {QStringLiteral("type"), hit.type},
                        {QStringLiteral("artworkUrl"), hit.artworkUrl}};
  return list;
}

}  // namespace

SearchResults searchCatalogue(const LiveChannelList& channels, const VodMovieList& films, const QString& query,
                              bool kidsMode) {
  SearchResults results;
  if (query.isEmpty()) return results;
  constexpr int kMax = GlobalSearchDialogState::kMaxPerList;
  using LC = CatalogueColumns<LiveChannel>;
  // The loop ends as soon as six hits are collected, so later rows are not scanned.
  for (qsizetype row = 0; row < channels.size() && results.channels.size() < kMax; ++row) {
    const QString name = channels.text(row, LC::Name);
    const QString category = channels.text(row, LC::CategoryName);
    if (!passes(name, category, query, kidsMode)) continue;
    // A channel's detail is its category name, and its artwork is the channel logo.
    results.channels << SearchHit{name, category, channels.text(row, LC::Url), QStringLiteral("live"),
                                  channels.text(row, LC::Logo)};
  }
  using VC = CatalogueColumns<VodMovie>;
  for (qsizetype row = 0; row < films.size() && results.films.size() < kMax; ++row) {
    const QString name = films.text(row, VC::Name);
    if (!passes(name, films.text(row, VC::CategoryName), query, kidsMode)) continue;
    // A film's detail joins year and genre, e.g. "2010 • Drama". Empty fields still leave the " •
    // " separator.
    results.films << SearchHit{name, films.text(row, VC::Year) + QStringLiteral(" • ") + films.text(row, VC::Genre),
                               films.text(row, VC::Url), QStringLiteral("movie"), films.text(row, VC::Poster)};
  }
  return results;
}

GlobalSearchDialogState::GlobalSearchDialogState(QObject* parent)
    : GlobalSearchDialogState(IptvService::instance(), StorageService::instance(), parent) {}

GlobalSearchDialogState::GlobalSearchDialogState(IptvService& iptv, StorageService& storage, QObject* parent)
    : QObject(parent), m_iptv(iptv), m_storage(storage) {
  // Reruns with the stored query, so an open dialog follows a catalogue reload.
  connect(&m_iptv, &IptvService::catalogueChanged, this, &GlobalSearchDialogState::refresh);
}

void GlobalSearchDialogState::setQuery(const QString& query) {
  m_query = query;
  refresh();
}

void GlobalSearchDialogState::refresh() {
  const SearchResults results =
      searchCatalogue(m_iptv.liveChannels(), m_iptv.vodMovies(), m_query, m_storage.isKidsMode());
  m_channels = toVariants(results.channels);
  m_films = toVariants(results.films);
  Q_EMIT changed();
}

}  // namespace orbit
