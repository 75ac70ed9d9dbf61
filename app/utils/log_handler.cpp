#include "log_handler.h"

#include <QtGlobal>

#include <cstdio>

#include "log_redaction.h"

namespace orbit {
namespace {

struct HandlerState {
  QStringList secrets;
  LogSink sink;
};

HandlerState& state() {
  static HandlerState s;
  return s;
}

void handleMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  const QString line = redactSecrets(message, state().secrets);
  if (state().sink) {
    state().sink(line);
    return;
  }
  const QByteArray utf8 = line.toUtf8();
  std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

void installLogHandler(QStringList secrets, LogSink sink) {
  state().secrets = std::move(secrets);
  state().sink = std::move(sink);
  qInstallMessageHandler(handleMessage);
}

}  // namespace orbit
