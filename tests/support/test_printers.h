// Readable failure messages for the records in QCOMPARE.
#pragma once

#include <QTest>

#include "models/iptv_playlist.h"
#include "utils/url_helper.h"

namespace orbit {

inline char* toString(const IptvPlaylist& p) {
  return QTest::toString(dumpJson(p.toJson()));
}

inline char* toString(const M3uCredentials& c) {
  return QTest::toString(QStringLiteral("{server=%1, user=%2, pass=%3}").arg(c.server, c.username, c.password));
}

}  // namespace orbit

// JSON fixtures written with single quotes, so they read well inside C++ strings.
inline QByteArray sq(const char* text) { return QByteArray(text).replace('\'', '"'); }
