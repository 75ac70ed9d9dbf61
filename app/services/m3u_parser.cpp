#include "m3u_parser.h"

#include <QStringDecoder>

#include <cstring>

#include "utils/text_decoding.h"

namespace orbit {
namespace {

// PCRE's \s without Unicode properties.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool endsLogoRun(char c) { return c == '"' || c == '\'' || c == ',' || c == '>' || isSpace(c); }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// needle is lower-case ASCII.
qsizetype indexOfCaseless(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0) {
  const qsizetype last = haystack.size() - needle.size();
  for (qsizetype i = std::max<qsizetype>(from, 0); i <= last; ++i) {
    if (lowerAscii(haystack[i]) != needle[0]) continue;
    qsizetype j = 1;
    while (j < needle.size() && lowerAscii(haystack[i + j]) == needle[j]) ++j;
    if (j == needle.size()) return i;
  }
  return -1;
}

qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0) {
  if (from >= haystack.size()) return -1;
  const void* hit = memmem(haystack.data() + from, size_t(haystack.size() - from), needle.data(),
                           size_t(needle.size()));
  return hit ? static_cast<const char*>(hit) - haystack.data() : -1;
}

// The first "logo" in any letter case: lists nearly always write it in lower case, so the exact
// match is found fast and only the text before it is searched without case.
qsizetype findLogoWord(QByteArrayView line, qsizetype from) {
  const qsizetype exact = findBytes(line, "logo", from);
  const qsizetype limit = exact < 0 ? line.size() : exact + 4;
  const qsizetype caseless = indexOfCaseless(line.first(limit), "logo", from);
  return caseless >= 0 ? caseless : exact;
}

bool endsWithCaseless(QByteArrayView text, QByteArrayView suffix) {
  return text.size() >= suffix.size() &&
         indexOfCaseless(text, suffix, text.size() - suffix.size()) >= 0;
}

const QByteArray kGeneral("Geral");

}  // namespace

M3uParser::M3uParser(QSet<QString> favorites, CoverHosts hosts, QByteArray declaredCharset)
    : m_favorites(std::move(favorites)),
      m_hosts(std::move(hosts)),
      m_charset(declaredCharset.toLower() == "utf-8" ? QByteArray() : std::move(declaredCharset)) {
  m_group = &group(kGeneral, true);
}

void M3uParser::feed(QByteArrayView bytes) {
  qsizetype lineStart = 0;
  if (m_afterCarriageReturn && !bytes.isEmpty() && bytes[0] == '\n') lineStart = 1;
  m_afterCarriageReturn = false;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype i = lineStart;
  while (i < size) {
    // Jump to the next line end.
    const void* lf = std::memchr(data + i, '\n', size_t(size - i));
    const qsizetype lfAt = lf ? static_cast<const char*>(lf) - data : size;
    const void* cr = std::memchr(data + i, '\r', size_t(lfAt - i));
    const qsizetype end = cr ? static_cast<const char*>(cr) - data : lfAt;
    if (end >= size) break;
    const QByteArrayView piece = bytes.sliced(lineStart, end - lineStart);
    if (m_partial.isEmpty()) {
      processLine(piece);
    } else {
      m_partial.append(piece);
      processLine(m_partial);
      m_partial.clear();
    }
    i = end + 1;
    if (data[end] == '\r') {
      if (i < size) {
        if (data[i] == '\n') ++i;
      } else {
        m_afterCarriageReturn = true;
      }
    }
    lineStart = i;
  }
  m_partial.append(bytes.sliced(std::min(lineStart, size)));
}

M3uCatalogue M3uParser::finish() {
  if (!m_partial.isEmpty()) processLine(m_partial);
  m_partial.clear();
  return std::move(m_out);
}

QString M3uParser::decode(QByteArrayView bytes, bool utf8) const {
  if (!m_charset.isEmpty()) {
    QStringDecoder decoder(m_charset.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void M3uParser::processLine(QByteArrayView bytes) {
  bytes = bytes.trimmed();
  if (bytes.isEmpty()) return;
  if (bytes.startsWith("#EXTINF:")) {
    readExtinf(bytes);
  } else if (bytes[0] != '#') {
    addEntry(bytes);
  }
}

QByteArrayView M3uParser::extinfLogo(QByteArrayView line) {
  // (?:tvg-logo|logo)\s*=\s*["']?([^"'\s,>]+)["']?, first match, any letter case.
  for (qsizetype at = findLogoWord(line, 0); at >= 0; at = findLogoWord(line, at + 1)) {
    qsizetype i = at + 4;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i < line.size() && (line[i] == '"' || line[i] == '\'')) ++i;
    qsizetype end = i;
    while (end < line.size() && !endsLogoRun(line[end])) ++end;
    if (end > i) return line.sliced(i, end - i);
  }
  const QByteArrayView marker("tvg-logo=\"");
  const qsizetype open = findBytes(line, marker);
  if (open >= 0) {
    const qsizetype from = open + marker.size();
    const qsizetype close = line.indexOf('"', from);
    if (close >= 0) return line.sliced(from, close - from);
  }
  return {};
}

const M3uParser::Group& M3uParser::group(QByteArrayView title, bool utf8) {
  auto it = m_groups.find(title.toByteArray());
  if (it == m_groups.end()) {
    Group g;
    g.title = decode(title, utf8);
    const QString lower = g.title.toLower();
    g.series = lower.contains(QStringLiteral("série")) || lower.contains(QLatin1String("serie")) ||
               lower.contains(QLatin1String("novela"));
    g.film = lower.contains(QLatin1String("filme")) || lower.contains(QLatin1String("movie")) ||
             lower.contains(QLatin1String("vod"));
    it = m_groups.insert(title.toByteArray(), std::move(g));
  }
  return *it;
}

void M3uParser::readExtinf(QByteArrayView line) {
  const bool utf8 = m_charset.isEmpty() && line.isValidUtf8();
  const qsizetype comma = line.lastIndexOf(',');
  m_pendingName = comma >= 0 ? decode(line.sliced(comma + 1), utf8).trimmed() : QStringLiteral("Canal");
  const QByteArrayView logo = extinfLogo(line);
  m_pendingLogo = logo.isEmpty() ? QString()
                                 : ChannelCoverFilter::filter(decode(logo, utf8), QString(), m_hosts);

  const QByteArrayView marker("group-title=\"");
  const qsizetype open = findBytes(line, marker);
  if (open < 0) {
    m_group = &group(kGeneral, true);
    return;
  }
  const qsizetype from = open + marker.size();
  const qsizetype close = line.indexOf('"', from);
  if (close < 0) return;  // unterminated: the previous group stays
  m_group = &group(line.sliced(from, close - from), utf8);
}

const QString& M3uParser::category(Kind& kind) {
  auto it = kind.index.constFind(m_group->title);
  if (it == kind.index.cend()) {
    it = kind.index.insert(m_group->title, kind.categories->size());
    kind.categories->append(IptvCategory{m_group->title, m_group->title});
  }
  return (*kind.categories)[*it].id;
}

void M3uParser::addEntry(QByteArrayView addressBytes) {
  const bool utf8 = m_charset.isEmpty() && addressBytes.isValidUtf8();
  const QString address = decode(addressBytes, utf8);
  const QString name = m_pendingName.value_or(QStringLiteral("Item"));
  const QString logo = std::exchange(m_pendingLogo, QString());
  m_pendingName.reset();

  const bool series = m_group->series || indexOfCaseless(addressBytes, "/series/") >= 0;
  const bool film = !series && (m_group->film || indexOfCaseless(addressBytes, "/movie/") >= 0 ||
                                endsWithCaseless(addressBytes, ".mp4") ||
                                endsWithCaseless(addressBytes, ".mkv"));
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
