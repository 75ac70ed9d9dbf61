/*
 * At registration, scans the engine's program arguments in order and publishes the first one that,
 * once trimmed, starts with one of the three accepted prefixes, compared in any case. The object
 * is published even when nothing matches, and initialLink() then returns an empty text.
 */
#include "deep_link/deep_link_plugin.h"

#include "deep_link/deep_link_api.h"
#include "plugin_support.h"

namespace {

class ArgumentDeepLink final : public orbit::deeplink::DeepLinkApi {
 public:
  explicit ArgumentDeepLink(QString link) : m_link(std::move(link)) {}
  QString initialLink() const override { return m_link; }

 private:
  QString m_link;
};

bool isLink(const QString& argument) {
  return argument.startsWith(QLatin1String("orbitplayer://"), Qt::CaseInsensitive) ||
         argument.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         argument.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

extern "C" ORBIT_PLUGIN_EXPORT void DeepLinkPluginRegisterWithRegistrar(
    OrbitPluginRegistrar* registrar) {
  QString link;
  const int count = OrbitPluginRegistrarArgumentCount(registrar);
  for (int i = 0; i < count && link.isEmpty(); ++i) {
    const QString argument = QString::fromUtf8(OrbitPluginRegistrarArgument(registrar, i)).trimmed();
    if (isLink(argument)) link = argument;
  }
  orbit::plugin::publish<orbit::deeplink::DeepLinkApi>(registrar,
                                                      std::make_unique<ArgumentDeepLink>(link));
}
