// The global search over the loaded catalogue: live channels and films whose names contain the
// query, six of each at most, without adult items for kids and without locked categories.
// The dialog's state recomputes its results whenever the query or the catalogue changes.
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "models/catalogue_list.h"

namespace orbit {

class IptvService;
class StorageService;

struct SearchHit {
  QString name;
  QString detail;  // a channel's category; a film's "year • genre"
  QString url;
  QString type;  // "live" or "movie"
  QString artworkUrl;
  bool operator==(const SearchHit&) const = default;
};

struct SearchResults {
  QList<SearchHit> channels;
  QList<SearchHit> films;
};

// An empty query finds nothing; any other text, blanks included, is looked for as typed.
SearchResults searchCatalogue(const LiveChannelList& channels, const VodMovieList& films,
                              const QString& query, bool kidsMode);

class GlobalSearchDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
  Q_PROPERTY(QVariantList channels READ channels NOTIFY changed)
  Q_PROPERTY(QVariantList films READ films NOTIFY changed)

 public:
  static constexpr int kMaxPerList = 6;

  explicit GlobalSearchDialogState(QObject* parent = nullptr);
  GlobalSearchDialogState(IptvService& iptv, StorageService& storage, QObject* parent = nullptr);

  QString query() const { return m_query; }
  void setQuery(const QString& query);
  QVariantList channels() const { return m_channels; }
  QVariantList films() const { return m_films; }

 Q_SIGNALS:
  void changed();

 private:
  void refresh();

  IptvService& m_iptv;
  StorageService& m_storage;
  QString m_query;
  QVariantList m_channels;
  QVariantList m_films;
};

}  // namespace orbit
