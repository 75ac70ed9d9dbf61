#include "video_player/video_player_plugin.h"

#include <mpv/client.h>

#include <clocale>

#include "mpv_backend.h"
#include "plugin_support.h"

extern "C" ORBIT_PLUGIN_EXPORT void VideoPlayerPluginRegisterWithRegistrar(
    OrbitPluginRegistrar* registrar) {
  // libmpv refuses to start unless numbers are formatted the C way; the toolkit has set the
  // user's locale by now.
  std::setlocale(LC_NUMERIC, "C");
  orbit::plugin::publish<orbit::video::VideoPlayerApi>(
      registrar, std::make_unique<orbit::video::MpvBackend>());
}
