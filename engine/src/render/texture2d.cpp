/*
 * Owns one RGBA texture in GL and fills, changes, resizes and filters it. The create methods all
 * go through upload, which checks the size, makes the name and allocates the pixels; only then can
 * the other steps work on name_. Binding goes through the shared state cache, which is told before
 * a name is deleted. Sizes are in pixels, except the content size, which is divided by one scale
 * factor shared by all textures.
 */
#include "eng/render/texture2d.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "eng/base/log.h"
#include "eng/render/image.h"
#include "render/framebuffer.h"
#include "render/gl_state_cache.h"

namespace eng {

namespace {

float contentScaleFactor = 1.0f;

// Neither filter uses mipmaps, which matters because only level 0 is ever uploaded.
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

Texture2D* Texture2D::createUncleared(int width, int height, TextureOptions options) {
  if (width <= 0 || height <= 0) {
    log("render", "%s: %s %dx%d", "Texture2D::createUncleared", "invalid size", width, height);
    return nullptr;
  }
  auto* texture = createAutoreleased<Texture2D>();
  return texture != nullptr && texture->upload(width, height, nullptr, options) ? texture : nullptr;
}

// Stays 0 if GL writes nothing, and upload then refuses every positive size.
int Texture2D::getMaxSize() {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  return maxSize;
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
  // premultiplyAlpha ends up saying what the pixels are, not what was asked: an already
  // premultiplied image stays so even when the option is false.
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
  if (!upload(width, height, nullptr, options)) return false;
  clearToTransparent(width, height);
  return true;
}

bool Texture2D::upload(int width, int height, const std::uint8_t* pixels, TextureOptions options) {
  const int maxSize = getMaxSize();
  if (width > maxSize || height > maxSize) {
    log("render", "%s: %s %dx%d", "Texture2D", "larger than the GL allows", width, height);
    return false;
  }
  // resize sets name_ to 0 to get a second texture here; otherwise an existing name is reused.
  if (name_ == 0) glGenTextures(1, &name_);
  GLStateCache::getInstance().bindTexture2D(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GLES2 samples a texture whose sides are not powers of two only with clamped edges and no
  // mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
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
  // A width of 1024 gives 262144 / 4096 = 64 rows a band. Very wide rows would give 0, so at least
  // 1 is used, and never more than height, which must be positive.
  const int bandRows = std::clamp(kBandBytes / (width * 4), 1, height);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width) * bandRows * 4, 0);
  for (int y = 0; y < height; y += bandRows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(bandRows, height - y), GL_RGBA,
                    GL_UNSIGNED_BYTE, zeros.data());
  }
}

// The rectangle must lie inside the texture, and pixels must hold width * height * 4 bytes with no
// gaps between rows.
void Texture2D::updatePixels(int x, int y, int width, int height, const std::uint8_t* pixels) {
  GLStateCache::getInstance().bindTexture2D(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// Keeps the old texture until the new one holds the shared part of the picture, so a failure can
// put everything back. On success getName() changes, and a stored name has to be fetched again.
bool Texture2D::resize(int width, int height) {
  if (name_ == 0 || width <= 0 || height <= 0) {
    log("render", "%s: %s %dx%d", "Texture2D::resize", "no texture or invalid size", width, height);
    return false;
  }
  if (width == width_ && height == height_) return true;
  const unsigned old = name_;
  const int oldWidth = width_;
  const int oldHeight = height_;
  name_ = 0;
  if (!upload(width, height, nullptr, {premultiplied_, filter_}) ||
      !copyPixelsFrom(old, std::min(width, oldWidth), std::min(height, oldHeight))) {
    // Still 0 if upload refused the size before making a name.
    if (name_ != 0) {
      GLStateCache::getInstance().forgetTexture(name_);
      glDeleteTextures(1, &name_);
    }
    name_ = old;
    width_ = oldWidth;
    height_ = oldHeight;
    return false;
  }
  GLStateCache::getInstance().forgetTexture(old);
  glDeleteTextures(1, &old);
  return true;
}

bool Texture2D::copyPixelsFrom(unsigned from, int width, int height) {
  // GLES2 reads a texture only through a framebuffer it is attached to.
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  bool copied = false;
  {
    const FramebufferBinding binding(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
    copied = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (copied) {
      // The copy reads the bound framebuffer and writes the bound texture, so both must be set.
      GLStateCache::getInstance().bindTexture2D(name_);
      glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    }
  }
  glDeleteFramebuffers(1, &framebuffer);
  if (!copied) log("render", "%s: %s", "Texture2D::resize", "cannot read the texture back");
  return copied;
}

Size Texture2D::getContentSize() const {
  // With a factor of 2, 200 pixels count as 100. Worked out on each call, so a new factor applies
  // to existing textures too.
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
  // Ignoring 0 and below keeps the division in getContentSize valid.
  if (scale > 0.0f) contentScaleFactor = scale;
}

float Texture2D::getContentScaleFactor() { return contentScaleFactor; }

}  // namespace eng
