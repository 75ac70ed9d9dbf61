#include "url_launcher/url_launcher_plugin.h"

#include <QDesktopServices>

#include "plugin_support.h"
#include "url_launcher/url_launcher_api.h"

namespace {

class DesktopUrlLauncher final : public orbit::urllauncher::UrlLauncherApi {
 public:
  bool launch(const QUrl& url) override {
    // Addresses come from remote configuration: never hand other schemes (files, custom
    // handlers) to the desktop.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
      return false;
    return QDesktopServices::openUrl(url);
  }
};

}  // namespace

extern "C" ORBIT_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(
    OrbitPluginRegistrar* registrar) {
  orbit::plugin::publish<orbit::urllauncher::UrlLauncherApi>(
      registrar, std::make_unique<DesktopUrlLauncher>());
}
