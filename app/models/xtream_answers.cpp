/*
 * Turns Xtream Codes answers into catalogue lists and records. The three stream-list functions
 * share one shape: reserve pieces when the body is big, build an XtreamStreamContext once, then
 * let XtreamObject::forEachInArray hand each object element to the matching append mapper,
 * returning the list only when the whole walk succeeded. Series information, the short guide and
 * the category list arrive as already parsed Json. For the first two, elements of the wrong kind
 * are skipped rather than failing the answer.
 */
#include "xtream_answers.h"

#include "utils/large_pages.h"
#include "utils/url_helper.h"

namespace orbit {
namespace {

// A big answer fills a big list: its memory is made ready on another core meanwhile.
int readyPiecesFor(QByteArrayView body) {
  // 1 << 20 is 1,048,576 bytes: a body of at least that size asks for 3 pieces, a smaller one for
  // none.
  constexpr qsizetype kBigAnswer = qsizetype(1) << 20;
  return body.size() >= kBigAnswer ? 3 : 0;
}

// Parses the trimmed text as an int. An absent text, or one that is not a whole number ("12a",
// "3.5", "", or one beyond int range), gives fallback. For example, " 7 " gives 7.
int integerOr(const std::optional<QString>& text, int fallback) {
  bool ok = false;
  const int value = text ? text->trimmed().toInt(&ok) : 0;
  return ok ? value : fallback;
}

}  // namespace

std::optional<LiveChannelList> liveStreamsFromAnswer(QByteArrayView body, const XtreamAccount& account,
                                                        const QString& categoryName,
                                                        const QSet<QString>& favorites,
                                                        const CoverHosts& hosts, QString* error) {
  // Named so it lives until the function returns, spanning the whole walk below.
  const LargePieceReserve reserve(readyPiecesFor(body));
  LiveChannelList out;
  const auto context = XtreamStreamContext::forAccount(account, categoryName, hosts, &favorites);
  // Rows are appended in answer order. When the body is malformed or not an array, ok is false and
  // *error holds the parser's reason; any rows already appended are dropped with out.
  const bool ok = XtreamObject::forEachInArray(
      body, LiveChannel::kXtreamKeys, [&](const XtreamObject& o) { appendLiveChannel(out, o, context); },
      error);
  return ok ? std::optional(std::move(out)) : std::nullopt;
}

std::optional<VodMovieList> vodStreamsFromAnswer(QByteArrayView body, const XtreamAccount& account,
                                                    const QSet<QString>& favorites,
                                                    const CoverHosts& hosts, QString* error) {
  const LargePieceReserve reserve(readyPiecesFor(body));
  VodMovieList out;
  // Films keep no category name in the context, unlike live channels.
  const auto context = XtreamStreamContext::forAccount(account, QString(), hosts, &favorites);
  const bool ok = XtreamObject::forEachInArray(
      body, VodMovie::kXtreamKeys, [&](const XtreamObject& o) { appendVodMovie(out, o, context); },
      error);
  return ok ? std::optional(std::move(out)) : std::nullopt;
}

std::optional<SeriesItemList> seriesFromAnswer(QByteArrayView body, const QSet<QString>& favorites,
                                                  const CoverHosts& hosts, QString* error) {
  const LargePieceReserve reserve(readyPiecesFor(body));
  SeriesItemList out;
  // Series rows build no stream addresses, so the account is left empty; only the cover hosts and
  // favourites are used.
  const auto context = XtreamStreamContext::forAccount({}, QString(), hosts, &favorites);
  const bool ok = XtreamObject::forEachInArray(
      body, SeriesItem::kXtreamKeys, [&](const XtreamObject& o) { appendSeriesItem(out, o, context); },
      error);
  return ok ? std::optional(std::move(out)) : std::nullopt;
}

QList<SeriesEpisode> episodesFromSeriesInfo(const Json& answer, const XtreamAccount& account) {
  QList<SeriesEpisode> out;
  if (!answer.is_object()) return out;
  const auto episodes = answer.find("episodes");
  if (episodes == answer.end() || !episodes->is_object()) return out;
  for (auto season = episodes->begin(); season != episodes->end(); ++season) {
    if (!season->is_array()) continue;
    // Season keys are texts such as "2"; a key that is not a whole number counts as season 1.
    const int seasonNumber = integerOr(qstr(season.key()), 1);
    for (const Json& e : *season) {
      if (!e.is_object()) continue;
      const QString id = jsonAsText(e, "id").value_or(QString());
      // A missing or unreadable episode_num gives 1, which also numbers the default title below
      // ("Episódio 1").
      const int number = integerOr(jsonAsText(e, "episode_num"), 1);
      const auto infoIt = e.find("info");
      // A missing or non-object info becomes an empty object, so the lookups below find nothing
      // and take their defaults.
      const Json info = infoIt != e.end() && infoIt->is_object() ? *infoIt : Json::object();
      const int seconds = integerOr(jsonAsText(info, "duration_secs"), 0);
      SeriesEpisode episode;
      episode.season = seasonNumber;
      episode.title = jsonAsText(e, "title").value_or(QStringLiteral("Episódio %1").arg(number));
      episode.url = UrlHelper::buildStreamUrl(
          account.server, account.username, account.password, id, QStringLiteral("series"),
          jsonAsText(e, "container_extension").value_or(QStringLiteral("mp4")));
      episode.plot = jsonAsText(info, "plot").value_or(QString());
      // Whole minutes, rounded down: 2700 s gives 45, 90 s gives 1. A missing, zero or negative
      // duration gives 45.
      episode.durationMinutes = seconds < 1 ? 45 : seconds / 60;
      episode.image = jsonAsText(info, "movie_image").value_or(QString());
      out.append(std::move(episode));
    }
  }
  return out;
}

QList<EpgProgram> programsFromShortEpg(const Json& answer) {
  QList<EpgProgram> out;
  if (!answer.is_object()) return out;
  const auto listings = answer.find("epg_listings");
  if (listings == answer.end() || !listings->is_array()) return out;
  // Non-object entries are skipped; each object becomes one programme.
  for (const Json& entry : *listings)
    if (entry.is_object()) out.append(EpgProgram::fromXtream(entry));
  return out;
}

std::optional<QList<IptvCategory>> categoriesFromAnswer(const Json& answer) {
  if (!answer.is_array()) return std::nullopt;
  QList<IptvCategory> out;
  // Unlike the readers above, no element is skipped: each one becomes a category through
  // IptvCategory::fromJson.
  for (const Json& c : answer) out.append(IptvCategory::fromJson(c));
  return out;
}

}  // namespace orbit
