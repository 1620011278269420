#pragma once
// Framebuffer: a GL framebuffer object with a colour texture and a depth 24 / stencil 8
// buffer, the target of offscreen contexts and render textures.

#include <cstdint>

namespace eng {

class Image;

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;
  ~Framebuffer();

  // Attaches colorTexture (an RGBA texture of width x height that this object does not
  // own) and a new depth/stencil buffer; false with a log line when the GL refuses.
  bool init(unsigned colorTexture, int width, int height);
  [[nodiscard]] unsigned getName() const { return framebuffer_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depthStencil_ = 0;  // packed depth 24 / stencil 8, or depth only beside stencil_
  unsigned stencil_ = 0;       // separate stencil when packed depth/stencil is missing
};

// Binds a framebuffer for the lifetime of the object, then restores the previous one.
class FramebufferBinding {
 public:
  explicit FramebufferBinding(unsigned framebuffer);
  ~FramebufferBinding();
  FramebufferBinding(const FramebufferBinding&) = delete;
  FramebufferBinding& operator=(const FramebufferBinding&) = delete;

 private:
  int previous_ = 0;
};

// The rows of the currently bound framebuffer from (x, y) with width x height pixels,
// flipped so that the top row comes first; null when the size is empty.
[[nodiscard]] Image* readPixelsUpright(int x, int y, int width, int height);

// True when the GL extension string names extension.
[[nodiscard]] bool hasGlExtension(const char* extension);

}  // namespace eng
