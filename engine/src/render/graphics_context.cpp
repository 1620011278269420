#include "eng/render/graphics_context.h"

#include <GLES2/gl2.h>

#include "render/framebuffer.h"

namespace eng {

Image* GraphicsContext::newImage() const {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, getFramebuffer());
  const Size size = getFramebufferSize();
  Image* image =
      readPixelsUpright(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return image;
}

}  // namespace eng
