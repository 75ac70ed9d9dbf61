#pragma once

#include <QLibrary>
#include <QPointer>
#include <QQuickView>

#include <memory>

#include "engine.h"
#include "orbit_engine/app_host.h"

// The view the application draws into (a Qt Quick window) and the loaded application library.
// Owns the engine: destroying the controller shuts everything down.
struct OrbitViewController final : public orbit::AppHost {
  OrbitViewController(std::unique_ptr<OrbitEngine> engine, std::unique_ptr<QLibrary> appLibrary,
                      OrbitAppEntry entry, int width, int height);
  ~OrbitViewController() override;

  static OrbitViewController* create(int width, int height, OrbitEngine* engine);

  OrbitEngine* engine() const { return m_engine.get(); }
  QQuickView* view() const { return m_view.get(); }
  void forceRedraw();

  // orbit::AppHost
  QQmlEngine* qmlEngine() override;
  QQuickWindow* window() override;
  bool setRootComponent(const QUrl& url) override;
  void* pluginApi(const char* name) override;
  QStringList arguments() const override;
  QString assetsPath() const override;

 private:
  void firstFrameReady();

  std::unique_ptr<OrbitEngine> m_engine;
  std::unique_ptr<QLibrary> m_appLibrary;  // stays loaded while the controller lives
  std::unique_ptr<QQuickView> m_view;
  bool m_rootReady = false;
  bool m_firstFrameReported = false;
};
