/*
 * Draws through the renderer into a texture and reads or writes its pixels as images. Between
 * begin and end the renderer's target, viewport, projection and space are switched over and then
 * put back. Added commands are only queued, so both ends flush the queue to keep each command with
 * its own target. Image coordinates count from the top, texture rows from the bottom, and the
 * rectangle methods convert between them.
 */
#include "eng/render/render_texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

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
  beginKeepingPixels(renderer);
  renderer.clear(clearColor);
}

void RenderTexture::beginKeepingPixels(Renderer& renderer) {
  ENG_ASSERT(!drawing_, "RenderTexture::begin twice without end");
  // Commands queued earlier belong to the previous target and must be drawn before it is switched
  // away.
  renderer.render();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  previousViewport_ = renderer.getViewport();
  previousProjection_ = renderer.getProjection();
  drawing_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_->getName());
  renderer.setViewport({0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh()});
  renderer.setDesignSize(texture_->getContentSize());
  // What is drawn into it starts from its own world space, whichever space was current.
  renderer.pushWorldSpace();
}

void RenderTexture::end(Renderer& renderer) {
  ENG_ASSERT(drawing_, "RenderTexture::end without begin");
  // The queue has to be drawn while this framebuffer, viewport and projection are still set.
  renderer.render();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  renderer.setViewport(previousViewport_);
  renderer.setProjection(previousProjection_);
  renderer.popSpace();
  drawing_ = false;
}

// Reads what has been drawn so far; commands still queued in the renderer are not flushed first.
Image* RenderTexture::newImage() const {
  const FramebufferBinding binding(framebuffer_->getName());
  return readPixelsUpright(0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh());
}

// Subtracting left, instead of adding it to width, avoids overflow. In a texture 256 wide, left
// 200 allows width 56 but not 57.
bool RenderTexture::containsPixels(int left, int top, int width, int height) const {
  return width > 0 && height > 0 && left >= 0 && top >= 0 &&
         width <= texture_->getPixelsWide() - left && height <= texture_->getPixelsHigh() - top;
}

Image* RenderTexture::newImage(int left, int top, int width, int height) const {
  if (!containsPixels(left, top, width, height)) return nullptr;
  const FramebufferBinding binding(framebuffer_->getName());
  // Converts from top to bottom: in a texture 100 high, top 10 and height 20 give a lowest row of
  // 70.
  return readPixelsUpright(left, texture_->getPixelsHigh() - top - height, width, height);
}

bool RenderTexture::writePixels(int left, int top, const Image& image) {
  if (!containsPixels(left, top, image.getWidth(), image.getHeight())) return false;
  // The texture's rows run bottom-up, as the framebuffer draws them.
  const std::size_t rowBytes = static_cast<std::size_t>(image.getWidth()) * 4;
  std::vector<std::uint8_t> rows(image.getDataSize());
  // Reverses the rows: of 3, image row 0 lands in row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < image.getHeight(); ++y) {
    std::copy_n(image.getData() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                rows.data() + static_cast<std::size_t>(image.getHeight() - 1 - y) * rowBytes);
  }
  texture_->updatePixels(left, texture_->getPixelsHigh() - top - image.getHeight(),
                         image.getWidth(), image.getHeight(), rows.data());
  return true;
}

bool RenderTexture::saveToFile(const std::string& path, int jpegQuality) const {
  const Image* image = newImage();
  return image != nullptr && image->saveToFile(path, jpegQuality);
}

}  // namespace eng
