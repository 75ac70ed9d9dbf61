/*
 * Splits each piece of an M3U list into lines and turns every address line into a batch entry,
 * carrying an unfinished last line, a "\r" ending the piece and a waiting "#EXTINF:" line over to
 * the next piece. readExtinf leaves the name, filtered logo and group of an "#EXTINF:" line
 * pending; addEntry gives them to the next address and sorts it into live, film or series. Batch
 * texts point into the piece where they can and are copied into the batch's own bytes otherwise,
 * so holdPending copies pending texts out before the batch is reused and resumePending copies them
 * in after reset.
 */
#include "m3u_line_scanner.h"

#include <QStringDecoder>

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "utils/byte_scan.h"

namespace orbit {
namespace {

// PCRE's \s without Unicode properties.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// The bytes at `at` equal `lower` (lower-case ASCII) in any letter case; `at` has room for them.
bool equalsCaseless(const char* at, QByteArrayView lower) {
  // Only the bytes at `at` are lowered, so `lower` must already be lower case.
  for (qsizetype i = 0; i < lower.size(); ++i)
    if (lowerAscii(at[i]) != lower[i]) return false;
  return true;
}

qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0) {
  const std::string_view h(haystack.data(), size_t(haystack.size()));
  const size_t at = h.find(std::string_view(needle.data(), size_t(needle.size())), size_t(from));
  // npos becomes -1, as Qt's indexOf reports a miss.
  return at == std::string_view::npos ? -1 : qsizetype(at);
}

// Text between ASCII blanks.
QByteArrayView trimmedAscii(QByteArrayView bytes) {
  qsizetype from = 0, to = bytes.size();
  while (from < to && isSpace(bytes[from])) ++from;
  while (to > from && isSpace(bytes[to - 1])) --to;
  return bytes.sliced(from, to - from);
}

// The first "logo" in any letter case.
qsizetype findLogoWord(QByteArrayView line, qsizetype from) {
  // Fewer than four bytes left cannot hold the word.
  if (line.size() - from < 4) return -1;
  const char* const start = line.data();
  const char* const end = start + line.size();
  // The search for an 'l' stops three bytes before the end, so at[1] to at[3] always exist; OR-ing
  // 0x20 turns only 'O' and 'G' into 'o' and 'g', so the test is exact.
  for (const char* at = start + from; (at = findEitherByte(at, end - 3, 'l', 'L')) < end - 3; ++at) {
    if ((at[1] | 0x20) == 'o' && (at[2] | 0x20) == 'g' && (at[3] | 0x20) == 'o') return at - start;
  }
  return -1;
}

// Just after the first 'group-title="' of the line, or -1: only the places before an "=" are
// compared, eight bytes at a time.
qsizetype groupTitleStart(QByteArrayView line) {
  constexpr std::string_view kName("group-title");
  static_assert(kName.size() > 8 && kName.size() <= 16);
  const auto word = [](const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  // head holds the name's first eight bytes and tail its last eight; the two loads overlap and
  // together cover all eleven bytes, compared case-sensitively. For `x group-title="News"` the "="
  // sits at offset 13 and 15 is returned.
  const std::uint64_t head = word(kName.data());
  const std::uint64_t tail = word(kName.data() + kName.size() - 8);
  const char* const start = line.data();
  const char* const end = start + line.size();
  // Stopping before the last byte keeps at[1] inside the line, and at - start >= 11 keeps both
  // loads inside it too.
  for (const char* at = start; (at = findEitherByte(at, end, '=', '=')) < end - 1; ++at) {
    if (at - start >= qsizetype(kName.size()) && at[1] == '"' && word(at - kName.size()) == head &&
        word(at - 8) == tail)
      return at + 2 - start;
  }
  return -1;
}

// The folders of an address that mark its kind ("/series/", "/movie/", in any letter case): only
// the places where a "/" is followed by an "s" or an "m" are compared.
struct KindFolders {
  bool series = false;
  bool movie = false;
};
KindFolders kindFolders(QByteArrayView address) {
  KindFolders found;
  constexpr QByteArrayView kSeries("/series/");
  constexpr QByteArrayView kMovie("/movie/");
  const char* const end = address.data() + address.size();
  // Once a flag is true its comparisons are skipped; the length checks keep equalsCaseless inside
  // the address, and one address may set both flags.
  for (const char* at = address.data(); (at = findByteBeforeLetter(at, end, '/', 's', 'm')) < end; ++at) {
    found.series = found.series || (end - at >= kSeries.size() && equalsCaseless(at, kSeries));
    found.movie = found.movie || (end - at >= kMovie.size() && equalsCaseless(at, kMovie));
  }
  return found;
}

bool endsWithCaseless(QByteArrayView text, QByteArrayView suffix) {
  return text.size() >= suffix.size() && equalsCaseless(text.data() + text.size() - suffix.size(), suffix);
}

// The logo address of an "#EXTINF:" line, before the artwork filter.
QByteArrayView extinfLogo(QByteArrayView line) {
  // (?:tvg-logo|logo)\s*=\s*["']?([^"'\s,>]+)["']?, first match, any letter case.
  for (qsizetype at = findLogoWord(line, 0); at >= 0; at = findLogoWord(line, at + 1)) {
    // Each "logo" found, alone or as the end of "tvg-logo", is tried in turn; one with no "="
    // after the blanks, or whose value ends at once, moves the search on to the next.
    qsizetype i = at + 4;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i < line.size() && (line[i] == '"' || line[i] == '\'')) ++i;
    const qsizetype end = findValueEnd(line.data() + i, line.data() + line.size()) - line.data();
    if (end > i) return line.sliced(i, end - i);
  }
  // When no match gave a value, a case-sensitive tvg-logo=" is looked for and everything up to the
  // next double quote is taken, blanks and commas included.
  const QByteArrayView marker("tvg-logo=\"");
  const qsizetype open = findBytes(line, marker);
  if (open >= 0) {
    const qsizetype from = open + marker.size();
    const qsizetype close = line.indexOf('"', from);
    if (close >= 0) return line.sliced(from, close - from);
  }
  // No logo gives an empty view.
  return {};
}

// Whether every whole line of the bytes is valid UTF-8 (false when that is not known at once): the
// lines from the first one that starts in the bytes (the second, when the first continues a line
// of the previous piece) to the last line end are checked in one go. Line ends are ASCII, never
// inside a character, so each of these lines is then valid on its own.
bool wholeLinesAreUtf8(QByteArrayView bytes, bool continuesLine) {
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  while (end > begin && end[-1] != '\n' && end[-1] != '\r') --end;
  // The range is cut back to just after the last line end. A continued line is checked on its own
  // once joined, so the range starts at its line end instead; with no line end at all the range is
  // empty, which validates as true yet holds no whole line.
  if (continuesLine) begin = findEitherByte(begin, end, '\n', '\r');
  return simdjson::validate_utf8(begin, std::size_t(end - begin));
}

// The group of entries whose "#EXTINF:" line names none; the constructor creates it first, so it
// always has number 0.
const QByteArray kGeneral("Geral");

}  // namespace


void M3uBatch::reset(QByteArrayView piece) {
  // Offsets must stay below the kOwn bit, which marks own-byte texts; the 2^30 limit keeps them
  // there.
  Q_ASSERT(piece.size() <= kMaxPiece);
  m_piece = piece;
  m_own.resize(0);  // keeps its buffer: batches are reused
  m_entries.clear();
}

M3uBatch::Text M3uBatch::keep(QByteArrayView bytes) {
  // Empty bytes become the empty Text, which reads back as zero bytes at the piece's start.
  if (bytes.isEmpty()) return {};
  const auto at = reinterpret_cast<std::uintptr_t>(bytes.data());
  const auto piece = reinterpret_cast<std::uintptr_t>(m_piece.data());
  // Addresses are compared as integers. After reset({}) the piece is null, so every text is
  // copied, as are texts from a line joined in m_partial or from held pending fields.
  if (m_piece.data() && at >= piece && at + std::uintptr_t(bytes.size()) <= piece + std::uintptr_t(m_piece.size()))
    return Text{quint32(at - piece), quint32(bytes.size())};
  return ownWritten([&](QByteArray& own) { own.append(bytes); });
}

M3uLineScanner::M3uLineScanner(CoverHosts hosts, QByteArray declaredCharset)
    : m_hosts(std::move(hosts)),
      m_charset(declaredCharset.toLower() == "utf-8" ? QByteArray() : std::move(declaredCharset)) {
  m_group = &group(kGeneral, true);
}

void M3uLineScanner::scan(QByteArrayView bytes, M3uBatch& batch) {
  batch.reset(bytes);
  // This must follow reset, which empties the own bytes, so the pending texts copied in stay valid
  // for this batch.
  resumePending(batch);
  qsizetype lineStart = 0;
  // A "\r\n" split between pieces: the "\r" already ended the line in the previous piece, so this
  // "\n" is not taken as another line end.
  if (m_afterCarriageReturn && !bytes.isEmpty() && bytes[0] == '\n') lineStart = 1;
  m_afterCarriageReturn = false;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  // Checked only with no declared charset; a line joined to m_partial is outside this range and is
  // validated on its own.
  const bool wholeLinesUtf8 = m_charset.isEmpty() && wholeLinesAreUtf8(bytes.sliced(lineStart), !m_partial.isEmpty());
  qsizetype i = lineStart;
  while (i < size) {
    const qsizetype end = findEitherByte(data + i, data + size, '\n', '\r') - data;
    // No line end left: the rest waits in m_partial.
    if (end >= size) break;
    const QByteArrayView piece = bytes.sliced(lineStart, end - lineStart);
    if (m_partial.isEmpty()) {
      processLine(piece, batch, wholeLinesUtf8);
    } else {
      m_partial.append(piece);
      // The joined line lives in m_partial, so keep copies whatever is taken from it before the
      // clear.
      processLine(m_partial, batch, false);
      m_partial.clear();
    }
    i = end + 1;
    // A lone "\r" also ends a line, "\r\n" counts as one end, and a "\r" last in the piece is
    // remembered for the next.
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
  // Pending texts may point into this piece or into the batch's own bytes, both reused later, so
  // they are copied out now.
  holdPending(batch);
}

void M3uLineScanner::finish(M3uBatch& batch) {
  batch.reset({});
  resumePending(batch);
  // The list's last line, if it had no line end, is read now; an "#EXTINF:" line still pending
  // afterwards gives no entry.
  if (!m_partial.isEmpty()) processLine(m_partial, batch, false);
  m_partial.clear();
  m_pending = false;
}

void M3uLineScanner::holdPending(const M3uBatch& batch) {
  if (!m_pending) return;
  const QByteArrayView name = batch.text(m_pendingName);
  m_held.resize(0);
  // Name and logo are stored back to back, split at m_heldNameSize.
  m_held.append(name).append(batch.text(m_pendingLogo));
  m_heldNameSize = name.size();
}

void M3uLineScanner::resumePending(M3uBatch& batch) {
  if (!m_pending) return;
  m_pendingName = batch.keep(QByteArrayView(m_held).first(m_heldNameSize));
  m_pendingLogo = batch.keep(QByteArrayView(m_held).sliced(m_heldNameSize));
}

QString M3uLineScanner::decode(QByteArrayView bytes, bool utf8) const {
  if (!m_charset.isEmpty()) {
    // A declared charset gets a fresh decoder on each call; with an unknown charset name, lines
    // arrive with utf8 false, so they fall back to Latin-1.
    QStringDecoder decoder(m_charset.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void M3uLineScanner::processLine(QByteArrayView bytes, M3uBatch& batch, bool knownUtf8) {
  bytes = bytes.trimmed();
  if (bytes.isEmpty()) return;
  // Lines count as UTF-8 only with no declared charset; otherwise their kept fields are decoded
  // from that charset.
  const bool utf8 = m_charset.isEmpty() && (knownUtf8 || bytes.isValidUtf8());
  // The marker is case-sensitive; any other line starting with "#" is skipped.
  if (bytes.startsWith("#EXTINF:")) {
    readExtinf(bytes, batch, utf8);
  } else if (bytes[0] != '#') {
    addEntry(bytes, batch, utf8);
  }
}

const M3uGroup& M3uLineScanner::group(QByteArrayView title, bool utf8) {
  // Entries come in runs of one group: most lines name the group of the line before.
  if (m_group && m_group->raw == title) return *m_group;
  // Keys view the bytes of each group's raw, which never changes after creation, and the deque
  // never moves a group, so keys and pointers stay valid.
  const auto known = m_groups.find(std::string_view(title.data(), std::size_t(title.size())));
  if (known != m_groups.end()) return *known->second;
  M3uGroup& g = m_groupStore.emplace_back();
  g.raw = title.toByteArray();
  g.title = decode(title, utf8);
  g.titleUtf8 = g.title.toUtf8();
  // The kind flags come from the decoded title in lower case, so "Filmes HD" and "VOD" both mark
  // films.
  const QString lower = g.title.toLower();
  g.series = lower.contains(QStringLiteral("série")) || lower.contains(QLatin1String("serie")) ||
             lower.contains(QLatin1String("novela"));
  g.film = lower.contains(QLatin1String("filme")) || lower.contains(QLatin1String("movie")) ||
           lower.contains(QLatin1String("vod"));
  // Groups are numbered by their place in the store: 0, 1, 2 in order of first sight.
  g.number = int(m_groupStore.size() - 1);
  m_groups.emplace(std::string_view(g.raw.constData(), std::size_t(g.raw.size())), &g);
  return g;
}

void M3uLineScanner::readExtinf(QByteArrayView line, M3uBatch& batch, bool utf8) {
  // The name follows the last comma, so commas inside attribute values before it are passed over;
  // with no comma the name is "Canal".
  const char* const lastComma = findLastByte(line.data(), line.data() + line.size(), ',');
  if (!lastComma) {
    m_pendingName = batch.keep("Canal");
  } else if (utf8) {
    m_pendingName = batch.keep(trimmedAscii(line.sliced(lastComma + 1 - line.data())));
  } else {
    // A non-UTF-8 name is decoded and re-encoded, so keep copies it into the batch's own bytes.
    m_pendingName = batch.keep(decode(line.sliced(lastComma + 1 - line.data()), false).trimmed().toUtf8());
  }
  // A second "#EXTINF:" line before any address replaces this one's fields.
  m_pending = true;
  const QByteArrayView logo = extinfLogo(line);
  // The filtered logo is written straight into the own bytes; an empty logo gives a zero-size
  // Text.
  m_pendingLogo = batch.ownWritten([&](QByteArray& out) {
    if (logo.isEmpty()) return;
    if (utf8)
      ChannelCoverFilter::filterUtf8(logo, QString(), m_hosts, out);
    else
      out.append(ChannelCoverFilter::filter(decode(logo, false), QString(), m_hosts).toUtf8());
  });

  const qsizetype from = groupTitleStart(line);
  if (from < 0) {
    // No group-title resets the group to "Geral".
    m_group = &group(kGeneral, true);
    return;
  }
  const char* const end = line.data() + line.size();
  const char* const close = findEitherByte(line.data() + from, end, '"', '"');
  if (close == end) return;  // unterminated: the previous group stays
  // The title is the bytes up to the next double quote, case kept; an empty title is a group of
  // its own.
  m_group = &group(line.sliced(from, close - line.data() - from), utf8);
}

void M3uLineScanner::addEntry(QByteArrayView address, M3uBatch& batch, bool utf8) {
  M3uBatch::Entry entry;
  entry.group = m_group;
  // An address with no "#EXTINF:" line before it is named "Item" and gets no logo.
  entry.name = m_pending ? m_pendingName : batch.keep("Item");
  entry.logo = m_pending ? m_pendingLogo : M3uBatch::Text{};
  // A non-UTF-8 address becomes a temporary UTF-8 copy, which keep then copies into the batch.
  entry.address = batch.keep(utf8 ? address : QByteArrayView(decode(address, false).toUtf8()));
  const KindFolders folders = kindFolders(address);
  const bool series = m_group->series || folders.series;
  const bool film = !series && (m_group->film || folders.movie || endsWithCaseless(address, ".mp4") ||
                                endsWithCaseless(address, ".mkv"));
  entry.kind = series ? M3uKind::Series : film ? M3uKind::Film : M3uKind::Live;
  batch.add(entry);
  // The pending fields serve one address only.
  m_pending = false;
}

}  // namespace orbit
