// Starts tools/backend_emulator (REST and realtime over a throwaway PostgreSQL) for a test.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

namespace orbit::test {

class BackendEmulator {
 public:
  static constexpr const char* kAnonKey = "test-anon-key-0123456789";

  BackendEmulator() {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(ORBIT_BACKEND_EMULATOR), QStringLiteral("--lifetime"), QStringLiteral("600"),
                     QStringLiteral("--anon-key"), QString::fromLatin1(kAnonKey)});
    if (!m_process.waitForStarted(10000)) return;
    const QByteArray line = readLine(60000);
    if (line.startsWith("PORT ")) m_port = line.mid(5).trimmed().toInt();
  }

  ~BackendEmulator() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.write("quit\n");
    if (!m_process.waitForFinished(15000)) {
      m_process.kill();
      m_process.waitForFinished(3000);
    }
  }

  bool ok() const { return m_port > 0; }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

  // "sql ...", "drop-sockets", "heartbeats off", "restart": true when it answered OK.
  bool command(const QByteArray& text) {
    m_process.write(text + '\n');
    return readLine(20000).startsWith("OK");
  }
  bool sql(const QString& statement) { return command("sql " + statement.toUtf8()); }

  // The REST requests seen, oldest first.
  QJsonArray requests() {
    m_process.write("requests\n");
    return QJsonDocument::fromJson(readLine(10000).mid(9)).array();
  }

 private:
  QByteArray readLine(int timeoutMs) {
    while (!m_process.canReadLine())
      if (!m_process.waitForReadyRead(timeoutMs)) return {};
    return m_process.readLine();
  }

  QProcess m_process;
  int m_port = 0;
};

}  // namespace orbit::test
