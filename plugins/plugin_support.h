// Shared by the plug-in libraries: the export marker and publishing an interface object.
#pragma once

#include <memory>

#include "orbit_engine/orbit_engine.h"

#if defined(_WIN32)
#  define ORBIT_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define ORBIT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

namespace orbit::plugin {

// Hands the registrar an object seen through its interface Api; the engine deletes it at
// shut-down.
template <typename Api>
void publish(OrbitPluginRegistrar* registrar, std::unique_ptr<Api> api) {
  OrbitPluginRegistrarPublish(registrar, api.release(),
                              [](void* object) { delete static_cast<Api*>(object); });
}

}  // namespace orbit::plugin
