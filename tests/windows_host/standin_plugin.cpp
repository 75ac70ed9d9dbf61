// A plug-in library that only registers: it publishes nothing of use, so the record shows the
// order in which the host registered the plug-ins.
#include "orbit_engine/orbit_engine.h"

#if defined(ORBIT_STANDIN_PLUGIN_deep_link)
#include "deep_link/deep_link_plugin.h"
#define ORBIT_STANDIN_REGISTER DeepLinkPluginRegisterWithRegistrar
#elif defined(ORBIT_STANDIN_PLUGIN_video_player)
#include "video_player/video_player_plugin.h"
#define ORBIT_STANDIN_REGISTER VideoPlayerPluginRegisterWithRegistrar
#else
#include "url_launcher/url_launcher_plugin.h"
#define ORBIT_STANDIN_REGISTER UrlLauncherPluginRegisterWithRegistrar
#endif

extern "C" __declspec(dllexport) void ORBIT_STANDIN_REGISTER(OrbitPluginRegistrar* registrar) {
  OrbitPluginRegistrarPublish(registrar, nullptr, nullptr);
}
