// A live channel list for list views: all loaded channels, or those of one category, in list
// order, read straight from the compact catalogue. The channel playing now is marked.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "models/catalogue_list.h"

namespace orbit {

class LiveChannelModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by screens")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    NameRole,
    LogoRole,
    UrlRole,
    CategoryIdRole,
    CategoryNameRole,
    NumberRole,
    IsFavoriteRole,
    IsCurrentRole,
  };

  explicit LiveChannelModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Shows `channels` (kept by reference; call again after it changes), only `categoryId` when
  // that is not empty.
  void setChannels(const LiveChannelList* channels, const QString& categoryId);
  // Shows the given rows of `channels`, in the given order.
  void setRows(const LiveChannelList* channels, std::vector<qsizetype> rows);
  void setCurrentUrl(const QString& url);
  // The favourite marks of the list changed.
  void refreshFavorites();

  // The list row behind a model row, and the model row of a list row (-1 when not shown).
  qsizetype sourceRow(int row) const { return m_filtered ? m_rows[size_t(row)] : row; }
  int rowOf(const QString& channelId) const;
  LiveChannel channelAt(int row) const { return m_channels->at(sourceRow(row)); }
  int count() const { return rowCount(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  const LiveChannelList* m_channels = nullptr;
  bool m_filtered = false;
  std::vector<qsizetype> m_rows;  // used when filtered
  QString m_currentUrl;
};

}  // namespace orbit
