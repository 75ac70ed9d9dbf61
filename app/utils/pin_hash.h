// The parental PIN is kept only as a salted, slow hash:
//   pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
#pragma once

#include <QString>

namespace orbit {

QString hashPin(const QString& pin);

// True when pin matches the stored hash. A stored plain four-digit PIN (written by an older
// build) is compared as it is.
bool pinMatches(const QString& pin, const QString& stored);

// True when the stored value is a plain PIN that should be replaced by its hash.
bool isPlainPin(const QString& stored);

}  // namespace orbit
