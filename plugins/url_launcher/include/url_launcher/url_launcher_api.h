// Opens an address with the system's default handler. Reached by the name "url_launcher".
#pragma once

#include <QUrl>

namespace orbit::urllauncher {

inline constexpr const char* kPluginName = "url_launcher";

class UrlLauncherApi {
 public:
  virtual ~UrlLauncherApi() = default;
  // Web addresses only (http, https); false when the address is refused or nothing opened it.
  virtual bool launch(const QUrl& url) = 0;
};

}  // namespace orbit::urllauncher
