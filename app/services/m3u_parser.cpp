#include "m3u_parser.h"

#include <QStringDecoder>

#include "utils/text_decoding.h"

namespace orbit {
namespace {

// PCRE's \s without Unicode properties.
bool isSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

bool endsLogoRun(QChar c) {
  return c == u'"' || c == u'\'' || c == u',' || c == u'>' || isSpace(c);
}

const QString kGeneral = QStringLiteral("Geral");

}  // namespace

M3uParser::M3uParser(QSet<QString> favorites, CoverHosts hosts, QByteArray declaredCharset)
    : m_favorites(std::move(favorites)), m_hosts(std::move(hosts)), m_charset(std::move(declaredCharset)) {}

void M3uParser::feed(QByteArrayView bytes) {
  qsizetype lineStart = 0;
  if (m_afterCarriageReturn && !bytes.isEmpty() && bytes[0] == '\n') lineStart = 1;
  m_afterCarriageReturn = false;
  for (qsizetype i = lineStart; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\n' && c != '\r') continue;
    const QByteArrayView piece = bytes.sliced(lineStart, i - lineStart);
    if (m_partial.isEmpty()) {
      processLine(piece);
    } else {
      m_partial.append(piece);
      processLine(m_partial);
      m_partial.clear();
    }
    if (c == '\r') {
      if (i + 1 < bytes.size()) {
        if (bytes[i + 1] == '\n') ++i;
      } else {
        m_afterCarriageReturn = true;
      }
    }
    lineStart = i + 1;
  }
  m_partial.append(bytes.sliced(std::min(lineStart, bytes.size())));
}

M3uCatalogue M3uParser::finish() {
  if (!m_partial.isEmpty()) processLine(m_partial);
  m_partial.clear();
  return std::move(m_out);
}

QString M3uParser::decode(QByteArrayView bytes) const {
  if (!m_charset.isEmpty()) {
    QStringDecoder decoder(m_charset.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return decodeUtf8OrLatin1(bytes);
}

void M3uParser::processLine(QByteArrayView bytes) {
  bytes = bytes.trimmed();
  if (bytes.isEmpty()) return;
  if (bytes.startsWith("#EXTINF:")) {
    readExtinf(decode(bytes));
  } else if (bytes[0] != '#') {
    addEntry(decode(bytes));
  }
}

QString M3uParser::extinfLogo(const QString& line) {
  // (?:tvg-logo|logo)\s*=\s*["']?([^"'\s,>]+)["']?, first match, any letter case.
  for (qsizetype at = line.indexOf(QLatin1String("logo"), 0, Qt::CaseInsensitive); at >= 0;
       at = line.indexOf(QLatin1String("logo"), at + 1, Qt::CaseInsensitive)) {
    qsizetype i = at + 4;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] != u'=') continue;
    ++i;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i < line.size() && (line[i] == u'"' || line[i] == u'\'')) ++i;
    qsizetype end = i;
    while (end < line.size() && !endsLogoRun(line[end])) ++end;
    if (end > i) return line.mid(i, end - i);
  }
  const QLatin1String marker("tvg-logo=\"");
  const qsizetype open = line.indexOf(marker);
  if (open >= 0) {
    const qsizetype from = open + marker.size();
    const qsizetype close = line.indexOf(u'"', from);
    if (close >= 0) return line.mid(from, close - from);
  }
  return QString();
}

void M3uParser::readExtinf(const QString& line) {
  const qsizetype comma = line.lastIndexOf(u',');
  m_pendingName = comma >= 0 ? line.mid(comma + 1).trimmed() : QStringLiteral("Canal");
  m_pendingLogo = ChannelCoverFilter::filter(extinfLogo(line), QString(), m_hosts);

  const QLatin1String marker("group-title=\"");
  const qsizetype open = line.indexOf(marker);
  if (open < 0) {
    m_group = kGeneral;
  } else {
    const qsizetype from = open + marker.size();
    const qsizetype close = line.indexOf(u'"', from);
    if (close < 0) return;  // unterminated: the previous group stays
    QString group = line.mid(from, close - from);
    if (group == m_group) return;
    m_group = std::move(group);
  }
  m_groupLower = m_group.toLower();
}

const QString& M3uParser::category(Kind& kind) {
  auto it = kind.index.constFind(m_group);
  if (it == kind.index.cend()) {
    it = kind.index.insert(m_group, kind.categories->size());
    kind.categories->append(IptvCategory{m_group, m_group});
  }
  return (*kind.categories)[*it].id;
}

void M3uParser::addEntry(const QString& address) {
  const QString name = m_pendingName.value_or(QStringLiteral("Item"));
  const QString logo = std::exchange(m_pendingLogo, QString());
  m_pendingName.reset();

  const bool series = address.contains(QLatin1String("/series/"), Qt::CaseInsensitive) ||
                      m_groupLower.contains(QStringLiteral("série")) ||
                      m_groupLower.contains(QLatin1String("serie")) ||
                      m_groupLower.contains(QLatin1String("novela"));
  const bool film = !series && (address.contains(QLatin1String("/movie/"), Qt::CaseInsensitive) ||
                                address.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive) ||
                                address.endsWith(QLatin1String(".mkv"), Qt::CaseInsensitive) ||
                                m_groupLower.contains(QLatin1String("filme")) ||
                                m_groupLower.contains(QLatin1String("movie")) ||
                                m_groupLower.contains(QLatin1String("vod")));
  if (series) {
    const QString& group = category(m_series);
    SeriesItem s;
    s.id = QStringLiteral("s_") + QString::number(++m_series.count);
    s.seriesId = s.id;
    s.name = name;
    s.cover = logo;
    s.backdrop = logo;
    s.categoryId = group;
    s.categoryName = group;
    s.isFavorite = m_favorites.contains(s.id);
    m_out.seriesList.append(std::move(s));
  } else if (film) {
    const QString& group = category(m_vod);
    VodMovie m;
    m.streamId = QStringLiteral("m_") + QString::number(++m_vod.count);
    m.name = name;
    m.poster = logo;
    m.url = address;
    m.categoryId = group;
    m.categoryName = group;
    m.isFavorite = m_favorites.contains(m.streamId);
    m_out.vodMovies.append(std::move(m));
  } else {
    const QString& group = category(m_live);
    LiveChannel c;
    const QString n = QString::number(++m_live.count);
    c.id = QStringLiteral("ch_") + n;
    c.streamId = c.id;
    c.name = name;
    c.logo = logo;
    c.url = address;
    c.categoryId = group;
    c.categoryName = group;
    c.number = u'#' + n;
    c.isFavorite = m_favorites.contains(c.id);
    m_out.liveChannels.append(std::move(c));
  }
}

}  // namespace orbit
