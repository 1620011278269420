#pragma once
// PixelRect: a rectangle of whole pixels in an image, origin at the top-left, y down.

namespace eng {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelRect& o) const = default;
  [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] constexpr int right() const { return x + width; }
  [[nodiscard]] constexpr int bottom() const { return y + height; }
  [[nodiscard]] constexpr bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
           o.y < bottom();
  }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  [[nodiscard]] constexpr PixelRect unite(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int left = x < o.x ? x : o.x;
    const int top = y < o.y ? y : o.y;
    const int maxRight = right() > o.right() ? right() : o.right();
    const int maxBottom = bottom() > o.bottom() ? bottom() : o.bottom();
    return {left, top, maxRight - left, maxBottom - top};
  }
};

}  // namespace eng
