/*
 * Talks to a REST table backend under <project>/rest/v1/<table>: it builds percent-encoded URLs,
 * sends the anon key both as apikey and as bearer token, goes through HttpClient and folds every
 * outcome into a BackendResult. send is the one path for all requests; only select asks it to
 * retry, so insertSingle and update run once. fromResponse turns transport failures, non-2xx
 * statuses and unparsable bodies into a BackendError. Static helpers escape values for ilike and
 * quoted filter syntax, and atMostOneRow reduces a row array to a single row.
 */
#include "backend_rest_client.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "utils/http_client.h"

namespace orbit {
namespace {

// An error result with an empty body; status 0 marks failures that never got an HTTP status.
BackendResult failure(int status, QString code, QString message) {
  return BackendResult{status, Json(), BackendError{status, std::move(code), std::move(message), {}, {}}};
}

BackendResult fromResponse(const HttpResponse& response) {
  // No response at all: status 0 carrying the HTTP client's error text.
  if (response.failed()) return failure(0, QString(), response.error);
  const Json body = parseJsonOrDiscarded(QString::fromUtf8(response.body));
  if (response.status >= 200 && response.status < 300) {
    // A 2xx whose body doesn't parse as JSON is still a failure, keeping its status.
    if (body.is_discarded()) return failure(response.status, QString(), QStringLiteral("resposta inválida"));
    return BackendResult{response.status, body, std::nullopt};
  }
  BackendError error{response.status, {}, {}, {}, {}};
  // A JSON object body fills code, message, details and hint, each empty when absent; any other
  // body becomes the message, cut to its first 200 bytes.
  if (body.is_object()) {
    error.code = jsonAsText(body, "code").value_or(QString());
    error.message = jsonAsText(body, "message").value_or(QString());
    error.details = jsonAsText(body, "details").value_or(QString());
    error.hint = jsonAsText(body, "hint").value_or(QString());
  } else {
    error.message = QString::fromUtf8(response.body.left(200));
  }
  return BackendResult{response.status, Json(), error};
}

bool worthRetrying(const HttpResponse& response) {
  // Only transport failures and statuses 503 and 520 are retried; every other error returns from
  // the first attempt.
  return response.failed() || response.status == 503 || response.status == 520;
}

}  // namespace

BackendRestClient::BackendRestClient(QString projectUrl, QString anonKey)
    : m_projectUrl(std::move(projectUrl)), m_anonKey(std::move(anonKey)) {
  while (m_projectUrl.endsWith(u'/')) m_projectUrl.chop(1);
}

std::optional<QString> BackendRestClient::ilikeEquals(const QString& value) {
  // A value containing '*' yields no filter; otherwise backslash, % and _ are escaped so the match
  // is literal apart from case: a_b% becomes ilike.a\_b\%.
  if (value.contains(u'*')) return std::nullopt;
  QString escaped;
  escaped.reserve(value.size() + 8);
  for (const QChar c : value) {
    if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
    escaped += c;
  }
  return QStringLiteral("ilike.") + escaped;
}

QString BackendRestClient::orQuoted(const QString& value) {
  // Backslashes are doubled before quotes are escaped; the reverse order would double the
  // backslash added before each quote. a"b becomes "a\"b".
  QString escaped = value;
  escaped.replace(u'\\', QStringLiteral("\\\\"));
  escaped.replace(u'"', QStringLiteral("\\\""));
  return u'"' + escaped + u'"';
}

QUrl BackendRestClient::address(const QString& table, const QueryParams& params) const {
  // Every key and value percent-encoded by hand: a '+' left raw would read as a blank.
  QByteArray query;
  for (const auto& [key, value] : params) {
    if (!query.isEmpty()) query += '&';
    query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
  }
  // The project URL goes in as given, while the table name, keys and values are percent-encoded.
  QByteArray url = m_projectUrl.toUtf8() + "/rest/v1/" + QUrl::toPercentEncoding(table);
  if (!query.isEmpty()) url += '?' + query;
  return QUrl::fromEncoded(url, QUrl::StrictMode);
}

QList<std::pair<QByteArray, QByteArray>> BackendRestClient::headers() const {
  const QByteArray key = m_anonKey.toUtf8();
  return {{"apikey", key}, {"Authorization", "Bearer " + key}, {"X-Client-Info", "orbitplayer/1.0"}};
}

QCoro::Task<BackendResult> BackendRestClient::send(QByteArray method, QUrl url,
                                                   QList<std::pair<QByteArray, QByteArray>> headers,
                                                   QByteArray body, bool retry) {
  if (!isConfigured()) co_return failure(0, QString(), QStringLiteral("backend não configurado"));
  for (int attempt = 0;; ++attempt) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers = headers;
    // Retries carry X-Retry-Count with the attempt number, 1 on the first retry.
    if (attempt > 0) request.headers.emplace_back("X-Retry-Count", QByteArray::number(attempt));
    request.body = body;
    request.timeoutMs = kTimeoutMs;
    auto sending = HttpClient::send(std::move(request));
    const HttpResponse response = co_await sending;
    // Returns when retry is off, the response isn't worth retrying, or every entry of
    // m_retryDelaysMs has been used; with three delays that is at most four attempts.
    if (!retry || !worthRetrying(response) || attempt >= m_retryDelaysMs.size())
      co_return fromResponse(response);
    bool ok = false;
    const int retryAfterSeconds = response.retryAfter.trimmed().toInt(&ok);
    // A numeric, non-negative Retry-After in seconds takes precedence, so "2" pauses 2000 ms;
    // otherwise this attempt's entry in m_retryDelaysMs is used.
    const int pause = ok && retryAfterSeconds >= 0 ? retryAfterSeconds * 1000 : m_retryDelaysMs[attempt];
    // A local single-shot timer is awaited, so the pause doesn't block the event loop.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(pause);
    co_await timer;
  }
}

QCoro::Task<BackendResult> BackendRestClient::select(QString table, QueryParams params) {
  auto headerList = headers();
  headerList.emplace_back("Accept", "application/json");
  headerList.emplace_back("Accept-Profile", "public");
  auto sending = send("GET", address(table, params), headerList, {}, true);
  co_return co_await sending;
}

// Turns a successful row array into one row, or JSON null for none; two or more rows become a 406
// failure, and earlier failures pass through unchanged.
BackendResult BackendRestClient::atMostOneRow(BackendResult rows) {
  if (!rows.ok()) return rows;
  if (!rows.body.is_array()) return failure(rows.status, QString(), QStringLiteral("resposta inválida"));
  if (rows.body.size() > 1)
    return failure(406, QStringLiteral("PGRST116"),
                   QStringLiteral("JSON object requested, multiple (or no) rows returned"));
  rows.body = rows.body.empty() ? Json(nullptr) : rows.body.front();
  return rows;
}

QCoro::Task<BackendResult> BackendRestClient::insertSingle(QString table, Json row) {
  auto headerList = headers();
  headerList.emplace_back("Accept", "application/vnd.pgrst.object+json");
  headerList.emplace_back("Content-Profile", "public");
  headerList.emplace_back("Content-Type", "application/json");
  headerList.emplace_back("Prefer", "return=representation");
  // select=* with return=representation asks for the inserted row back; retry is false, so a
  // transport failure returns at once.
  auto sending = send("POST", address(table, {{QStringLiteral("select"), QStringLiteral("*")}}), headerList,
                      dumpJson(row).toUtf8(), false);
  co_return co_await sending;
}

QCoro::Task<BackendResult> BackendRestClient::update(QString table, QueryParams params, Json changes) {
  auto headerList = headers();
  headerList.emplace_back("Accept", "application/json");
  headerList.emplace_back("Content-Profile", "public");
  headerList.emplace_back("Content-Type", "application/json");
  headerList.emplace_back("Prefer", "return=representation");
  // select=* is appended after the caller's filters to ask for the changed rows back; like the
  // insert, this is sent without retries.
  params.append({QStringLiteral("select"), QStringLiteral("*")});
  auto sending = send("PATCH", address(table, params), headerList, dumpJson(changes).toUtf8(), false);
  co_return co_await sending;
}

}  // namespace orbit
