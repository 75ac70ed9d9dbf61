// What the engine hands the application's entry: the QML engine and window to build the
// interface in, the plug-ins the host registered, and the command-line arguments.
#pragma once

#include <QStringList>
#include <QUrl>

class QQmlEngine;
class QQuickWindow;

namespace orbit {

class AppHost {
public:
  virtual ~AppHost() = default;

  virtual QQmlEngine* qmlEngine() = 0;
  virtual QQuickWindow* window() = 0;

  // Creates the root view from a QML component and shows it as the window's content.
  // Returns false (and logs the QML errors) when the component cannot be created.
  virtual bool setRootComponent(const QUrl& url) = 0;

  // The interface object a plug-in published under its name, or null.
  virtual void* pluginApi(const char* name) = 0;

  virtual QStringList arguments() const = 0;
  virtual QString assetsPath() const = 0;
};

}  // namespace orbit

// The one symbol the application library exports. Runs on the engine's loop.
extern "C" {
typedef void (*OrbitAppEntry)(orbit::AppHost* host);
}
inline constexpr const char* kOrbitAppEntrySymbol = "orbit_app_main";
