#include "live_channel_model.h"

#include <algorithm>

namespace orbit {

using Column = CatalogueColumns<LiveChannel>;

void LiveChannelModel::setChannels(const LiveChannelList* channels, const QString& categoryId) {
  beginResetModel();
  m_channels = channels;
  m_filtered = channels && !categoryId.isEmpty();
  m_rows.clear();
  if (m_filtered) {
    const QByteArray wanted = categoryId.toUtf8();
    for (qsizetype row = 0; row < channels->size(); ++row)
      if (channels->bytes(row, Column::CategoryId) == QByteArrayView(wanted)) m_rows.push_back(row);
  }
  endResetModel();
  Q_EMIT countChanged();
}

void LiveChannelModel::setRows(const LiveChannelList* channels, std::vector<qsizetype> rows) {
  // Told as rows changed in place, removed or added at the end rather than as a reset: views
  // keep their delegates and only refresh what they show.
  const int before = rowCount();
  const int after = int(rows.size());
  m_channels = channels;
  m_filtered = true;
  if (after < before) {
    beginRemoveRows({}, after, before - 1);
    m_rows = std::move(rows);
    endRemoveRows();
  } else if (after > before) {
    beginInsertRows({}, before, after - 1);
    m_rows = std::move(rows);
    endInsertRows();
  } else {
    m_rows = std::move(rows);
  }
  const int kept = std::min(before, after);
  if (kept > 0) Q_EMIT dataChanged(index(0), index(kept - 1));
  if (after != before) Q_EMIT countChanged();
}

int LiveChannelModel::rowOf(const QString& channelId) const {
  if (!m_channels) return -1;
  const QByteArray wanted = channelId.toUtf8();
  for (int row = 0; row < rowCount(); ++row)
    if (m_channels->bytes(sourceRow(row), Column::Id) == QByteArrayView(wanted)) return row;
  return -1;
}

void LiveChannelModel::setCurrentUrl(const QString& url) {
  if (m_currentUrl == url) return;
  m_currentUrl = url;
  if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {IsCurrentRole});
}

void LiveChannelModel::refreshFavorites() {
  if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {IsFavoriteRole});
}

int LiveChannelModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !m_channels) return 0;
  return int(m_filtered ? qsizetype(m_rows.size()) : m_channels->size());
}

QVariant LiveChannelModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const qsizetype row = sourceRow(index.row());
  switch (role) {
    case IdRole: return m_channels->text(row, Column::Id);
    case Qt::DisplayRole:
    case NameRole: return m_channels->text(row, Column::Name);
    case LogoRole: return m_channels->text(row, Column::Logo);
    case UrlRole: return m_channels->text(row, Column::Url);
    case CategoryIdRole: return m_channels->text(row, Column::CategoryId);
    case CategoryNameRole: return m_channels->text(row, Column::CategoryName);
    case NumberRole: return m_channels->text(row, Column::Number);
    case IsFavoriteRole: return m_channels->isFavorite(row);
    case IsCurrentRole:
      return !m_currentUrl.isEmpty() && m_channels->text(row, Column::Url) == m_currentUrl;
    default: return {};
  }
}

QHash<int, QByteArray> LiveChannelModel::roleNames() const {
  return {{IdRole, "channelId"},     {NameRole, "name"},
          {LogoRole, "logo"},        {UrlRole, "url"},
          {CategoryIdRole, "categoryId"}, {CategoryNameRole, "categoryName"},
          {NumberRole, "number"},    {IsFavoriteRole, "isFavorite"},
          {IsCurrentRole, "isCurrent"}};
}

}  // namespace orbit
