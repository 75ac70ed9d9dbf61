// Provider address rules: one canonical server address from whatever was typed, credentials
// found in a list address, and the playable addresses of streams and catch-up.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orbit {

struct M3uCredentials {
  QString server;
  QString username;
  QString password;
  bool operator==(const M3uCredentials&) const = default;
};

class UrlHelper {
 public:
  // A null or blank input gives the empty text.
  static QString cleanServerUrl(const QString& raw);
  static std::optional<M3uCredentials> parseM3uCredentials(const QString& url);

  // type is "live", "movie" or "series".
  static QString buildStreamUrl(const QString& serverUrl, const QString& username,
                                const QString& password, const QString& streamId,
                                const QString& type, const QString& extension);
  // The same address from an already clean base, all UTF-8, appended to out.
  static void appendStreamUrl(QByteArray& out, QByteArrayView base, QByteArrayView username,
                              QByteArrayView password, QByteArrayView streamId, QByteArrayView type,
                              QByteArrayView extension);
  // durationMinutes below 1 means 60.
  static QString buildTimeshiftUrl(const QString& serverUrl, const QString& username,
                                   const QString& password, const QString& streamId,
                                   const QDateTime& start, int durationMinutes);
};

}  // namespace orbit
