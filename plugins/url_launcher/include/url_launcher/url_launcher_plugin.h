/*
 * Declares the C entry point that publishes the URL launcher interface.
 */
#pragma once

#include "orbit_engine/orbit_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

void UrlLauncherPluginRegisterWithRegistrar(OrbitPluginRegistrar* registrar);

#ifdef __cplusplus
}
#endif
