/*
 * Captures the context's framebuffer as an upright image, binding it only for the duration of the
 * read.
 */
#include "eng/render/graphics_context.h"

#include "render/framebuffer.h"

namespace eng {

Image* GraphicsContext::newImage() const {
  const FramebufferBinding binding(getFramebuffer());
  const Size size = getFramebufferSize();
  return readPixelsUpright(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
}

}  // namespace eng
