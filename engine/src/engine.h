#pragma once

#include <QByteArrayList>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "orbit_engine/orbit_engine.h"
#include "plugin_registrar.h"

// The toolkit instance and what the host configured: project paths, the arguments handed to
// the application, the plug-ins' registrars and the next-frame callback.
struct OrbitEngine {
  explicit OrbitEngine(const OrbitProject& project);
  ~OrbitEngine();

  OrbitPluginRegistrar* registrar(const char* name);
  void* pluginApi(const char* name) const;

  QString assetsPath;
  QString appLibraryPath;
  QStringList entrypointArguments;
  QByteArrayList entrypointArgumentsUtf8;  // as the plug-ins read them

  OrbitNextFrameCallback nextFrameCallback = nullptr;
  void* nextFrameUserData = nullptr;

 private:
  // QGuiApplication keeps references to argc and argv: they live as long as the engine.
  int m_argc = 1;
  QByteArray m_programName;
  std::vector<char*> m_argv;
  std::unique_ptr<QGuiApplication> m_app;
  std::map<QByteArray, std::unique_ptr<OrbitPluginRegistrar>> m_registrars;
};

QString orbitResolveProjectPath(const char* path);
