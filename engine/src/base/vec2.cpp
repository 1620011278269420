/*
 * Vector helpers: normalized returns zero for a zero vector instead of dividing by zero, and
 * rotated takes (1, 0) by pi/2 to about (0, 1).
 */
#include "eng/base/vec2.h"

#include <cmath>

namespace eng {

Vec2 Vec2::normalized() const {
  const float len = length();
  return len > 0.0f ? *this / len : Vec2::ZERO;
}

Vec2 Vec2::rotated(float radians) const {
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {x * cs - y * sn, x * sn + y * cs};
}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const {
  return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

}  // namespace eng
