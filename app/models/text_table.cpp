/*
 * Implements the append-only text table. Field bytes are copied into the last block, and a slot
 * packs the block number and position into one 32-bit offset. Shared values and address folders
 * are found through hashes keyed by their bytes. Blocks are reference-counted, so copies read them
 * while only an unshared last block takes new bytes. Reads resolve a slot through its block and
 * prepend an address's folder.
 */
#include "text_table.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>

#include "utils/byte_scan.h"

namespace orbit {

void TextTable::clear() {
  m_blocks.clear();
  m_slots.clear();
  m_shared.clear();
  m_lastSharedValue = QByteArray();
  m_lastSharedSlot = Slot{};
  m_folders.clear();
  m_folderNumbers.clear();
  m_lastFolder.clear();
}

qsizetype TextTable::addRow() {
  m_slots.grow(std::size_t(m_columns));
  return size() - 1;
}

TextTable::Block& TextTable::blockWithRoom(qsizetype bytes) {
  // A new block starts when none exists, when a copy shares the last one, or when the field would
  // pass the 2 MiB end, so a field never spans two blocks.
  if (m_blocks.empty() || m_blocks.back().use_count() > 1 || m_blocks.back()->used + bytes > kBlockSize)
    m_blocks.push_back(std::make_shared<Block>(Block{allocateLargePiece(!m_blocks.empty()), 0}));
  Block& last = *m_blocks.back();
  // Only the first block is moved, and only by the write that takes its use across kHugePageFrom.
  if (m_blocks.size() == 1 && std::size_t(last.used) < kHugePageFrom && std::size_t(last.used + bytes) >= kHugePageFrom)
    moveToHugePage(last.memory, std::size_t(last.used));
  return last;
}

TextTable::Slot TextTable::store(QByteArrayView utf8) {
  // Fields longer than kMaxField are cut so the length fits the slot's 16 bits.
  const qsizetype length = std::min(utf8.size(), kMaxField);
  Block& block = blockWithRoom(length);
  const Slot s = slotAt(block.used, length);
  std::memcpy(block.memory.get() + block.used, utf8.data(), std::size_t(length));
  block.used += length;
  return s;
}

void TextTable::set(qsizetype row, int column, QByteArrayView utf8) { slot(row, column) = store(utf8); }

void TextTable::setText(qsizetype row, int column, QStringView text) {
  // Reserves the worst case so the encoder cannot overrun the block; only the bytes written count
  // as used, e.g. "abc" reserves 9 and uses 3.
  const qsizetype room = text.size() * 3;  // UTF-8 needs at most three bytes per UTF-16 unit
  if (room > kMaxField) {
    set(row, column, text.toUtf8());
    return;
  }
  Block& block = blockWithRoom(room);
  char* start = block.memory.get() + block.used;
  QStringEncoder encoder(QStringEncoder::Utf8);
  const qsizetype length = encoder.appendToBuffer(start, text) - start;
  slot(row, column) = slotAt(block.used, length);
  block.used += length;
}

TextTable::SharedValue TextTable::shared(QByteArrayView utf8) {
  // Rows come in runs of one category: the value of the last call is the likeliest.
  if (m_lastSharedValue.isNull() || m_lastSharedValue != utf8) {
    m_sharedKey.resize(0);  // keeps its buffer: no allocation per look-up
    m_sharedKey.append(utf8);
    auto it = m_shared.constFind(m_sharedKey);
    if (it == m_shared.cend()) it = m_shared.insert(m_sharedKey, store(utf8));
    m_lastSharedValue = it.key();
    m_lastSharedSlot = *it;
  }
  SharedValue value;
  value.m_offset = m_lastSharedSlot.offset;
  value.m_length = m_lastSharedSlot.length;
  return value;
}

void TextTable::setShared(qsizetype row, int column, QByteArrayView utf8) { setShared(row, column, shared(utf8)); }

void TextTable::setAddress(qsizetype row, int column, QByteArrayView utf8) {
  constexpr qsizetype kShortest = 8;  // shorter folders are not worth a look-up
  const char* const slash = findLastByte(utf8.data(), utf8.data() + utf8.size(), '/');
  const qsizetype cut = slash ? slash + 1 - utf8.data() : 0;
  // Folders shorter than kShortest or longer than kMaxField, or found when no folder numbers are
  // left, stay in the row whole, with folder 0.
  const quint16 folder = cut >= kShortest && cut <= kMaxField ? folderNumber(column, utf8.first(cut)) : 0;
  Slot s = store(folder ? utf8.sliced(cut) : utf8);
  s.folder = folder;
  slot(row, column) = s;
}

quint16 TextTable::folderNumber(int column, QByteArrayView folder) {
  if (m_lastFolder.empty()) m_lastFolder.assign(std::size_t(m_columns), 0);
  quint16& last = m_lastFolder[std::size_t(column)];
  if (last && stored(m_folders[last - 1]) == folder) return last;
  m_sharedKey.resize(0);  // keeps its buffer: no allocation per look-up
  m_sharedKey.append(folder);
  auto it = m_folderNumbers.constFind(m_sharedKey);
  if (it == m_folderNumbers.cend()) {
    // Once the numbers are used up, 0 makes the caller store the address whole.
    if (m_folders.size() >= kMaxFolders) return 0;
    m_folders.push_back(store(folder));
    // Numbers start at 1, so 0 can mean no folder.
    it = m_folderNumbers.insert(m_sharedKey, quint16(m_folders.size()));
  }
  return last = *it;
}

QByteArrayView TextTable::stored(const Slot& s) const {
  // The upper bits of the offset index the block, and the lower 21 bits give the position in it.
  const char* block = m_blocks[s.offset >> kBlockBits]->memory.get();
  return QByteArrayView(block + (s.offset & (kBlockSize - 1)), s.length);
}

QByteArrayView TextTable::bytes(qsizetype row, int column) const {
  const Slot& s = slot(row, column);
  Q_ASSERT(s.folder == 0 || s.folder == kAbsent);
  return s.folder == kAbsent ? QByteArrayView() : stored(s);
}

void TextTable::appendTo(qsizetype row, int column, QByteArray& out) const {
  const Slot& s = slot(row, column);
  if (s.folder == kAbsent) return;
  if (s.folder) out.append(stored(m_folders[s.folder - 1]));
  out.append(stored(s));
}

bool TextTable::equals(qsizetype row, int column, QByteArrayView utf8) const {
  const Slot& s = slot(row, column);
  // An absent field equals only an empty text.
  if (s.folder == kAbsent) return utf8.isEmpty();
  if (!s.folder) return stored(s) == utf8;
  const QByteArrayView folder = stored(m_folders[s.folder - 1]);
  return utf8.startsWith(folder) && utf8.sliced(folder.size()) == stored(s);
}

QString TextTable::text(qsizetype row, int column) const {
  const Slot& s = slot(row, column);
  if (s.folder == kAbsent) return QString();
  if (!s.folder) return QString::fromUtf8(stored(s));
  QByteArray whole;
  appendTo(row, column, whole);
  return QString::fromUtf8(whole);
}

std::optional<QString> TextTable::optionalText(qsizetype row, int column) const {
  if (isAbsent(row, column)) return std::nullopt;
  return text(row, column);
}

qsizetype TextTable::memoryBytes() const {
  // Counts every block at full size, whether used or not, including blocks shared with copies.
  return qsizetype(m_blocks.size()) * kBlockSize + qsizetype(m_slots.size() * sizeof(Slot));
}

}  // namespace orbit
