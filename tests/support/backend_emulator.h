// Starts tools/backend_emulator (REST and realtime over a throwaway PostgreSQL) for a test.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "line_process.h"

namespace orbit::test {

class BackendEmulator : public LineProcess {
 public:
  static constexpr const char* kAnonKey = "test-anon-key-0123456789";

  BackendEmulator()
      : LineProcess(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(ORBIT_BACKEND_EMULATOR), QStringLiteral("--lifetime"), QStringLiteral("600"),
                     QStringLiteral("--anon-key"), QString::fromLatin1(kAnonKey)},
                    60000) {}

  // "sql ...", "drop-sockets", "heartbeats off", "restart" are answered OK.
  bool sql(const QString& statement) { return command("sql " + statement.toUtf8()); }

  // The REST requests seen, oldest first.
  QJsonArray requests() { return QJsonDocument::fromJson(ask("requests", 10000).mid(9)).array(); }
};

}  // namespace orbit::test
