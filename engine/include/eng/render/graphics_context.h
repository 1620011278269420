#pragma once
// GraphicsContext: the GLES 2.0 context the engine draws with, and the framebuffer it
// draws into. Hosts make one (a window or an offscreen target); the renderer only needs
// it current.

#include <memory>

#include "eng/base/vec2.h"

namespace eng {

class Image;

class GraphicsContext {
 public:
  GraphicsContext() = default;
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;
  virtual ~GraphicsContext() = default;

  // Makes the context current on the calling thread and binds its framebuffer.
  virtual bool makeCurrent() = 0;
  // Shows the finished frame (a window swaps; an offscreen target does nothing).
  virtual void present() = 0;
  // Framebuffer size in pixels.
  [[nodiscard]] virtual Size getFramebufferSize() const = 0;
  // The GL name of the framebuffer the frame is drawn into (0 for a window).
  [[nodiscard]] virtual unsigned getFramebuffer() const = 0;

  // The whole framebuffer read back upright; null when nothing can be read.
  [[nodiscard]] Image* newImage() const;
};

// An offscreen context of width x height pixels with no window and no display server;
// null with a log line when no GLES 2.0 driver is available.
[[nodiscard]] std::unique_ptr<GraphicsContext> createHeadlessContext(int width, int height);

}  // namespace eng
