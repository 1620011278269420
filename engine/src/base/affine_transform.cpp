#include "eng/base/affine_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

Rect AffineTransform::apply(const Rect& r) const {
  const Vec2 corners[] = {
      apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
      apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
  const float det = a * d - b * c;
  if (det == 0.0f) return IDENTITY;
  const float inv = 1.0f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotation(float radians) {
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace eng
