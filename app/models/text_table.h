// Rows of text fields kept as UTF-8 in fixed blocks of one buffer: a catalogue of 200,000
// entries costs a few bytes per field instead of an allocation per field, and growing never
// copies what is stored. Repeated values (category names) can be stored once and shared, and so
// can the folders of addresses (a list's stream addresses mostly differ only after the last "/").
// Blocks and field slots live in 2 MiB pieces, on huge pages once the table grows big (see
// large_pages.h). Copies share the stored text (it never changes) and copy the slots.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "utils/large_array.h"

namespace orbit {

class TextTable {
 public:
  explicit TextTable(int columns) : m_columns(columns) {}

  int columns() const { return m_columns; }
  qsizetype size() const { return qsizetype(m_slots.size() / std::size_t(m_columns)); }
  void clear();

  // A new row whose fields are all absent; returns its index.
  qsizetype addRow();

  void set(qsizetype row, int column, QByteArrayView utf8);
  // Encodes straight into the buffer, without a temporary.
  void setText(qsizetype row, int column, QStringView text);
  // Equal values share one copy.
  void setShared(qsizetype row, int column, QByteArrayView utf8);
  // A shared value looked up once and set into many rows: valid in this table until clear().
  class SharedValue {
    friend class TextTable;
    quint32 m_offset = 0;
    quint16 m_length = 0;
  };
  SharedValue shared(QByteArrayView utf8);
  void setShared(qsizetype row, int column, SharedValue value) { slot(row, column) = {value.m_offset, value.m_length, 0}; }
  // An address: the part up to its last "/" is stored once for the table, the rest in the row.
  // Such a field may be in two parts: read it with text(), appendTo() or equals(), not bytes().
  void setAddress(qsizetype row, int column, QByteArrayView utf8);

  bool isAbsent(qsizetype row, int column) const { return slot(row, column).folder == kAbsent; }
  // A field stored in one piece (not an address: see setAddress).
  QByteArrayView bytes(qsizetype row, int column) const;
  void appendTo(qsizetype row, int column, QByteArray& out) const;
  bool equals(qsizetype row, int column, QByteArrayView utf8) const;
  QString text(qsizetype row, int column) const;
  std::optional<QString> optionalText(qsizetype row, int column) const;

  // Keeps the rows for which keep(row) is true, in order.
  template <typename Keep>
  std::vector<qsizetype> retainRows(Keep keep);

  // The longest field kept; longer ones are cut (provider fields are short).
  static constexpr qsizetype kMaxField = 0xFFFF;

  // Bytes held (buffer and slots), for figures.
  qsizetype memoryBytes() const;

 private:
  static constexpr quint16 kAbsent = 0xFFFF;      // in Slot::folder: no value
  static constexpr quint16 kMaxFolders = 0xFFFE;  // more folders are not shared: addresses stay whole
  static constexpr int kBlockBits = 21;  // 2 MiB blocks; the offset's upper bits number them
  static constexpr qsizetype kBlockSize = qsizetype(1) << kBlockBits;
  static_assert(std::size_t(kBlockSize) == kLargePieceBytes);
  struct Slot {
    quint32 offset = 0;  // block << kBlockBits | position in the block
    quint16 length = 0;
    quint16 folder = kAbsent;  // 0: the bytes are the whole value; n: folder n comes before them
  };
  struct Block {
    LargePiece memory;
    qsizetype used = 0;
  };
  const Slot& slot(qsizetype row, int column) const { return m_slots[std::size_t(row * m_columns + column)]; }
  Slot& slot(qsizetype row, int column) { return m_slots[std::size_t(row * m_columns + column)]; }
  Slot store(QByteArrayView utf8);
  QByteArrayView stored(const Slot& s) const;
  // The number of the address folder, stored on first sight; 0 when no more fit.
  quint16 folderNumber(int column, QByteArrayView folder);
  // The last block when it has room for `bytes` more and no copy of the table shares it; else a
  // new block.
  Block& blockWithRoom(qsizetype bytes);
  // A field at this position of the last block.
  Slot slotAt(qsizetype position, qsizetype length) const {
    return Slot{(quint32(m_blocks.size() - 1) << kBlockBits) | quint32(position), quint16(length), 0};
  }

  int m_columns;
  std::vector<std::shared_ptr<Block>> m_blocks;  // shared with copies, filled only by one table
  LargeArray<Slot> m_slots;  // the slots of all fields, row after row
  QHash<QByteArray, Slot> m_shared;
  QByteArray m_sharedKey;  // the value being looked up
  QByteArray m_lastSharedValue;
  Slot m_lastSharedSlot;
  std::vector<Slot> m_folders;             // folder n is m_folders[n - 1]
  QHash<QByteArray, quint16> m_folderNumbers;
  std::vector<quint16> m_lastFolder;       // per column: addresses mostly share the row before's
};

template <typename Keep>
std::vector<qsizetype> TextTable::retainRows(Keep keep) {
  std::vector<qsizetype> kept;
  LargeArray<Slot> retained;
  for (qsizetype row = 0; row < size(); ++row) {
    if (!keep(row)) continue;
    kept.push_back(row);
    for (int c = 0; c < m_columns; ++c) retained.push_back(slot(row, c));
  }
  m_slots = std::move(retained);
  return kept;
}

}  // namespace orbit
