#pragma once
// Rect: an axis-aligned rectangle given by its lower-left origin and size.

#include "eng/base/vec2.h"

namespace eng {

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect& o) const = default;

  [[nodiscard]] constexpr float getMinX() const { return origin.x; }
  [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
  [[nodiscard]] constexpr float getMinY() const { return origin.y; }
  [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }

  // Inclusive of all four edges.
  [[nodiscard]] constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // True when the rectangles overlap or touch.
  [[nodiscard]] constexpr bool intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  // The smallest rectangle holding both.
  [[nodiscard]] Rect unionWithRect(const Rect& o) const;
  // The overlap of both; a zero rectangle when they do not overlap.
  [[nodiscard]] Rect intersection(const Rect& o) const;

  static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace eng
