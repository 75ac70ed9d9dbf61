// The process-wide message handler: every line, Qt's own included, is redacted before it is
// written.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orbit {

using LogSink = std::function<void(const QString& line)>;

// Installs the handler. Lines go to standard error unless a sink is given (tests).
void installLogHandler(QStringList secrets, LogSink sink = {});

}  // namespace orbit
