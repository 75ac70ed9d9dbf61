#pragma once

#include "orbit_engine/orbit_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

// Publishes the video back end (orbit::video::VideoPlayerApi) under the name "video_player".
void VideoPlayerPluginRegisterWithRegistrar(OrbitPluginRegistrar* registrar);

#ifdef __cplusplus
}
#endif
