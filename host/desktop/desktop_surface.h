#pragma once
// The desktop surface: an SDL2 window with a GLES 2.0 context, portrait, resizable and
// HiDPI-aware. Window events become the director's frame size and the application's moves
// to the background and back; input goes to the engine through DesktopInput.

#include <memory>

#include "host_surface.h"

namespace host {

class Lifecycle;
struct HostOptions;

// A window sized from the options (--size, else fitted to the screen); null with a log
// line when no window or GLES 2.0 context can be made. lifecycle is not owned.
[[nodiscard]] std::unique_ptr<HostSurface> createDesktopSurface(const HostOptions& options,
                                                                Lifecycle& lifecycle);

}  // namespace host
