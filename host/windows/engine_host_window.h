// The top-level window whose only content is the engine's view. It creates the engine from
// the project, registers the plug-ins and shows itself once the application has drawn its
// first frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orbit_engine/orbit_engine.h"
#include "win32_window.h"

namespace orbit::host {

// What the engine is created with, relative to the executable's folder.
struct Project {
  ProjectPaths paths;
  std::vector<std::string> entryArguments;  // UTF-8
};

class EngineHostWindow : public Win32Window {
 public:
  explicit EngineHostWindow(Project project);
  ~EngineHostWindow() override;

 protected:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool onWindowCreated() override;
  void onWindowDestroyed() override;

 private:
  struct ControllerDeleter {
    void operator()(OrbitViewController* controller) const { OrbitViewControllerDestroy(controller); }
  };

  void attachEngineView(HWND view);

  Project m_project;
  // Owns the engine: releasing it shuts the engine down.
  std::unique_ptr<OrbitViewController, ControllerDeleter> m_controller;
};

}  // namespace orbit::host
