// Keeps credentials out of the debug output: provider user names and passwords in addresses,
// keys and tokens, and any configured secret.
#pragma once

#include <QString>
#include <QStringList>

namespace orbit {

inline constexpr QLatin1StringView kRedacted{"***"};

// Replaces
//  - the values of username=, password= and key-like query parameters,
//  - the user and password segments of /live/, /movie/, /series/ and /timeshift/ addresses,
//  - user information in addresses (scheme://user:pass@host),
//  - "password", "username" and "device_key" values in JSON text,
//  - bearer tokens and JSON Web Tokens,
//  - every occurrence of the given secrets (keys of the deployment).
QString redactSecrets(const QString& text, const QStringList& secrets = {});

}  // namespace orbit
