#include "eng/skeleton/curve.h"

#include <algorithm>

namespace eng {

namespace {

// One coordinate of the cubic Bezier from 0 to 1 with control values p1 and p2.
float bezierAt(float s, float p1, float p2) {
  const float inverse = 1 - s;
  return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  return Curve(Type::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2);
}

float Curve::apply(float percent) const {
  switch (type_) {
    case Type::Linear:
      return percent;
    case Type::Stepped:
      return percent >= 1 ? 1.0f : 0.0f;
    case Type::Bezier:
      break;
  }
  // x grows with s for control x in 0..1: find the s whose x is percent by bisection.
  float low = 0, high = 1;
  for (int i = 0; i < 24; ++i) {
    const float middle = (low + high) * 0.5f;
    (bezierAt(middle, cx1_, cx2_) < percent ? low : high) = middle;
  }
  return bezierAt((low + high) * 0.5f, cy1_, cy2_);
}

}  // namespace eng
