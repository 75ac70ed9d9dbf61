/*
 * Releases a plug-in's published API through its destroy function.
 */
#include "plugin_registrar.h"

OrbitPluginRegistrar::~OrbitPluginRegistrar() {
  if (api && destroy) destroy(api);
}
