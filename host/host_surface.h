#pragma once
// HostSurface: what a host mode gives the frame loop — the GL context it draws with and
// the window events it delivers (a headless surface has none).

#include "host_emulation.h"

namespace eng {
class GraphicsContext;
}

namespace host {

class HostSurface {
 public:
  HostSurface() = default;
  HostSurface(const HostSurface&) = delete;
  HostSurface& operator=(const HostSurface&) = delete;
  virtual ~HostSurface() = default;

  [[nodiscard]] virtual eng::GraphicsContext& getContext() = 0;
  // Delivers pending window and input events; false once the window asks to close.
  virtual bool pollEvents() = 0;
  // How the game's message boxes are shown; empty when they are only logged.
  [[nodiscard]] virtual MessageBoxHook getMessageBoxHook() { return {}; }
};

}  // namespace host
