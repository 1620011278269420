/*
 * Both helpers fill a tightly packed buffer of four bytes per pixel and move it into a new image,
 * leaving any source untouched.
 */
#include "painting/pixel_rect.h"

#include <vector>

#include "eng/render/image.h"

// Nothing is clipped here: rect must already lie inside the image. In an image 100 wide, left 10
// and top 2 start at byte (2 * 100 + 10) * 4 = 840.
eng::Image* cropImage(const eng::Image& image, const PixelRect& rect) {
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rect.height));
  for (int y = 0; y < rect.height; ++y) {
    const std::uint8_t* from =
        image.getData() +
        (static_cast<std::size_t>(rect.top + y) * image.getWidth() + rect.left) * 4;
    std::copy_n(from, rowBytes, pixels.data() + rowBytes * y);
  }
  return eng::Image::createWithPixels(rect.width, rect.height, std::move(pixels));
}

eng::Image* solidImage(int width, int height, eng::Color4B color) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = color.r;
    pixels[i + 1] = color.g;
    pixels[i + 2] = color.b;
    pixels[i + 3] = color.a;
  }
  return eng::Image::createWithPixels(width, height, std::move(pixels));
}
