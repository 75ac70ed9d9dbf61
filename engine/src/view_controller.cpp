/*
 * Owns the engine, the loaded application library and the Qt Quick view. Construction sizes the
 * view and defers the library's entry to the first loop turn. The application then sets its root
 * through the AppHost methods, and a successful load schedules the single first-frame report to
 * the host's callback.
 */
#include "view_controller.h"

#include <QDebug>
#include <QQmlEngine>
#include <QTimer>

OrbitViewController::OrbitViewController(std::unique_ptr<OrbitEngine> engine,
                                         std::unique_ptr<QLibrary> appLibrary, OrbitAppEntry entry,
                                         int width, int height)
    : m_engine(std::move(engine)),
      m_appLibrary(std::move(appLibrary)),
      m_view(std::make_unique<QQuickView>()) {
  m_view->setResizeMode(QQuickView::SizeRootObjectToView);
  m_view->resize(width, height);
  // The entry runs once the loop turns, so the host has registered its plug-ins by then.
  QTimer::singleShot(0, m_view.get(), [this, entry] { entry(this); });
}

OrbitViewController::~OrbitViewController() {
  // The view goes before the engine, whose destruction shuts down the QGuiApplication the view
  // needs.
  m_view.reset();
  m_engine.reset();
}

OrbitViewController* OrbitViewController::create(int width, int height, OrbitEngine* engine) {
  auto library = std::make_unique<QLibrary>(engine->appLibraryPath);
  auto entry = reinterpret_cast<OrbitAppEntry>(library->resolve(kOrbitAppEntrySymbol));
  // resolve loads the library first; a missing file and a missing symbol both end here.
  if (!entry) {
    qWarning().noquote() << "[Engine] Cannot load the application:" << library->errorString();
    return nullptr;  // the engine stays with the caller
  }
  return new OrbitViewController(std::unique_ptr<OrbitEngine>(engine), std::move(library), entry,
                                 width, height);
}

QQmlEngine* OrbitViewController::qmlEngine() { return m_view->engine(); }
QQuickWindow* OrbitViewController::window() { return m_view.get(); }

bool OrbitViewController::setRootComponent(const QUrl& url) {
  m_view->setSource(url);
  // Any status but Ready, including one still loading, logs the errors and returns false.
  if (m_view->status() != QQuickView::Ready) {
    for (const auto& error : m_view->errors()) qWarning().noquote() << "[Engine]" << error.toString();
    return false;
  }
  m_rootReady = true;
  // Report after this turn of the loop: bindings and layout of the root have settled by then.
  QTimer::singleShot(0, m_view.get(), [this] { firstFrameReady(); });
  return true;
}

void OrbitViewController::forceRedraw() {
  m_view->update();
  // Before the root is set, only a repaint is scheduled; the Linux host calls this before the
  // entry runs, so its report comes from setRootComponent.
  if (m_rootReady) QTimer::singleShot(0, m_view.get(), [this] { firstFrameReady(); });
}

void OrbitViewController::firstFrameReady() {
  // With no callback nothing is marked, so a report can still reach a callback that is set later.
  if (m_firstFrameReported || !m_engine->nextFrameCallback) return;
  m_firstFrameReported = true;
  m_engine->nextFrameCallback(m_engine->nextFrameUserData);
}

void* OrbitViewController::pluginApi(const char* name) { return m_engine->pluginApi(name); }
QStringList OrbitViewController::arguments() const { return m_engine->entrypointArguments; }
QString OrbitViewController::assetsPath() const { return m_engine->assetsPath; }
