#include "text_table.h"

#include <QStringEncoder>

namespace orbit {

void TextTable::clear() {
  m_blocks.clear();
  m_slots.clear();
  m_shared.clear();
  m_lastSharedValue = QByteArray();
  m_lastSharedSlot = Slot{};
}

qsizetype TextTable::addRow() {
  m_slots.resize(m_slots.size() + size_t(m_columns));
  return size() - 1;
}

QByteArray& TextTable::blockWithRoom(qsizetype bytes) {
  if (m_blocks.empty() || m_blocks.back().size() + bytes > kBlockSize) {
    m_blocks.emplace_back();
    m_blocks.back().reserve(kBlockSize);
  }
  return m_blocks.back();
}

TextTable::Slot TextTable::store(QByteArrayView utf8) {
  const qsizetype length = std::min(utf8.size(), kMaxField);
  QByteArray& block = blockWithRoom(length);
  const Slot s{(quint32(m_blocks.size() - 1) << kBlockBits) | quint32(block.size()), quint32(length)};
  block.append(utf8.data(), length);
  return s;
}

void TextTable::set(qsizetype row, int column, QByteArrayView utf8) { slot(row, column) = store(utf8); }

void TextTable::setText(qsizetype row, int column, QStringView text) {
  const qsizetype room = text.size() * 3;  // UTF-8 needs at most three bytes per UTF-16 unit
  if (room > kMaxField) {
    set(row, column, text.toUtf8());
    return;
  }
  QByteArray& block = blockWithRoom(room);
  const qsizetype start = block.size();
  block.resize(start + room);  // within the reserved block: nothing moves
  QStringEncoder encoder(QStringEncoder::Utf8);
  char* end = encoder.appendToBuffer(block.data() + start, text);
  const qsizetype length = end - (block.data() + start);
  block.resize(start + length);
  slot(row, column) = Slot{(quint32(m_blocks.size() - 1) << kBlockBits) | quint32(start), quint32(length)};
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
  const char* block = m_blocks[s.offset >> kBlockBits].constData();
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
