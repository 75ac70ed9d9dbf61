// What the films and series sections list: a common reading of the content service's films or
// series (LibrarySource, one implementation per record type), and the list model of the rows
// a screen shows.
#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "models/catalogue_items.h"

namespace orbit {

class IptvService;
class StorageService;

enum class LibraryField { Id, Name, Artwork, Year, Genre, CategoryId, CategoryName };

class LibrarySource {
 public:
  virtual ~LibrarySource() = default;
  virtual IptvService& service() const = 0;
  virtual const QList<IptvCategory>& categories() const = 0;
  virtual qsizetype size() const = 0;
  virtual QString text(qsizetype row, LibraryField field) const = 0;
  virtual bool isFavorite(qsizetype row) const = 0;
  // The items the viewer has started, from the watch history.
  virtual std::vector<qsizetype> started(const StorageService& storage) const = 0;
  // The record as the detail views take it.
  virtual QVariantMap record(qsizetype row) const = 0;
  virtual QCoro::Task<> fetch(QString categoryId) const = 0;

  // A series record as the series detail takes it.
  static QVariantMap seriesFields(const SeriesItem& series);

  // The content service's films or series.
  static std::unique_ptr<LibrarySource> films(IptvService& iptv);
  static std::unique_ptr<LibrarySource> series(IptvService& iptv);
};

class LibraryItemModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by the library screens")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { IdRole = Qt::UserRole + 1, NameRole, ArtworkRole, YearRole, GenreRole, IsFavoriteRole };

  explicit LibraryItemModel(const LibrarySource* source, QObject* parent = nullptr)
      : QAbstractListModel(parent), m_source(source) {}

  void setRows(std::vector<qsizetype> rows);
  qsizetype sourceRow(int row) const { return m_rows[size_t(row)]; }
  int count() const { return rowCount(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  const LibrarySource* m_source;
  std::vector<qsizetype> m_rows;
};

}  // namespace orbit
