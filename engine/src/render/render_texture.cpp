#include "eng/render/render_texture.h"

#include <GLES2/gl2.h>

#include "eng/base/assert.h"
#include "eng/render/image.h"
#include "render/framebuffer.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
  return createAutoreleased<RenderTexture>(width, height);
}

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

bool RenderTexture::init(int width, int height) {
  texture_ = Texture2D::createEmpty(width, height);
  if (!texture_) return false;
  framebuffer_ = std::make_unique<Framebuffer>();
  return framebuffer_->init(texture_->getName(), width, height);
}

void RenderTexture::begin(Renderer& renderer, const Color4F& clearColor) {
  ENG_ASSERT(!drawing_, "RenderTexture::begin twice without end");
  renderer.render();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  previousViewport_ = renderer.getViewport();
  previousProjection_ = renderer.getProjection();
  drawing_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_->getName());
  renderer.setViewport({0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh()});
  renderer.setDesignSize(texture_->getContentSize());
  renderer.clear(clearColor);
}

void RenderTexture::end(Renderer& renderer) {
  ENG_ASSERT(drawing_, "RenderTexture::end without begin");
  renderer.render();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  renderer.setViewport(previousViewport_);
  renderer.setProjection(previousProjection_);
  drawing_ = false;
}

Image* RenderTexture::newImage() const {
  const FramebufferBinding binding(framebuffer_->getName());
  return readPixelsUpright(0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh());
}

bool RenderTexture::saveToFile(const std::string& path, int jpegQuality) const {
  const Image* image = newImage();
  return image != nullptr && image->saveToFile(path, jpegQuality);
}

}  // namespace eng
