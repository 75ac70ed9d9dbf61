// The hosted backend's REST interface (PostgREST under /rest/v1), spoken without an SDK: the
// headers every request carries, filters quoted so that a value can never add conditions, the
// error shape, the single-row rule, and retries of reads only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "utils/json_text.h"

namespace orbit {

struct BackendError {
  int status = 0;  // 0: no answer (network)
  QString code;
  QString message;
  QString details;
  QString hint;
};

struct BackendResult {
  int status = 0;
  Json body;  // the answer's JSON when it succeeded
  std::optional<BackendError> error;

  bool ok() const { return !error; }
};

using QueryParams = QList<std::pair<QString, QString>>;

class BackendRestClient {
 public:
  static constexpr int kTimeoutMs = 15000;

  // An empty address or key leaves the client unconfigured: every call fails at once.
  BackendRestClient(QString projectUrl, QString anonKey);
  bool isConfigured() const { return !m_projectUrl.isEmpty() && !m_anonKey.isEmpty(); }
  const QString& projectUrl() const { return m_projectUrl; }

  // A case-insensitive equality filter value ("ilike." + escaped). None when the value holds a
  // "*", which the backend would read as a wildcard.
  static std::optional<QString> ilikeEquals(const QString& value);
  // A value inside or=(...): quoted, with backslashes and quotes escaped.
  static QString orQuoted(const QString& value);

  // GET; retried on network errors and 503/520 (1, 2, 4 s or Retry-After).
  QCoro::Task<BackendResult> select(QString table, QueryParams params);
  // At most one row: [] is none, one element is the row, more is the backend's PGRST116 error.
  static BackendResult atMostOneRow(BackendResult rows);
  // POST of one object answered with the one row created (406 PGRST116 otherwise).
  QCoro::Task<BackendResult> insertSingle(QString table, Json row);
  // PATCH of the rows matching the filters; answers the updated rows ([] when none matched).
  QCoro::Task<BackendResult> update(QString table, QueryParams params, Json changes);

  // Retry pauses, for tests that do not want to wait seconds.
  void setRetryDelaysForTesting(QList<int> delaysMs) { m_retryDelaysMs = std::move(delaysMs); }

 private:
  QUrl address(const QString& table, const QueryParams& params) const;
  QList<std::pair<QByteArray, QByteArray>> headers() const;
  QCoro::Task<BackendResult> send(QByteArray method, QUrl url,
                                  QList<std::pair<QByteArray, QByteArray>> headers, QByteArray body,
                                  bool retry);

  QString m_projectUrl;
  QString m_anonKey;
  QList<int> m_retryDelaysMs = {1000, 2000, 4000};
};

}  // namespace orbit
