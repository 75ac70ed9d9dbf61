// The Xtream Codes player API requests: base + "/player_api.php?username=..&password=.." + action,
// credentials as typed, with the provider user agent.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "models/xtream_answers.h"
#include "utils/http_client.h"

namespace orbit::xtream {

QString playerApiAddress(const XtreamAccount& account, const QString& action = QString());

// The account's M3U list address.
QString listAddress(const XtreamAccount& account);

QCoro::Task<HttpResponse> get(XtreamAccount account, QString action, int timeoutMs);

}  // namespace orbit::xtream
