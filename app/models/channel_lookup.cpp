/*
 * Turns a number typed on the remote into a channel row, trying the stored number, then the
 * position in the list, then a numeric name prefix.
 */
#include "channel_lookup.h"

namespace orbit {

std::optional<qsizetype> findChannelByNumber(const LiveChannelList& channels, int number) {
  using Column = CatalogueColumns<LiveChannel>;
  const QByteArray plain = QByteArray::number(number);
  const QByteArray hashed = '#' + plain;
  for (qsizetype row = 0; row < channels.size(); ++row) {
    const QByteArrayView value = channels.bytes(row, Column::Number);
    if (value == QByteArrayView(hashed) || value == QByteArrayView(plain)) return row;
  }
  // Position fallback: 5 gives row 4; zero, negatives or numbers past the end go on to the name
  // rule.
  if (number >= 1 && number <= channels.size()) return number - 1;
  const QString prefix = QString::number(number) + u' ';
  for (qsizetype row = 0; row < channels.size(); ++row)
    if (channels.text(row, Column::Name).trimmed().startsWith(prefix)) return row;
  return std::nullopt;
}

}  // namespace orbit
