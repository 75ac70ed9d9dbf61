// orbit_inspect: what the player makes of a provider file, as JSON lines.
//
//   orbit_inspect m3u FILE
//   orbit_inspect xtream live|vod|series|episodes|epg FILE [--server URL --username U --password P]
//
// The first line counts the items per kind and category; then one line per item with its fields.
#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <cstdio>
#include <iostream>

#include "models/xtream_answers.h"
#include "services/m3u_parser.h"

using namespace orbit;

namespace {

// Writes compact JSON, one object per line; non-ASCII text is kept, and invalid UTF-8 is replaced
// rather than throwing.
void printLine(const Json& line) { std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n'; }

std::string s(const QString& text) { return text.toStdString(); }
// An empty optional becomes JSON null rather than an empty string.
Json opt(const std::optional<QString>& text) { return text ? Json(s(*text)) : Json(nullptr); }

// Counts rows per category in first-seen order, which the order list keeps because QMap iterates
// sorted by key; categories B, A, B give [{B,2},{A,1}].
template <typename Item>
Json countsByCategory(const CatalogueList<Item>& items) {
  QMap<QString, int> counts;
  QStringList order;
  for (qsizetype row = 0; row < items.size(); ++row) {
    const QString category = items.categoryId(row);
    if (!counts.contains(category)) order << category;
    ++counts[category];
  }
  Json out = Json::array();
  for (const QString& id : order) out.push_back({{"category", s(id)}, {"count", counts[id]}});
  return out;
}

Json channel(const LiveChannel& c) {
  return {{"kind", "live"}, {"id", s(c.id)}, {"name", s(c.name)}, {"logo", s(c.logo)}, {"url", s(c.url)},
          {"categoryId", s(c.categoryId)}, {"categoryName", s(c.categoryName)}, {"number", opt(c.number)}};
}
Json movie(const VodMovie& m) {
  return {{"kind", "movie"}, {"streamId", s(m.streamId)}, {"name", s(m.name)}, {"poster", s(m.poster)},
          {"rating", m.rating}, {"year", s(m.year)}, {"url", s(m.url)}, {"categoryId", s(m.categoryId)},
          {"categoryName", s(m.categoryName)}};
}
Json series(const SeriesItem& x) {
  return {{"kind", "series"}, {"id", s(x.id)}, {"name", s(x.name)}, {"cover", s(x.cover)},
          {"backdrop", s(x.backdrop)}, {"rating", x.rating}, {"year", s(x.year)}, {"plot", s(x.plot)},
          {"genre", s(x.genre)}, {"categoryId", s(x.categoryId)}, {"categoryName", s(x.categoryName)}};
}

int usage() {
  std::fputs("usage: orbit_inspect m3u FILE\n"
             "       orbit_inspect xtream live|vod|series|episodes|epg FILE"
             " [--server URL --username U --password P]\n",
             stderr);
  return 2;
}

int fail(const QString& message) {
  std::fprintf(stderr, "orbit_inspect: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  XtreamAccount account{QStringLiteral("http://server"), QStringLiteral("user"), QStringLiteral("pass")};
  // Each option is taken out of the arguments wherever it appears, so the checks below see only
  // the mode words and the file; an option with no value after it stays in and makes the count
  // check fail.
  for (const auto& [flag, field] : {std::pair{"--server", &account.server}, std::pair{"--username", &account.username},
                                    std::pair{"--password", &account.password}}) {
    const qsizetype at = args.indexOf(QLatin1String(flag));
    if (at >= 0 && at + 1 < args.size()) {
      *field = args[at + 1];
      args.remove(at, 2);
    }
  }
  // m3u takes exactly the mode and the file; xtream takes the mode, the kind and the file, and the
  // file is always the last argument.
  const bool m3u = args.size() == 2 && args[0] == QLatin1String("m3u");
  const bool xtream = args.size() == 3 && args[0] == QLatin1String("xtream");
  if (!m3u && !xtream) return usage();

  QFile file(args.last());
  // An unreadable file exits with status 1, while wrong arguments exit with status 2.
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
  QByteArray bytes = file.readAll();
  const CoverHosts& hosts = CoverHosts::fromSettings();

  if (m3u) {
    // The whole file is fed in one call, and finish() then builds the catalogue.
    M3uParser parser({}, hosts);
    parser.feed(bytes);
    const M3uCatalogue c = parser.finish();
    printLine({{"kind", "summary"},
          {"live", c.liveChannels.size()}, {"movies", c.vodMovies.size()}, {"series", c.seriesList.size()},
          {"liveCategories", countsByCategory(c.liveChannels)},
          {"movieCategories", countsByCategory(c.vodMovies)},
          {"seriesCategories", countsByCategory(c.seriesList)}});
    for (const auto& x : c.liveChannels) printLine(channel(x));
    for (const auto& x : c.vodMovies) printLine(movie(x));
    for (const auto& x : c.seriesList) printLine(series(x));
    return 0;
  }

  const QString what = args[1];
  QString error;
  if (what == QLatin1String("live")) {
    const auto list = liveStreamsFromAnswer(bytes, account, QString(), {}, hosts, &error);
    // A null list means the answer could not be read; the parser fills in the error text, which is
    // printed before exiting with status 1.
    if (!list) return fail(error);
    printLine({{"kind", "summary"}, {"live", list->size()}, {"liveCategories", countsByCategory(*list)}});
    for (const auto& x : *list) printLine(channel(x));
  } else if (what == QLatin1String("vod")) {
    const auto list = vodStreamsFromAnswer(bytes, account, {}, hosts, &error);
    if (!list) return fail(error);
    printLine({{"kind", "summary"}, {"movies", list->size()}, {"movieCategories", countsByCategory(*list)}});
    for (const auto& x : *list) printLine(movie(x));
  } else if (what == QLatin1String("series")) {
    const auto list = seriesFromAnswer(bytes, {}, hosts, &error);
    if (!list) return fail(error);
    printLine({{"kind", "summary"}, {"series", list->size()}, {"seriesCategories", countsByCategory(*list)}});
    for (const auto& x : *list) printLine(series(x));
  } else if (what == QLatin1String("episodes")) {
    // Episodes and EPG have no failure path: the text goes through parseJsonOrDiscarded, and the
    // summary line is printed even when there are no items.
    const auto episodes = episodesFromSeriesInfo(parseJsonOrDiscarded(QString::fromUtf8(bytes)), account);
    printLine({{"kind", "summary"}, {"episodes", episodes.size()}});
    for (const auto& e : episodes)
      printLine({{"kind", "episode"}, {"season", e.season}, {"title", s(e.title)}, {"durationMinutes", e.durationMinutes},
            {"plot", s(e.plot)}, {"image", s(e.image)}, {"url", s(e.url)}});
  } else if (what == QLatin1String("epg")) {
    const auto programs = programsFromShortEpg(parseJsonOrDiscarded(QString::fromUtf8(bytes)));
    printLine({{"kind", "summary"}, {"programs", programs.size()}});
    for (const auto& p : programs)
      printLine({{"kind", "program"}, {"title", s(p.title)}, {"description", s(p.description)}, {"start", s(p.start)},
            {"end", s(p.end)}, {"time", s(p.formattedTime())},
            {"startTimestamp", p.startTimestamp ? Json(*p.startTimestamp) : Json(nullptr)},
            {"stopTimestamp", p.stopTimestamp ? Json(*p.stopTimestamp) : Json(nullptr)},
            {"durationMinutes", p.durationMinutes()}});
  } else {
    // An unknown kind prints the usage and exits with status 2.
    return usage();
  }
  return 0;
}
