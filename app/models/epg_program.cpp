/*
 * Builds guide entries from Xtream JSON, decoding Base64 titles and descriptions and reading the
 * Unix timestamps leniently, then answers timing questions against a given now. Progress, airing,
 * past and duration all need the timestamps, while formattedTime uses the provider's clock texts
 * instead.
 */
#include "epg_program.h"

#include <cmath>

#include "utils/text_decoding.h"

namespace orbit {
namespace {

// Trims the key's text and parses a 64-bit integer; absent or unparsable text gives none rather
// than 0.
std::optional<qint64> integerOf(const Json& json, const char* key) {
  const auto text = jsonAsText(json, key);
  if (!text) return std::nullopt;
  bool ok = false;
  const qint64 value = text->trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

// "2025-03-03 20:30:00" -> "20:30"
QString clockText(QString value) {
  // Keeps what follows the last blank, then its first five characters; text without a blank is cut
  // the same way.
  const qsizetype blank = value.lastIndexOf(u' ');
  if (blank >= 0) value = value.mid(blank + 1);
  if (value.size() >= 5) value.truncate(5);
  return value;
}

}  // namespace

EpgProgram EpgProgram::fromXtream(const Json& json) {
  EpgProgram p;
  const QString title = decodeBase64Text(jsonAsText(json, "title").value_or(QString()));
  p.title = title.isEmpty() ? QStringLiteral("Sem título") : title;
  p.description = decodeBase64Text(jsonAsText(json, "description").value_or(QString()));
  p.start = jsonAsText(json, "start").value_or(QString());
  p.end = jsonAsText(json, "end").value_or(QString());
  p.startTimestamp = integerOf(json, "start_timestamp");
  p.stopTimestamp = integerOf(json, "stop_timestamp");
  return p;
}

double EpgProgram::progress(qint64 now) const {
  if (!startTimestamp || !stopTimestamp) return 0;
  const qint64 start = *startTimestamp, stop = *stopTimestamp;
  // A reversed or empty interval reads as not started, which also avoids dividing by zero.
  if (start >= stop || now <= start) return 0;
  if (now >= stop) return 1;
  return std::clamp(double(now - start) / double(stop - start), 0.0, 1.0);
}

bool EpgProgram::isAirNow(qint64 now) const {
  return startTimestamp && stopTimestamp && *startTimestamp <= now && now <= *stopTimestamp;
}

bool EpgProgram::isPast(qint64 now) const { return stopTimestamp && *stopTimestamp < now; }

int EpgProgram::durationMinutes() const {
  if (!startTimestamp || !stopTimestamp || *startTimestamp >= *stopTimestamp) return 60;
  // Example: 20:00 to 21:30 is 5400 seconds, which rounds to 90 minutes.
  return int(std::lround(double(*stopTimestamp - *startTimestamp) / 60.0));
}

std::optional<QDateTime> EpgProgram::startTimeDate() const {
  // Zero and negative stamps count as unknown.
  if (!startTimestamp || *startTimestamp <= 0) return std::nullopt;
  return QDateTime::fromSecsSinceEpoch(*startTimestamp);
}

QString EpgProgram::formattedTime() const {
  const QString from = clockText(start);
  const QString to = clockText(end);
  if (!from.isEmpty() && !to.isEmpty()) return from + QStringLiteral(" - ") + to;
  return from;
}

}  // namespace orbit
