#pragma once
// PixelRect: a rectangle of canvas pixels counted from the upper-left corner, and the pixel
// copies the canvas tools share.

#include <algorithm>
#include <cstdint>

#include "eng/base/color.h"

namespace eng {
class Image;
}

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] int right() const { return left + width; }
  [[nodiscard]] int bottom() const { return top + height; }
  [[nodiscard]] PixelRect intersect(const PixelRect& o) const {
    const int l = std::max(left, o.left);
    const int t = std::max(top, o.top);
    return {l, t, std::max(0, std::min(right(), o.right()) - l),
            std::max(0, std::min(bottom(), o.bottom()) - t)};
  }
  bool operator==(const PixelRect&) const = default;
};

// The part of the image under rect (which must lie inside it), auto-released.
[[nodiscard]] eng::Image* cropImage(const eng::Image& image, const PixelRect& rect);
// An image of width x height pixels of one colour, auto-released.
[[nodiscard]] eng::Image* solidImage(int width, int height, eng::Color4B color);
