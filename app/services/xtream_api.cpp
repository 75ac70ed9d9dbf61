/*
 * Builds Xtream player API and M3U list addresses by joining server, credentials and action as
 * given, and sends GET requests with the provider user agent and a caller-chosen timeout.
 */
#include "xtream_api.h"

namespace orbit::xtream {

// The action is appended verbatim after the password, e.g. "&action=get_live_streams" gives
// "...&password=P&action=get_live_streams".
QString playerApiAddress(const XtreamAccount& account, const QString& action) {
  return account.server + QStringLiteral("/player_api.php?username=") + account.username +
         QStringLiteral("&password=") + account.password + action;
}

QString listAddress(const XtreamAccount& account) {
  return account.server + QStringLiteral("/get.php?username=") + account.username +
         QStringLiteral("&password=") + account.password +
         QStringLiteral("&type=m3u_plus&output=ts");
}

QCoro::Task<HttpResponse> get(XtreamAccount account, QString action, int timeoutMs) {
  HttpRequest request;
  request.url = QUrl(playerApiAddress(account, action), QUrl::TolerantMode);
  request.headers = {kXtreamUserAgent};
  request.timeoutMs = timeoutMs;
  auto pending = HttpClient::send(std::move(request));
  co_return co_await pending;
}

}  // namespace orbit::xtream
