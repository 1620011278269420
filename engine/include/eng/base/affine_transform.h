#pragma once
// AffineTransform: a 2D affine map  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.

#include "eng/base/rect.h"

namespace eng {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  [[nodiscard]] constexpr Vec2 apply(const Vec2& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // The axis-aligned bounding box of the transformed rectangle.
  [[nodiscard]] Rect apply(const Rect& r) const;
  // This transform applied after `first`: result(p) = this(first(p)).
  [[nodiscard]] constexpr AffineTransform after(const AffineTransform& first) const {
    return {a * first.a + c * first.b,        b * first.a + d * first.b,
            a * first.c + c * first.d,        b * first.c + d * first.d,
            a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }
  // The inverse map; the identity when the transform is singular.
  [[nodiscard]] AffineTransform inverted() const;
  constexpr bool operator==(const AffineTransform& o) const = default;

  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise rotation by radians.
  static AffineTransform rotation(float radians);

  static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace eng
