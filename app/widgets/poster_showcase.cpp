/*
 * Picks a built-in poster for a film or series by scanning that kind's table in order and turning
 * the first row that fits into the map QML reads. Rows are fixed aggregates whose unused trailing
 * entries are null, so describe() stops at the first missing line or span and fills a missing
 * stop. The photo address is the caller's base plus the row's path and a fixed size query.
 */
#include "poster_showcase.h"

#include <QStringList>

#include "services/app_settings.h"

namespace orbit {
namespace {

// One run of title text; members a row leaves out take the white, unscaled, upright defaults.
struct Span {
  const char16_t* text = nullptr;
  double scale = 1.0;
  const char* color = "#FFFFFF";
  bool italic = false;
};

struct Line {
  Span spans[3];
};

struct Stop {
  double position = 0;
  const char* color = nullptr;
};

enum class Match { IdOrNameEquals, IdOrNameContains };

// Unused trailing lines, spans and stops are left empty.
struct Row {
  const char16_t* id;
  const char16_t* name;
  Match match;
  Line lines[2];
  const char* position;
  const char* baseColor;
  Stop shade[3];
  const char* photoPath;
};

// The three-stop shade that several rows share.
#define ORBIT_DARKEN_BOTTOM {{0.35, "#00000000"}, {0.7, "#8C000000"}, {1.0, "#F2000000"}}

// Order matters within a table: firstMatch returns the first row that fits.
const Row kFilmRows[] = {
    {u"stormen_2026", u"stormen", Match::IdOrNameEquals, {{{{u"STORMEN"}}}}, "bottom", "#1B2838",
     ORBIT_DARKEN_BOTTOM, "/photo-1507676184212-d03ab07a01bf"},
    {u"fragmentada_2025", u"fragmentada", Match::IdOrNameEquals, {{{{u"FRAGMENTADA"}}}}, "center", "#8B0000",
     {{0.0, "#738B0000"}, {1.0, "#A6400000"}}, "/photo-1509198397868-475647b2a1e5"},
    {u"perdida_artico_2026", u"ártico", Match::IdOrNameContains, {{{{u"PERDIDA"}}}, {{{u"NO ÁRTICO"}}}}, "bottom",
     "#102A38", ORBIT_DARKEN_BOTTOM, "/photo-1483921020237-2ff51e8e4b22"},
    {u"one_piece_heroines", u"heroines", Match::IdOrNameContains,
     {{{{u"One piece", 1.0, "#9D174D", true}}}, {{{u"Heroines", 1.0, "#9D174D", true}}}}, "center", "#FCE7F3",
     {{0.0, "#66FCE7F3"}, {1.0, "#8CFBCFE8"}}, "/photo-1578632767115-351597cf2477"},
    {u"velvet_lounge", u"velvet", Match::IdOrNameContains, {{{{u"VELVET"}}}, {{{u"LOUNGE"}}}}, "bottom", "#4C0519",
     {{0.0, "#40BE123C"}, {0.55, "#994C0519"}, {1.0, "#F2000000"}}, "/photo-1518709268805-4e9042af9f23"},
    {u"taina_guardioes", u"tainá", Match::IdOrNameContains,
     {{{{u"TAINÁ"}}}, {{{u"Guardiões da Amazônia", 0.45}}}}, "bottom", "#064E3B", ORBIT_DARKEN_BOTTOM,
     "/photo-1534447677768-be436bb09401"},
};

const Row kSeriesRows[] = {
    {u"quem_ama_cuida_2026", u"quem ama cuida", Match::IdOrNameContains,
     {{{{u"QUEM "}, {u"AMA ", 1.35, "#FACC15"}, {u"CUIDA"}}}}, "bottom", "#3B101D", ORBIT_DARKEN_BOTTOM,
     "/photo-1517457373958-b7bdd4587205"},
    {u"por_voce_2026", u"por você", Match::IdOrNameContains, {{{{u"POR VOCÊ"}}}}, "top", "#EA580C",
     {{0.0, "#D9EA580C"}, {0.45, "#26000000"}, {1.0, "#E6000000"}}, "/photo-1534528741775-53994a69daeb"},
    {u"nobreza_do_amor_2026", u"nobreza", Match::IdOrNameContains, {{{{u"A NOBREZA"}}}, {{{u"DO AMOR"}}}}, "top",
     "#7F1D1D", {{0.0, "#D9000000"}, {0.5, "#1A000000"}, {1.0, "#D9000000"}}, "/photo-1531746020798-e6953c6e8e04"},
    {u"rainha_ester_2024", u"ester", Match::IdOrNameContains, {{{{u"A HISTÓRIA DA"}}}, {{{u"RAINHA ESTER"}}}},
     "bottom", "#1E293B", ORBIT_DARKEN_BOTTOM, "/photo-1544005313-94ddf0286df2"},
    {u"poliana_moca_2024", u"poliana", Match::IdOrNameContains, {{{{u"POLIANA"}}}, {{{u"MOÇA"}}}}, "bottom",
     "#831843", {{0.0, "#4DC084FC"}, {1.0, "#997E22CE"}}, "/photo-1517841905240-472988babdf9"},
    {u"chiquititas_2023", u"chiquititas", Match::IdOrNameContains, {{{{u"CHIQUITITAS"}}}}, "top", "#0284C7",
     {{0.0, "#6638BDF8"}, {1.0, "#800C4A6E"}}, "/photo-1485546246426-74dc88dec4d9"},
};

#undef ORBIT_DARKEN_BOTTOM

bool matches(const Row& row, const QString& id, const QString& name) {
  // An exact id wins whatever the row's mode; the name is lower-cased first, so "Perdida no
  // Ártico" becomes "perdida no ártico", which contains the trigger "ártico".
  if (id == QStringView(row.id)) return true;
  const QString lowered = name.toLower();
  // Equals rows need the whole lower-cased name, e.g. "stormen"; a name like "Stormen 2" fits that
  // row only through its id.
  return row.match == Match::IdOrNameEquals ? lowered == QStringView(row.name)
                                            : lowered.contains(QStringView(row.name));
}

QVariantMap describe(const Row& row, const QString& photoBase) {
  QVariantList lines;
  QStringList title;
  for (const Line& line : row.lines) {
    // A line whose first span is empty ends the list, so one-line rows yield a single line.
    if (!line.spans[0].text) break;
    QVariantList spans;
    QString text;
    for (const Span& span : line.spans) {
      if (!span.text) break;
      spans.append(QVariantMap{{QStringLiteral("text"), QString::fromUtf16(span.text)},
                               {QStringLiteral("scale"), span.scale},
                               {QStringLiteral("color"), QString::fromLatin1(span.color)},
                               {QStringLiteral("italic"), span.italic}});
      // The plain title joins a line's spans as written, so "QUEM ", "AMA " and "CUIDA" read "QUEM
      // AMA CUIDA".
      text += QString::fromUtf16(span.text);
    }
    lines.append(QVariant(spans));
    title << text;
  }
  // Always three stops: a two-stop overlay repeats its last one.
  QVariantList shade;
  for (const Stop& stop : row.shade) {
    // For FRAGMENTADA's two stops this gives positions 0.0, 1.0, 1.0, with the second colour
    // appearing twice.
    const Stop& used = stop.color ? stop : row.shade[1];
    shade.append(QVariantMap{{QStringLiteral("position"), used.position},
                             {QStringLiteral("color"), QString::fromLatin1(used.color)}});
  }
  // Lines are joined by a newline, so the two lines "PERDIDA" and "NO ÁRTICO" become one two-line
  // title.
  return {{QStringLiteral("title"), title.join(u'\n')},
          {QStringLiteral("lines"), lines},
          {QStringLiteral("position"), QString::fromLatin1(row.position)},
          {QStringLiteral("baseColor"), QString::fromLatin1(row.baseColor)},
          {QStringLiteral("shade"), shade},
          {QStringLiteral("photo"), photoBase + QString::fromLatin1(row.photoPath) + QStringLiteral("?w=600&q=85")}};
}

// N is the table length, deduced from the array reference so both tables share one scan.
template <std::size_t N>
QVariantMap firstMatch(const Row (&rows)[N], const QString& id, const QString& name, const QString& photoBase) {
  for (const Row& row : rows)
    if (matches(row, id, name)) return describe(row, photoBase);
  return {};
}

}  // namespace

QVariantMap PosterShowcase::forFilm(const QString& id, const QString& name, const QString& photoBase) {
  return firstMatch(kFilmRows, id, name, photoBase);
}

QVariantMap PosterShowcase::forSeries(const QString& id, const QString& name, const QString& photoBase) {
  return firstMatch(kSeriesRows, id, name, photoBase);
}

QVariantMap PosterShowcase::film(const QString& id, const QString& name) {
  return forFilm(id, name, AppSettings::instance().stockPhotoBaseUrl());
}

QVariantMap PosterShowcase::series(const QString& id, const QString& name) {
  return forSeries(id, name, AppSettings::instance().stockPhotoBaseUrl());
}

}  // namespace orbit
