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

TextTable::Slots& TextTable::Slots::operator=(const Slots& other) {
  if (this == &other) return *this;
  clear();
  for (std::size_t done = 0; done < other.m_size; done += kPerPiece) {
    const std::size_t count = std::min(kPerPiece, other.m_size - done);
    m_pieces.push_back(allocateLargePiece(!m_pieces.empty()));
    std::memcpy(m_pieces.back().get(), other.m_pieces[done / kPerPiece].get(), count * sizeof(Slot));
  }
  m_size = other.m_size;
  return *this;
}

void TextTable::Slots::grow(std::size_t count) {
  while (count > 0) {
    if (m_size == m_pieces.size() * kPerPiece) m_pieces.push_back(allocateLargePiece(!m_pieces.empty()));
    const std::size_t room = std::min(count, m_pieces.size() * kPerPiece - m_size);
    std::fill_n(&(*this)[m_size], room, Slot{});
    m_size += room;
    count -= room;
  }
}

void TextTable::Slots::push_back(const Slot& slot) {
  if (m_size == m_pieces.size() * kPerPiece) m_pieces.push_back(allocateLargePiece(!m_pieces.empty()));
  (*this)[m_size++] = slot;
}

void TextTable::Slots::clear() {
  m_pieces.clear();
  m_size = 0;
}

qsizetype TextTable::addRow() {
  m_slots.grow(std::size_t(m_columns));
  return size() - 1;
}

TextTable::Block& TextTable::blockWithRoom(qsizetype bytes) {
  if (m_blocks.empty() || m_blocks.back().use_count() > 1 || m_blocks.back()->used + bytes > kBlockSize)
    m_blocks.push_back(std::make_shared<Block>(Block{allocateLargePiece(!m_blocks.empty()), 0}));
  return *m_blocks.back();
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

void TextTable::setShared(qsizetype row, int column, QByteArrayView utf8) {
  // Rows come in runs of one category: the value of the last call is the likeliest.
  if (!m_lastSharedValue.isNull() && m_lastSharedValue == utf8) {
    slot(row, column) = m_lastSharedSlot;
    return;
  }
  auto it = m_shared.constFind(utf8.toByteArray());
  if (it == m_shared.cend()) it = m_shared.insert(utf8.toByteArray(), store(utf8));
  m_lastSharedValue = it.key();
  m_lastSharedSlot = *it;
  slot(row, column) = *it;
}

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
