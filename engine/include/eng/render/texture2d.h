#pragma once
// Texture2D: an RGBA texture in GL memory, made from an Image.

#include <cstdint>

#include "eng/base/ref.h"
#include "eng/base/vec2.h"

namespace eng {

class Image;

enum class TextureFilter { Linear, Nearest };

// How one load turns an image into a texture.
struct TextureOptions {
  // Multiply colour by alpha before upload (the default; blend with ALPHA_PREMULTIPLIED).
  // Switch it off for one load to keep straight alpha.
  bool premultiplyAlpha = true;
  TextureFilter filter = TextureFilter::Linear;
};

class Texture2D : public Ref {
 public:
  // Auto-released textures, or null with a log line.
  [[nodiscard]] static Texture2D* createWithImage(const Image* image, TextureOptions options = {});
  // Width x height transparent pixels, e.g. for render targets.
  [[nodiscard]] static Texture2D* createEmpty(int width, int height, TextureOptions options = {});
  // Width x height pixels left undefined, for a texture that writes every pixel it samples
  // before drawing it (an atlas page): nothing is spent clearing what is never shown.
  [[nodiscard]] static Texture2D* createUncleared(int width, int height,
                                                  TextureOptions options = {});
  // The largest side the GL takes.
  [[nodiscard]] static int getMaxSize();

  ~Texture2D() override;

  bool init() { return true; }
  [[nodiscard]] bool initWithImage(const Image* image, TextureOptions options = {});
  [[nodiscard]] bool initEmpty(int width, int height, TextureOptions options = {});

  // Replaces a rectangle of pixels (RGBA, rows top-down, as stored in the texture).
  void updatePixels(int x, int y, int width, int height, const std::uint8_t* pixels);
  // Gives the texture a new size, keeping the pixels both sizes share (counted from the
  // first row); pixels new to it are undefined. The GL name changes, and normalised
  // coordinates taken before no longer fit: drawables that keep them compare
  // getContentSizeInPixels() with the size they used. False (logged, texture unchanged)
  // when the GL refuses.
  [[nodiscard]] bool resize(int width, int height);

  // The GL texture name.
  [[nodiscard]] unsigned getName() const { return name_; }
  [[nodiscard]] int getPixelsWide() const { return width_; }
  [[nodiscard]] int getPixelsHigh() const { return height_; }
  [[nodiscard]] Size getContentSizeInPixels() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
  }
  // Size in points: pixels divided by the content scale factor.
  [[nodiscard]] Size getContentSize() const;
  [[nodiscard]] bool hasPremultipliedAlpha() const { return premultiplied_; }
  void setFilter(TextureFilter filter);
  [[nodiscard]] TextureFilter getFilter() const { return filter_; }

  // Pixels per point of every texture (1 by default; the director sets it).
  static void setContentScaleFactor(float scale);
  [[nodiscard]] static float getContentScaleFactor();

 private:
  bool upload(int width, int height, const std::uint8_t* pixels, TextureOptions options);
  // Copies width x height pixels from the first row of texture `from` into this one.
  [[nodiscard]] bool copyPixelsFrom(unsigned from, int width, int height);
  // Sets every pixel of the bound texture to transparent black.
  static void clearToTransparent(int width, int height);
  void applyFilter(TextureFilter filter);

  unsigned name_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool premultiplied_ = false;
  TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace eng
