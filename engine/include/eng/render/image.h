#pragma once
// Image: RGBA8888 pixels in memory, rows top-down, decoded from PNG or JPEG and saved as
// PNG or JPEG. Any other format, and a picture beyond the size limits, is refused before
// its pixels are allocated.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/ref.h"

namespace eng {

class Image : public Ref {
 public:
  // The largest picture decoded: pixels a side, and bytes of RGBA pixels.
  static constexpr int kMaxSide = 8192;
  static constexpr std::size_t kMaxDecodedBytes = std::size_t{64} << 20;

  // An empty (invalid) image; fill it with one of the init operations.
  [[nodiscard]] static Image* create() { return createAutoreleased<Image>(); }
  // Auto-released images, or null with one log line when the data cannot be decoded.
  [[nodiscard]] static Image* createWithImageFile(const std::string& path);
  [[nodiscard]] static Image* createWithImageData(std::span<const std::uint8_t> encoded);
  // Takes width x height RGBA pixels, top row first.
  [[nodiscard]] static Image* createWithPixels(int width, int height,
                                               std::vector<std::uint8_t> pixels);

  bool init() { return true; }
  // Decodes a PNG or JPEG; on failure logs one line and leaves the image invalid.
  [[nodiscard]] bool initWithImageFile(const std::string& path);
  // The same, handing back why it failed instead of logging it (for a worker thread that
  // reports to the main thread).
  [[nodiscard]] bool initWithImageFile(const std::string& path, std::string& error);
  [[nodiscard]] bool initWithImageData(std::span<const std::uint8_t> encoded);
  [[nodiscard]] bool initWithPixels(int width, int height, std::vector<std::uint8_t> pixels);

  [[nodiscard]] bool isValid() const { return width_ > 0 && height_ > 0; }
  [[nodiscard]] int getWidth() const { return width_; }
  [[nodiscard]] int getHeight() const { return height_; }
  [[nodiscard]] const std::uint8_t* getData() const { return pixels_.data(); }
  [[nodiscard]] std::size_t getDataSize() const { return pixels_.size(); }
  // The pixel at column x, row y counted from the top.
  [[nodiscard]] Color4B getPixel(int x, int y) const;
  // True once premultiplied, and for a decoded file without alpha (nothing to multiply).
  [[nodiscard]] bool hasPremultipliedAlpha() const { return premultiplied_; }

  // Multiplies colour by alpha in place (once; a second call does nothing).
  void premultiplyAlpha();
  // Turns the rows upside down.
  void flipVertical();

  // Saves by the file's extension: ".png", or ".jpg"/".jpeg" (alpha dropped);
  // false with a log line on an unknown extension or a write failure.
  [[nodiscard]] bool saveToFile(const std::string& path, int jpegQuality = 90) const;
  [[nodiscard]] bool savePng(const std::string& path) const;
  // quality 1..100.
  [[nodiscard]] bool saveJpeg(const std::string& path, int quality = 90) const;

 private:
  template <class Init>
  static Image* createWith(Init init);
  template <class Encode>
  bool save(const std::string& path, const char* operation, Encode encode) const;
  // Decodes without logging; nothing on success, else why it failed.
  std::optional<std::string> decode(std::span<const std::uint8_t> encoded);

  int width_ = 0;
  int height_ = 0;
  bool premultiplied_ = false;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace eng
