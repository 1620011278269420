/*
 * Builds framebuffers that draw into a given texture, binds one for the length of a scope and
 * reads pixels back as an image. Every step needs a current GL context. Both init and
 * FramebufferBinding note the framebuffer bound before them and put it back. A Framebuffer deletes
 * its own renderbuffers but not the colour texture, which stays with the caller.
 */
#include "render/framebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string_view>
#include <vector>

#include "eng/base/log.h"
#include "eng/render/image.h"

namespace eng {

namespace {

// Leaves the new renderbuffer bound; the caller must delete the name.
unsigned createRenderbuffer(GLenum format, int width, int height) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return name;
}

}  // namespace

// Compares whole names, because a plain substring search would also find a name inside a longer
// one. False when the GL returns no list.
bool hasGlExtension(const char* extension) {
  const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (list == nullptr) return false;
  const std::string_view all(list);
  const std::string_view wanted(extension);
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find(' ', start);
    // The last name has no space after it.
    if (end == std::string_view::npos) end = all.size();
    if (all.substr(start, end - start) == wanted) return true;
    start = end + 1;
  }
  return false;
}

Framebuffer::~Framebuffer() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
  if (stencil_ != 0) glDeleteRenderbuffers(1, &stencil_);
}

// width and height must be those of the texture, since ES 2.0 calls a framebuffer with attachments
// of different sizes incomplete. After a failure the destructor still deletes what was created.
bool Framebuffer::init(unsigned colorTexture, int width, int height) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
  if (hasGlExtension("GL_OES_packed_depth_stencil")) {
    depthStencil_ = createRenderbuffer(GL_DEPTH24_STENCIL8_OES, width, height);
    // ES 2.0 has no combined attachment point, so the one packed buffer is attached twice and
    // stencil_ is not used.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
  } else {
    const GLenum depthFormat =
        hasGlExtension("GL_OES_depth24") ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16;
    depthStencil_ = createRenderbuffer(depthFormat, width, height);
    stencil_ = createRenderbuffer(GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Restored before the status is tested, so success and failure both leave the caller's
  // framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log("render", "%s: %s 0x%x", "Framebuffer::init", "incomplete framebuffer", status);
    return false;
  }
  return true;
}

FramebufferBinding::FramebufferBinding(unsigned framebuffer) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

FramebufferBinding::~FramebufferBinding() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
}

// Reads from the framebuffer bound at the time, with x and y counted from its lower left corner.
Image* readPixelsUpright(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  // Keeps rows tightly packed as the vector expects; with an alignment of 8, a row of 3 pixels
  // would take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  Image* image = Image::createWithPixels(width, height, std::move(pixels));
  // GL rows run bottom-up; an Image runs top-down.
  if (image != nullptr) image->flipVertical();
  return image;
}

}  // namespace eng
