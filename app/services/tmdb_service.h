// Artwork and a short synopsis for titles the provider gave without them, from TMDB's multi
// search in Brazilian Portuguese. Every answer, a miss included, is kept for the whole run, so a
// title is asked for at most once.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "utils/json_text.h"

namespace orbit {

struct TmdbMetadata {
  std::optional<QString> posterPath;
  std::optional<QString> backdropPath;
  double voteAverage = 0;
  QString overview;
  std::optional<QString> posterUrl;    // image base + "/t/p/w500" + poster path
  std::optional<QString> backdropUrl;  // image base + "/t/p/w1280" + backdrop path

  static TmdbMetadata fromJson(const Json& hit, const QString& imageBaseUrl);
  bool operator==(const TmdbMetadata&) const = default;
};

class TmdbService : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTimeoutMs = 6000;

  // An empty apiKey turns every search into a miss without a request.
  TmdbService(QString apiBaseUrl, QString imageBaseUrl, QString apiKey, QObject* parent = nullptr);
  static TmdbService& instance();

  // Quality tags, bracketed notes, years in parentheses and "#n" removed; blanks collapsed.
  static QString cleanTitle(const QString& title);

  // Never fails: errors are remembered misses.
  QCoro::Task<std::optional<TmdbMetadata>> search(QString title);

  int requestCount() const { return m_requests; }

 private:
  QString m_apiBaseUrl;
  QString m_imageBaseUrl;
  QString m_apiKey;
  QHash<QString, std::optional<TmdbMetadata>> m_cache;  // lower-cased cleaned title
  int m_requests = 0;
};

}  // namespace orbit
