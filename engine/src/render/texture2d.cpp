#include "eng/render/texture2d.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "eng/base/log.h"
#include "eng/render/image.h"
#include "render/gl_state_cache.h"

namespace eng {

namespace {

float contentScaleFactor = 1.0f;

GLint toGlFilter(TextureFilter filter) {
  return filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

}  // namespace

Texture2D* Texture2D::createWithImage(const Image* image, TextureOptions options) {
  auto* texture = createAutoreleased<Texture2D>();
  return texture != nullptr && texture->initWithImage(image, options) ? texture : nullptr;
}

Texture2D* Texture2D::createEmpty(int width, int height, TextureOptions options) {
  auto* texture = createAutoreleased<Texture2D>();
  return texture != nullptr && texture->initEmpty(width, height, options) ? texture : nullptr;
}

Texture2D::~Texture2D() {
  if (name_ != 0) {
    GLStateCache::getInstance().forgetTexture(name_);
    glDeleteTextures(1, &name_);
  }
}

bool Texture2D::initWithImage(const Image* image, TextureOptions options) {
  if (image == nullptr || !image->isValid()) {
    log("render", "%s: %s", "Texture2D::initWithImage", "no valid image");
    return false;
  }
  if (!options.premultiplyAlpha || image->hasPremultipliedAlpha()) {
    options.premultiplyAlpha = image->hasPremultipliedAlpha();
    return upload(image->getWidth(), image->getHeight(), image->getData(), options);
  }
  // Premultiply a copy: the caller's image stays as it was.
  Image copy;
  if (!copy.initWithPixels(
          image->getWidth(), image->getHeight(),
          std::vector<std::uint8_t>(image->getData(), image->getData() + image->getDataSize()))) {
    return false;
  }
  copy.premultiplyAlpha();
  return upload(copy.getWidth(), copy.getHeight(), copy.getData(), options);
}

bool Texture2D::initEmpty(int width, int height, TextureOptions options) {
  if (width <= 0 || height <= 0) {
    log("render", "%s: %s %dx%d", "Texture2D::initEmpty", "invalid size", width, height);
    return false;
  }
  return upload(width, height, nullptr, options);
}

bool Texture2D::upload(int width, int height, const std::uint8_t* pixels, TextureOptions options) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width > maxSize || height > maxSize) {
    log("render", "%s: %s %dx%d", "Texture2D", "larger than the GL allows", width, height);
    return false;
  }
  if (name_ == 0) glGenTextures(1, &name_);
  GLStateCache::getInstance().bindTexture2D(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (pixels == nullptr) clearToTransparent(width, height);
  width_ = width;
  height_ = height;
  premultiplied_ = options.premultiplyAlpha;
  applyFilter(options.filter);
  return true;
}

void Texture2D::clearToTransparent(int width, int height) {
  // A new texture's pixels are undefined; a band of zero rows at a time sets them without
  // a whole picture's worth of zeros in memory.
  constexpr int kBandBytes = 256 * 1024;
  const int bandRows = std::clamp(kBandBytes / (width * 4), 1, height);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width) * bandRows * 4, 0);
  for (int y = 0; y < height; y += bandRows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(bandRows, height - y), GL_RGBA,
                    GL_UNSIGNED_BYTE, zeros.data());
  }
}

void Texture2D::updatePixels(int x, int y, int width, int height, const std::uint8_t* pixels) {
  GLStateCache::getInstance().bindTexture2D(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

Size Texture2D::getContentSizeInPixels() const {
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

Size Texture2D::getContentSize() const {
  return getContentSizeInPixels() * (1.0f / contentScaleFactor);
}

void Texture2D::setFilter(TextureFilter filter) {
  if (filter != filter_ && name_ != 0) applyFilter(filter);
}

void Texture2D::applyFilter(TextureFilter filter) {
  filter_ = filter;
  GLStateCache::getInstance().bindTexture2D(name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, toGlFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, toGlFilter(filter));
}

void Texture2D::setContentScaleFactor(float scale) {
  if (scale > 0.0f) contentScaleFactor = scale;
}

float Texture2D::getContentScaleFactor() { return contentScaleFactor; }

}  // namespace eng
