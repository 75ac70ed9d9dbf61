// Starts tools/provider_emulator for a test and talks to it over its standard input.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include "line_process.h"

namespace orbit::test {

class ProviderEmulator : public LineProcess {
 public:
  explicit ProviderEmulator(QStringList arguments = {})
      : LineProcess(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(ORBIT_PROVIDER_EMULATOR), QStringLiteral("--lifetime"),
                                QStringLiteral("300")} + arguments) {}

  // Requests seen per path and action, e.g. "player_api:get_live_streams:196".
  QJsonObject stats() { return QJsonDocument::fromJson(ask("stats").mid(6)).object(); }
  void resetStats() { command("reset-stats"); }
};

// Makes the provider's test media once per build folder; true when it is there.
inline bool ensureTestMedia() {
  return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(ORBIT_MAKE_MEDIA),
                                                    QStringLiteral(ORBIT_TEST_MEDIA_DIR)}) == 0;
}

// A provider serving the test media, with a small catalogue.
inline QStringList mediaProviderArguments(int liveChannels) {
  return {QStringLiteral("--media-dir"), QStringLiteral(ORBIT_TEST_MEDIA_DIR), QStringLiteral("--live"),
          QString::number(liveChannels)};
}

}  // namespace orbit::test
