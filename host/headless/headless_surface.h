#pragma once
// The headless surface: an offscreen framebuffer of a fixed size on the render module's
// surfaceless EGL context. No window, no display server, no events.

#include <memory>

#include "host_surface.h"

namespace host {

// Null with a log line when no GLES 2.0 driver is available.
[[nodiscard]] std::unique_ptr<HostSurface> createHeadlessSurface(int width, int height);

}  // namespace host
