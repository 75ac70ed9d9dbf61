// Export marker shared by the plug-in libraries.
#pragma once

#if defined(_WIN32)
#  define ORBIT_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define ORBIT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
