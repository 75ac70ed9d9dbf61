// The first half of the M3U line pass: lines to entries. It reads each "#EXTINF:" line's name,
// logo (through the artwork filter) and group, and sorts each address into live channel, film or
// series by its address and group title. A piece of the list becomes a batch of entries, which
// M3uCatalogueBuilder then numbers and files; the two halves may run on two threads, one piece
// apart. Lines are read as bytes (ASCII markers, case-insensitive matching without conversions);
// only the fields that are kept become text, in the line's encoding.
#pragma once

#include <QByteArray>
#include <QString>

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "utils/channel_cover_filter.h"

namespace orbit {

enum class M3uKind : quint8 { Live, Film, Series };

// A group title as the list wrote it. Made by the scanner; it stays put, and unchanged, for as
// long as the scanner lives.
struct M3uGroup {
  QByteArray raw;
  QString title;
  QByteArray titleUtf8;
  bool series = false;  // the title marks series ("série", "serie", "novela")
  bool film = false;    // the title marks films ("filme", "movie", "vod")
  int number = 0;       // 0, 1, 2... in order of first sight
};

// The entries read from one piece of the list. Their texts are UTF-8, either in the piece itself
// (which must outlive the batch's use) or in the batch's own bytes.
class M3uBatch {
 public:
  struct Text {
    quint32 at = 0;  // kOwn set: in the batch's own bytes
    quint32 size = 0;
  };
  struct Entry {
    const M3uGroup* group;
    Text name;
    Text logo;
    Text address;
    M3uKind kind;
  };

  const std::vector<Entry>& entries() const { return m_entries; }
  QByteArrayView text(Text t) const {
    const char* base = (t.at & kOwn) ? m_own.constData() : m_piece.data();
    return QByteArrayView(base + (t.at & ~kOwn), t.size);
  }

  // For the scanner: a new piece, with no entries yet.
  void reset(QByteArrayView piece);
  // Where the bytes are found again: in the piece, or else copied into the batch's own bytes.
  Text keep(QByteArrayView bytes);
  // What write(QByteArray&) appends to the batch's own bytes.
  template <typename Write>
  Text ownWritten(Write write) {
    const qsizetype from = m_own.size();
    write(m_own);
    return Text{quint32(from) | kOwn, quint32(m_own.size() - from)};
  }
  void add(const Entry& entry) { m_entries.push_back(entry); }

  // The largest piece a batch takes.
  static constexpr qsizetype kMaxPiece = qsizetype(1) << 30;

 private:
  static constexpr quint32 kOwn = quint32(1) << 31;

  QByteArrayView m_piece;
  QByteArray m_own;
  std::vector<Entry> m_entries;
};

class M3uLineScanner {
 public:
  // declaredCharset: the server's charset, if any.
  explicit M3uLineScanner(CoverHosts hosts, QByteArray declaredCharset = {});

  // The entries of the next piece of the list (at most M3uBatch::kMaxPiece bytes) into batch.
  void scan(QByteArrayView piece, M3uBatch& batch);
  // The entry of a last line without an ending, if any, into batch.
  void finish(M3uBatch& batch);

 private:
  // knownUtf8: the line is known to be valid UTF-8 (else it is checked).
  void processLine(QByteArrayView bytes, M3uBatch& batch, bool knownUtf8);
  QString decode(QByteArrayView bytes, bool utf8) const;
  // utf8: the line is UTF-8 (else in the declared charset, or Latin-1).
  void readExtinf(QByteArrayView line, M3uBatch& batch, bool utf8);
  void addEntry(QByteArrayView address, M3uBatch& batch, bool utf8);
  const M3uGroup& group(QByteArrayView title, bool utf8);
  // An "#EXTINF:" line read at the end of one piece names the entry of the next: its fields wait
  // here in between.
  void holdPending(const M3uBatch& batch);
  void resumePending(M3uBatch& batch);

  CoverHosts m_hosts;
  QByteArray m_charset;
  QByteArray m_partial;  // the unfinished last line of the previous piece
  bool m_afterCarriageReturn = false;

  std::deque<M3uGroup> m_groupStore;        // never moves a group
  // By the title's bytes (the keys are the groups' own raw titles): looked up without a copy.
  std::unordered_map<std::string_view, const M3uGroup*> m_groups;
  const M3uGroup* m_group = nullptr;       // the current group; "Geral" until a line names one

  bool m_pending = false;  // an "#EXTINF:" line waits for its address
  M3uBatch::Text m_pendingName;
  M3uBatch::Text m_pendingLogo;
  QByteArray m_held;  // the waiting name, then logo, between pieces
  qsizetype m_heldNameSize = 0;
};

}  // namespace orbit
