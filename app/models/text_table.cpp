#include "text_table.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace orbit {

void TextTable::clear() {
  m_blocks.clear();
  m_slots.clear();
  m_shared.clear();
  m_lastSharedValue = QByteArray();
  m_lastSharedSlot = Slot{};
}

qsizetype TextTable::addRow() {
  m_slots.grow(std::size_t(m_columns));
  return size() - 1;
}

TextTable::Block& TextTable::blockWithRoom(qsizetype bytes) {
  if (m_blocks.empty() || m_blocks.back().use_count() > 1 || m_blocks.back()->used + bytes > kBlockSize)
    m_blocks.push_back(std::make_shared<Block>(Block{allocateLargePiece(!m_blocks.empty()), 0}));
  Block& last = *m_blocks.back();
  if (m_blocks.size() == 1 && std::size_t(last.used) < kHugePageFrom && std::size_t(last.used + bytes) >= kHugePageFrom)
    moveToHugePage(last.memory, std::size_t(last.used));
  return last;
}

TextTable::Slot TextTable::store(QByteArrayView utf8) {
  const qsizetype length = std::min(utf8.size(), kMaxField);
  Block& block = blockWithRoom(length);
  const Slot s = slotAt(block.used, length);
  std::memcpy(block.memory.get() + block.used, utf8.data(), std::size_t(length));
  block.used += length;
  return s;
}

void TextTable::set(qsizetype row, int column, QByteArrayView utf8) { slot(row, column) = store(utf8); }

void TextTable::setText(qsizetype row, int column, QStringView text) {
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

QByteArrayView TextTable::bytes(qsizetype row, int column) const {
  const Slot& s = slot(row, column);
  if (s.length == kAbsent) return {};
  const char* block = m_blocks[s.offset >> kBlockBits]->memory.get();
  return QByteArrayView(block + (s.offset & (kBlockSize - 1)), s.length);
}

std::optional<QString> TextTable::optionalText(qsizetype row, int column) const {
  if (isAbsent(row, column)) return std::nullopt;
  return text(row, column);
}

qsizetype TextTable::memoryBytes() const {
  return qsizetype(m_blocks.size()) * kBlockSize + qsizetype(m_slots.size() * sizeof(Slot));
}

}  // namespace orbit
