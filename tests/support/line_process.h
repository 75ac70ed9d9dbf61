// A helper program driven over its standard input and output, one line at a time (the
// provider and backend stand-ins, the request recorder). It is asked to quit when the test ends.
#pragma once

#include <QProcess>
#include <QStringList>

namespace orbit::test {

class LineProcess {
 public:
  // Starts the program and reads its first line, "PORT <n>".
  LineProcess(const QString& program, const QStringList& arguments, int startTimeoutMs = 10000) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000)) return;
    const QByteArray line = readLine(startTimeoutMs);
    if (line.startsWith("PORT ")) m_port = line.mid(5).trimmed().toInt();
  }

  ~LineProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.write("quit\n");
    if (!m_process.waitForFinished(15000)) {
      m_process.kill();
      m_process.waitForFinished(3000);
    }
  }

  bool ok() const { return m_port > 0; }
  int port() const { return m_port; }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

  // Sends one line and returns the answer line.
  QByteArray ask(const QByteArray& line, int timeoutMs = 20000) {
    m_process.write(line + '\n');
    return readLine(timeoutMs);
  }
  // A command answered with "OK".
  bool command(const QByteArray& line) { return ask(line).startsWith("OK"); }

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
