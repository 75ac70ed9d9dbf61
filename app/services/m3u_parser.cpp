/*
 * Parses an M3U list handed over in chunks of any size. feed cuts lines at CR, LF or CRLF,
 * carrying an unfinished line in m_partial and a trailing CR in m_afterCarriageReturn to the next
 * chunk; finish processes the last line and hands back m_out. Each #EXTINF line leaves a pending
 * name and logo and picks the current group. The next line not starting with '#' is an address
 * that addEntry files as series, film or live channel under that group. Bytes are used as UTF-8
 * only when no other charset was declared and they are valid UTF-8; otherwise they are decoded
 * with that charset or as Latin-1.
 */
#include "m3u_parser.h"

#include <QStringDecoder>

#include <charconv>
#include <cstring>
#include <string_view>

#include "utils/byte_scan.h"
#include "utils/text_decoding.h"

namespace orbit {
namespace {

// PCRE's \s without Unicode properties.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Shifts only 'A' to 'Z'; every other byte, including those of multi-byte UTF-8 letters, stays as
// it is.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// The bytes at `at` equal `lower` (lower-case ASCII) in any letter case; `at` has room for them.
bool equalsCaseless(const char* at, QByteArrayView lower) {
  // Only the bytes at `at` are folded, so "/series/" matches "/SERIES/", but a pattern with
  // upper-case letters could never match.
  for (qsizetype i = 0; i < lower.size(); ++i)
    if (lowerAscii(at[i]) != lower[i]) return false;
  return true;
}

// std::string_view::find keeps the search within the view; npos, including when from is past the
// end, becomes -1.
qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0) {
  const std::string_view h(haystack.data(), size_t(haystack.size()));
  const size_t at = h.find(std::string_view(needle.data(), size_t(needle.size())), size_t(from));
  return at == std::string_view::npos ? -1 : qsizetype(at);
}

// Text between ASCII blanks.
QByteArrayView trimmedAscii(QByteArrayView bytes) {
  // Example: "  BBC One \r" gives "BBC One"; an all-blank input gives an empty view.
  qsizetype from = 0, to = bytes.size();
  while (from < to && isSpace(bytes[from])) ++from;
  while (to > from && isSpace(bytes[to - 1])) --to;
  return bytes.sliced(from, to - from);
}

// prefix followed by the decimal number.
QByteArrayView numbered(char (&buffer)[24], const char* prefix, int number) {
  // The view points into buffer, so it lasts only as long as that array and until it is reused.
  // Example: prefix "ch_" and 12 give "ch_12"; a short prefix plus the at most 11 characters of an
  // int fits in the 24 bytes.
  const size_t n = std::strlen(prefix);
  std::memcpy(buffer, prefix, n);
  const auto end = std::to_chars(buffer + n, buffer + sizeof buffer, number).ptr;
  return QByteArrayView(buffer, end - buffer);
}

// The first "logo" in any letter case.
qsizetype findLogoWord(QByteArrayView line, qsizetype from) {
  // A hit needs the 'l' plus three more bytes, so candidates are searched only below end - 3. In
  // "xLoGo" the 'L' at 1 passes, and OR-ing 0x20 folds "oGo" to "ogo". A candidate at end - 3 or
  // later ends the loop.
  if (line.size() - from < 4) return -1;
  const char* const start = line.data();
  const char* const end = start + line.size();
  for (const char* at = start + from; (at = findEitherByte(at, end - 3, 'l', 'L')) < end - 3; ++at) {
    if ((at[1] | 0x20) == 'o' && (at[2] | 0x20) == 'g' && (at[3] | 0x20) == 'o') return at - start;
  }
  return -1;
}

// Just after the first 'group-title="' of the line, or -1: only the places before an "=" are
// compared.
qsizetype groupTitleStart(QByteArrayView line) {
  // Each '=' with a byte after it is tried. The eleven bytes before it must be exactly
  // "group-title" (case-sensitive here), and the next byte must be '"'. For `group-title="News"`
  // the result is the index of the N.
  constexpr std::string_view kName("group-title");
  const char* const start = line.data();
  const char* const end = start + line.size();
  for (const char* at = start; (at = findEitherByte(at, end, '=', '=')) < end - 1; ++at) {
    if (at - start >= qsizetype(kName.size()) && at[1] == '"' &&
        std::memcmp(at - kName.size(), kName.data(), kName.size()) == 0)
      return at + 2 - start;
  }
  return -1;
}

// Whether the address has the folder (a lower-case "/name/") in any letter case: only the places
// after a "/" are compared.
bool hasFolder(QByteArrayView address, QByteArrayView folder) {
  // The loop stops once fewer than folder.size() bytes remain from a '/'. Example:
  // "/vod/Series/7.mkv" holds "/Series/", which matches "/series/".
  if (address.size() < folder.size()) return false;
  const char* const end = address.data() + address.size();
  for (const char* at = address.data(); (at = findEitherByte(at, end, '/', '/')) <= end - folder.size(); ++at)
    if (equalsCaseless(at, folder)) return true;
  return false;
}

// Example: "/a/B.MKV" ends with ".mkv".
bool endsWithCaseless(QByteArrayView text, QByteArrayView suffix) {
  return text.size() >= suffix.size() && equalsCaseless(text.data() + text.size() - suffix.size(), suffix);
}

// The group of entries whose #EXTINF has no group-title, and of addresses read before any #EXTINF.
const QByteArray kGeneral("Geral");

}  // namespace

// A declared "utf-8" in any letter case is stored as an empty charset, so such lists get the
// per-line UTF-8 check like lists with no charset. m_group is null until the call below, and
// group() allows for that.
M3uParser::M3uParser(QSet<QString> favorites, CoverHosts hosts, QByteArray declaredCharset)
    : m_favorites(std::move(favorites)),
      m_hosts(std::move(hosts)),
      m_charset(declaredCharset.toLower() == "utf-8" ? QByteArray() : std::move(declaredCharset)) {
  m_group = &group(kGeneral, true);
}

void M3uParser::feed(QByteArrayView bytes) {
  qsizetype lineStart = 0;
  // A CR that ended the previous chunk may have its LF at the start of this one. Skipping it keeps
  // a CRLF split across chunks from counting as two terminators.
  if (m_afterCarriageReturn && !bytes.isEmpty() && bytes[0] == '\n') lineStart = 1;
  m_afterCarriageReturn = false;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype i = lineStart;
  while (i < size) {
    // end is the next CR or LF. end >= size means this chunk has no more terminators, and the rest
    // waits in m_partial.
    const qsizetype end = findEitherByte(data + i, data + size, '\n', '\r') - data;
    if (end >= size) break;
    const QByteArrayView piece = bytes.sliced(lineStart, end - lineStart);
    // When no earlier chunk left a line head, the line is processed in place without copying.
    if (m_partial.isEmpty()) {
      processLine(piece);
    } else {
      m_partial.append(piece);
      processLine(m_partial);
      m_partial.clear();
    }
    i = end + 1;
    // After a CR, a directly following LF belongs to the same terminator. A CR as the last byte
    // leaves that to the next chunk. Example: chunks "a\r" and "\nb\n" give the lines "a" and "b".
    if (data[end] == '\r') {
      if (i < size) {
        if (data[i] == '\n') ++i;
      } else {
        m_afterCarriageReturn = true;
      }
    }
    lineStart = i;
  }
  // Whatever follows the last terminator, possibly nothing, is kept as the head of the next line.
  m_partial.append(bytes.sliced(std::min(lineStart, size)));
}

M3uCatalogue M3uParser::finish() {
  // A list that does not end in a newline still gets its last line here.
  if (!m_partial.isEmpty()) processLine(m_partial);
  m_partial.clear();
  return std::move(m_out);
}

// out is cleared first, so an empty logo leaves it empty. UTF-8 bytes go to the filter as they
// are; other bytes are decoded, filtered and appended as UTF-8.
void M3uParser::filterLogo(QByteArrayView logo, bool utf8, QByteArray& out) const {
  out.resize(0);
  if (logo.isEmpty()) return;
  if (utf8)
    ChannelCoverFilter::filterUtf8(logo, QString(), m_hosts, out);
  else
    out.append(ChannelCoverFilter::filter(decode(logo, false), QString(), m_hosts).toUtf8());
}

// A declared charset that QStringDecoder does not know falls back to the utf8 flag: UTF-8 or
// Latin-1. Stateless: each call decodes on its own, with nothing carried between calls.
QString M3uParser::decode(QByteArrayView bytes, bool utf8) const {
  if (!m_charset.isEmpty()) {
    QStringDecoder decoder(m_charset.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void M3uParser::processLine(QByteArrayView bytes) {
  // Blank lines are dropped. So are lines starting with '#' other than "#EXTINF:" (matched
  // case-sensitively), such as "#EXTM3U". Any other line is an address.
  bytes = bytes.trimmed();
  if (bytes.isEmpty()) return;
  if (bytes.startsWith("#EXTINF:")) {
    readExtinf(bytes);
  } else if (bytes[0] != '#') {
    addEntry(bytes);
  }
}

// Each "logo" in any letter case is tried, which also covers the tail of "tvg-logo". Example:
// `tvg-logo = 'a.png'` gives "a.png". A "logo" without '=' after it, or with an empty value, moves
// on to the next one.
QByteArrayView M3uParser::extinfLogo(QByteArrayView line) {
  // (?:tvg-logo|logo)\s*=\s*["']?([^"'\s,>]+)["']?, first match, any letter case.
  for (qsizetype at = findLogoWord(line, 0); at >= 0; at = findLogoWord(line, at + 1)) {
    qsizetype i = at + 4;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i < line.size() && (line[i] == '"' || line[i] == '\'')) ++i;
    const qsizetype end = findValueEnd(line.data() + i, line.data() + line.size()) - line.data();
    if (end > i) return line.sliced(i, end - i);
  }
  // Reached only when the first pass found nothing. Here the value runs to the next '"', so it may
  // hold characters the first pass stops at, such as a blank.
  const QByteArrayView marker("tvg-logo=\"");
  const qsizetype open = findBytes(line, marker);
  if (open >= 0) {
    const qsizetype from = open + marker.size();
    const qsizetype close = line.indexOf('"', from);
    if (close >= 0) return line.sliced(from, close - from);
  }
  return {};
}

// A new title is decoded once and flagged by lower-case substrings: "série", "serie" or "novela"
// make it series, and "filme", "movie" or "vod" make it film. Both flags can be set, and addEntry
// lets series win. Example: "Filmes HD" becomes a film group.
const M3uParser::Group& M3uParser::group(QByteArrayView title, bool utf8) {
  // Entries come in runs of one group: most lines name the group of the line before.
  if (m_group && m_group->raw == title) return *m_group;
  m_groupKey.resize(0);  // keeps its buffer: no allocation per look-up
  m_groupKey.append(title);
  auto it = m_groups.find(m_groupKey);
  if (it == m_groups.end()) {
    Group g;
    g.raw = title.toByteArray();
    g.title = decode(title, utf8);
    g.titleUtf8 = g.title.toUtf8();
    const QString lower = g.title.toLower();
    g.series = lower.contains(QStringLiteral("série")) || lower.contains(QLatin1String("serie")) ||
               lower.contains(QLatin1String("novela"));
    g.film = lower.contains(QLatin1String("filme")) || lower.contains(QLatin1String("movie")) ||
             lower.contains(QLatin1String("vod"));
    it = m_groups.insert(title.toByteArray(), std::move(g));
  }
  return *it;
}

// Example: `#EXTINF:-1 tvg-logo="a.png" group-title="News",BBC One` gives the name "BBC One", the
// logo "a.png" passed through the filter, and the group "News". The name is only what follows the
// last comma; a line without a comma gets "Canal".
void M3uParser::readExtinf(QByteArrayView line) {
  // Decided per line, so one list may mix UTF-8 lines with lines in another encoding.
  const bool utf8 = m_charset.isEmpty() && line.isValidUtf8();
  // The pending fields reuse their buffers from entry to entry.
  const char* const lastComma = findLastByte(line.data(), line.data() + line.size(), ',');
  const qsizetype comma = lastComma ? lastComma - line.data() : -1;
  if (comma < 0) {
    m_pendingName.assign("Canal");
  } else if (utf8) {
    const QByteArrayView name = trimmedAscii(line.sliced(comma + 1));
    m_pendingName.assign(name.data(), std::size_t(name.size()));
  } else {
    // QString::trimmed here also drops Unicode blanks, which trimmedAscii leaves in place.
    const QByteArray name = decode(line.sliced(comma + 1), false).trimmed().toUtf8();
    m_pendingName.assign(name.constData(), std::size_t(name.size()));
  }
  m_hasPendingName = true;
  filterLogo(extinfLogo(line), utf8, m_pendingLogo);

  const qsizetype from = groupTitleStart(line);
  // Without group-title the entry goes to "Geral", even when the previous entry had a group.
  if (from < 0) {
    m_group = &group(kGeneral, true);
    return;
  }
  const char* const end = line.data() + line.size();
  const char* const close = findEitherByte(line.data() + from, end, '"', '"');
  if (close == end) return;  // unterminated: the previous group stays
  m_group = &group(line.sliced(from, close - line.data() - from), utf8);
}

// The first entry of a group in a kind interns the group's UTF-8 title in that kind's list and
// sets the group's bit, so later entries reuse titleIn. A category is added only for a decoded
// title the kind has not seen. Raw titles that decode alike therefore share one category, whose id
// and name are both the title.
template <typename List>
TextTable::SharedValue M3uParser::category(Kind& kind, List& list) {
  if (!(m_group->registeredIn & kind.bit())) {
    m_group->registeredIn |= kind.bit();
    m_group->titleIn[kind.position] = list.sharedValue(m_group->titleUtf8);
    if (!kind.index.contains(m_group->title)) {
      kind.index.insert(m_group->title, kind.categories->size());
      kind.categories->append(IptvCategory{m_group->title, m_group->title});
    }
  }
  return m_group->titleIn[kind.position];
}

// An address is series when its group is, or when it has a "/series/" folder. Otherwise it is film
// when its group is, when it has "/movie/", or when it ends in ".mp4" or ".mkv"; otherwise it is a
// live channel. These tests use the raw bytes. Example: "/x/movie/5.mkv" in group "News" is the
// first film, id "m_1".
void M3uParser::addEntry(QByteArrayView addressBytes) {
  const bool utf8 = m_charset.isEmpty() && addressBytes.isValidUtf8();
  QByteArray converted;
  // converted owns the re-encoded bytes and must outlive address.
  const QByteArrayView address = utf8 ? addressBytes : QByteArrayView(converted = decode(addressBytes, false).toUtf8());
  // An address with no #EXTINF before it gets the name "Item".
  const QByteArrayView name = m_hasPendingName ? QByteArrayView(m_pendingName.data(), qsizetype(m_pendingName.size()))
                                               : QByteArrayView("Item");
  const QByteArrayView logo = m_pendingLogo;

  const bool series = m_group->series || hasFolder(addressBytes, "/series/");
  const bool film = !series && (m_group->film || hasFolder(addressBytes, "/movie/") ||
                                endsWithCaseless(addressBytes, ".mp4") ||
                                endsWithCaseless(addressBytes, ".mkv"));
  // Two buffers, because a live channel's id and number are both views in use at once.
  char number[24];
  char channelNumber[24];
  if (series) {
    const auto title = category(m_series, m_out.seriesList);
    using C = SeriesItemList::Columns;
    // Pre-increment numbers each kind from 1 on its own: the first series, film and channel are
    // "s_1", "m_1" and "ch_1".
    const QByteArrayView id = numbered(number, "s_", ++m_series.count);
    const qsizetype row = m_out.seriesList.addRow();
    m_out.seriesList.setField(row, C::Id, id);
    m_out.seriesList.setField(row, C::Name, name);
    // Series rows take the logo as both cover and backdrop, and get no Url.
    m_out.seriesList.setField(row, C::Cover, logo);
    m_out.seriesList.setField(row, C::Backdrop, logo);
    m_out.seriesList.setField(row, C::CategoryId, title);
    m_out.seriesList.setField(row, C::CategoryName, title);
    // The favorite look-up runs only when there are favorites. Ids are ASCII, so Latin-1 reads
    // them exactly.
    if (!m_favorites.isEmpty()) m_out.seriesList.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
  } else if (film) {
    const auto title = category(m_vod, m_out.vodMovies);
    using C = VodMovieList::Columns;
    const QByteArrayView id = numbered(number, "m_", ++m_vod.count);
    const qsizetype row = m_out.vodMovies.addRow();
    m_out.vodMovies.setField(row, C::Id, id);
    m_out.vodMovies.setField(row, C::Name, name);
    m_out.vodMovies.setField(row, C::Poster, logo);
    m_out.vodMovies.setField(row, C::Url, address);
    m_out.vodMovies.setField(row, C::CategoryId, title);
    m_out.vodMovies.setField(row, C::CategoryName, title);
    if (!m_favorites.isEmpty()) m_out.vodMovies.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
  } else {
    const auto title = category(m_live, m_out.liveChannels);
    using C = LiveChannelList::Columns;
    const QByteArrayView id = numbered(number, "ch_", ++m_live.count);
    const qsizetype row = m_out.liveChannels.addRow();
    m_out.liveChannels.setField(row, C::Id, id);
    m_out.liveChannels.setField(row, C::Name, name);
    m_out.liveChannels.setField(row, C::Logo, logo);
    m_out.liveChannels.setField(row, C::Url, address);
    m_out.liveChannels.setField(row, C::CategoryId, title);
    m_out.liveChannels.setField(row, C::CategoryName, title);
    // The number repeats the id's count: channel "ch_3" gets "#3".
    m_out.liveChannels.setField(row, C::Number, numbered(channelNumber, "#", m_live.count));
    if (!m_favorites.isEmpty()) m_out.liveChannels.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
  }
  // Cleared so the next address without its own #EXTINF gets "Item" and no logo, not this entry's.
  m_hasPendingName = false;
  m_pendingLogo.resize(0);
}

}  // namespace orbit
