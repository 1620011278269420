#include "eng/skeleton/skeleton_curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// One coordinate of the cubic Bezier from 0 to 1 with control values p1 and p2.
float bezierAt(float s, float p1, float p2) {
  const float inverse = 1 - s;
  return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

// Its derivative by s.
float bezierSlope(float s, float p1, float p2) {
  const float inverse = 1 - s;
  return 3 * inverse * inverse * p1 + 6 * inverse * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

SkeletonCurve SkeletonCurve::bezier(float cx1, float cy1, float cx2, float cy2) {
  return SkeletonCurve(Type::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f),
                       cy2);
}

float SkeletonCurve::applyBezier(float percent) const {
  // x grows with s for control x in 0..1: find the s whose x is percent, by Newton steps
  // where the slope allows, else by bisection.
  float s = percent;
  for (int i = 0; i < 8; ++i) {
    const float error = bezierAt(s, cx1_, cx2_) - percent;
    if (std::fabs(error) < 1e-6f) return bezierAt(s, cy1_, cy2_);
    const float slope = bezierSlope(s, cx1_, cx2_);
    if (std::fabs(slope) < 1e-4f) break;
    s = std::clamp(s - error / slope, 0.0f, 1.0f);
  }
  float low = 0, high = 1;
  for (int i = 0; i < 24; ++i) {
    const float middle = (low + high) * 0.5f;
    (bezierAt(middle, cx1_, cx2_) < percent ? low : high) = middle;
  }
  return bezierAt((low + high) * 0.5f, cy1_, cy2_);
}

}  // namespace eng
