#pragma once

#include <QByteArray>

struct OrbitEngine;

// One per plug-in name: what the plug-in published and how to release it.
struct OrbitPluginRegistrar {
  OrbitEngine* engine = nullptr;
  QByteArray name;
  void* api = nullptr;
  void (*destroy)(void*) = nullptr;

  ~OrbitPluginRegistrar();
};
