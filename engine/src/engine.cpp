/*
 * Owns the QGuiApplication and what the host configured. Construction builds the application from
 * a one-entry argv, picks the scene-graph back end, resolves the project paths and copies the
 * arguments. Registrars are created on demand, one per plug-in name, and the view controller reads
 * the APIs they hold.
 */
#include "engine.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

// Null and empty give an empty string, and absolute paths pass through unchanged; a relative
// "data/app.so" becomes that path under the executable's folder.
QString orbitResolveProjectPath(const char* path) {
  const QString p = QString::fromUtf8(path ? path : "");
  if (p.isEmpty() || QDir::isAbsolutePath(p)) return p;
  return QDir(QCoreApplication::applicationDirPath()).filePath(p);
}

namespace {

// Real windows render through OpenGL (the video item needs it); headless platforms have no
// OpenGL, so they use the software scene graph unless the caller chose a back end.
void chooseGraphicsApi() {
  // Runs after the QGuiApplication exists, since platformName needs it, and before the first
  // QQuickWindow is created.
  if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) return;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  else
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

}  // namespace

OrbitEngine::OrbitEngine(const OrbitProject& project) : m_programName("orbit_iptv") {
  m_argv.push_back(m_programName.data());
  m_argv.push_back(nullptr);
  m_app = std::make_unique<QGuiApplication>(m_argc, m_argv.data());
  chooseGraphicsApi();

  assetsPath = orbitResolveProjectPath(project.assets_path);
  appLibraryPath = orbitResolveProjectPath(project.app_library_path);
  for (int i = 0; i < project.entrypoint_argc; ++i) {
    entrypointArgumentsUtf8 << QByteArray(project.entrypoint_argv[i]);
    entrypointArguments << QString::fromUtf8(entrypointArgumentsUtf8.back());
  }
}

OrbitEngine::~OrbitEngine() {
  // Registrars go first, so plug-in destroy functions run while the QGuiApplication still exists.
  m_registrars.clear();
  m_app.reset();
}

OrbitPluginRegistrar* OrbitEngine::registrar(const char* name) {
  // operator[] inserts an empty slot for an unknown name, which is filled below; pluginApi uses
  // find instead, so a lookup never creates a registrar.
  auto& slot = m_registrars[QByteArray(name)];
  if (!slot) {
    slot = std::make_unique<OrbitPluginRegistrar>();
    slot->engine = this;
    slot->name = QByteArray(name);
  }
  return slot.get();
}

void* OrbitEngine::pluginApi(const char* name) const {
  const auto it = m_registrars.find(QByteArray(name));
  return it == m_registrars.end() ? nullptr : it->second->api;
}
