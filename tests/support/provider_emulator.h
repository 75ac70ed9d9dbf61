// Starts tools/provider_emulator for a test and talks to it over its standard input.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace orbit::test {

class ProviderEmulator {
 public:
  explicit ProviderEmulator(QStringList arguments = {}) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(ORBIT_PROVIDER_EMULATOR), QStringLiteral("--lifetime"),
                                QStringLiteral("300")} + arguments);
    if (!m_process.waitForStarted(10000)) return;
    const QByteArray line = readLine();
    if (line.startsWith("PORT ")) m_port = line.mid(5).trimmed().toInt();
  }

  ~ProviderEmulator() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.write("quit\n");
    if (!m_process.waitForFinished(3000)) {
      m_process.kill();
      m_process.waitForFinished(3000);
    }
  }

  bool ok() const { return m_port > 0; }
  int port() const { return m_port; }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

  // "fault down", "delay 100", ...
  bool command(const QByteArray& text) {
    m_process.write(text + '\n');
    return readLine().startsWith("OK");
  }

  // Requests seen per path and action, e.g. "player_api:get_live_streams:196".
  QJsonObject stats() {
    m_process.write("stats\n");
    const QByteArray line = readLine();
    return QJsonDocument::fromJson(line.mid(6)).object();
  }
  void resetStats() { command("reset-stats"); }

 private:
  QByteArray readLine() {
    while (!m_process.canReadLine())
      if (!m_process.waitForReadyRead(10000)) return {};
    return m_process.readLine();
  }

  QProcess m_process;
  int m_port = 0;
};

}  // namespace orbit::test
