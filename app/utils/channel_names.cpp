/*
 * Strips quality words and bracketed tags from a channel name, and picks a quality tag by plain
 * substring tests; each regular expression is static, so it is compiled once on first use.
 */
#include "channel_names.h"

#include <QRegularExpression>

namespace orbit::channelnames {

QString getCleanChannelName(const QString& name) {
  // \b counts ASCII word characters only (no Unicode properties), as the rule wants.
  static const QRegularExpression quality(QStringLiteral("\\b(FHD|HD|SD|4K|UHD|H265|HEVC)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression tags(QStringLiteral("\\[.*?\\]"));
  static const QRegularExpression spaces(QStringLiteral("\\s{2,}"));
  // Quality words go first, then bracketed tags, then runs of blanks collapse: "CANAL HD [BR]"
  // becomes "CANAL  [BR]", then "CANAL  ", then "CANAL" after trimming.
  QString clean = name;
  clean.remove(quality);
  clean.remove(tags);
  clean = clean.replace(spaces, QStringLiteral(" ")).trimmed();
  return clean.isEmpty() ? name : clean;
}

QString getQualityTag(const QString& name) {
  const QString upper = name.toUpper();
  // The order matters because "UHD" and "FHD" both contain "HD", so each must be tested before the
  // plain "HD" test.
  if (upper.contains(QLatin1String("4K")) || upper.contains(QLatin1String("UHD"))) return QStringLiteral("4K");
  if (upper.contains(QLatin1String("FHD"))) return QStringLiteral("FHD");
  if (upper.contains(QLatin1String("HD"))) return QStringLiteral("HD");
  if (upper.contains(QLatin1String("SD"))) return QStringLiteral("SD");
  return QStringLiteral("HD");
}

}  // namespace orbit::channelnames
