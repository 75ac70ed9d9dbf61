// The published remote configuration and provider server codes.
#include <QDebug>

#include "services/supabase_service.h"
#include "utils/url_helper.h"

namespace orbit {

// Serves the cached document unless forceRefresh is set. Otherwise it asks for the newest
// published remote_config row: it selects only the config column, orders by version descending
// with null versions last, and limits the answer to one row. A failed request, a missing row or a
// config that is not an object gives none and leaves any earlier cache as it was.
QCoro::Task<std::optional<Json>> SupabaseService::fetchRemoteConfig(bool forceRefresh) {
  // Copies first: GCC 12 moves from a member named in co_return.
  if (m_remoteConfig && !forceRefresh) {
    std::optional<Json> cached = m_remoteConfig;
    co_return cached;
  }
  // The guard is taken before the await, so a service destroyed while the request is pending
  // returns none instead of touching its members.
  QPointer<SupabaseService> self(this);
  if (!ensureClient()) co_return std::nullopt;
  auto request = m_client->select(QStringLiteral("remote_config"),
                                  {{QStringLiteral("select"), QStringLiteral("config")},
                                   {QStringLiteral("published"), QStringLiteral("eq.true")},
                                   {QStringLiteral("order"), QStringLiteral("version.desc.nullslast")},
                                   {QStringLiteral("limit"), QStringLiteral("1")}});
  BackendResult rowRows = co_await request;
  const BackendResult row = BackendRestClient::atMostOneRow(std::move(rowRows));
  if (!self) co_return std::nullopt;
  if (!row.ok()) {
    // The code comes before the message when the backend gave one, e.g. code "X" and message "Y"
    // log as "X Y". Otherwise only the message is logged.
    qDebug().noquote() << "[SupabaseService] Erro ao carregar remote_config: " +
                              (row.error->code.isEmpty() ? row.error->message : row.error->code + u' ' + row.error->message);
    co_return std::nullopt;
  }
  if (!row.body.is_object()) co_return std::nullopt;
  const auto config = row.body.find("config");
  if (config == row.body.end() || !config->is_object()) co_return std::nullopt;
  m_remoteConfig.emplace(*config);  // not "=": the JSON type would convert itself to the optional
  qDebug() << "[SupabaseService] RemoteConfig carregado da nuvem";
  std::optional<Json> loaded = m_remoteConfig;
  co_return loaded;
}

// Reads only the cache and never fetches, so it gives none until fetchRemoteConfig has stored a
// document.
std::optional<Json> SupabaseService::appConfig() const {
  if (!m_remoteConfig) return std::nullopt;
  const auto app = m_remoteConfig->find("app");
  if (app == m_remoteConfig->end()) return std::nullopt;
  if (!app->is_object()) {
    qDebug() << "[SupabaseService] RemoteConfig: \"app\" não é um objeto";
    return std::nullopt;
  }
  return *app;
}

// A blank code, or no client, returns none without a request. A found row falls back to "Servidor
// IPTV" for a missing name. Both addresses pass through cleanServerUrl, and a missing one is
// passed as an empty string.
QCoro::Task<std::optional<QVariantMap>> SupabaseService::validateServerCode(QString code) {
  code = code.trimmed();
  if (code.isEmpty() || !ensureClient()) co_return std::nullopt;
  // The quoted code goes into both comparisons of one or-filter, giving
  // or=(server_code.eq.Q,server_slug.eq.Q) with Q the quoted code, so either column may match.
  const QString quoted = BackendRestClient::orQuoted(code);
  auto request = m_client->select(
      QStringLiteral("iptv_servers"),
      {{QStringLiteral("select"), QStringLiteral("*")},
       {QStringLiteral("or"), QStringLiteral("(server_code.eq.") + quoted + QStringLiteral(",server_slug.eq.") + quoted + u')'}});
  BackendResult rowRows = co_await request;
  const BackendResult row = BackendRestClient::atMostOneRow(std::move(rowRows));
  if (!row.ok()) {
    qDebug().noquote() << "[SupabaseService] validateServerCode error: " + row.error->message;
    co_return std::nullopt;
  }
  if (!row.body.is_object()) co_return std::nullopt;
  const Json& r = row.body;
  co_return QVariantMap{
      {QStringLiteral("server_code"), jsonAsText(r, "server_code").value_or(QString())},
      {QStringLiteral("name"), jsonAsText(r, "name").value_or(QStringLiteral("Servidor IPTV"))},
      {QStringLiteral("server_url"), UrlHelper::cleanServerUrl(jsonAsText(r, "server_url").value_or(QString()))},
      {QStringLiteral("backup_url"), UrlHelper::cleanServerUrl(jsonAsText(r, "backup_url").value_or(QString()))},
  };
}

}  // namespace orbit
