#include "eng/timeline/frame.h"

#include <cmath>

#include "eng/timeline/timeline.h"

namespace eng {
namespace {

// x and y of a cubic Bezier through four points at parameter s.
struct BezierPoints {
  float x[4];
  float y[4];
};

float bezierAt(const float (&p)[4], float s) { return easing::bezier(s, p[0], p[1], p[2], p[3]); }

// The curve's y where its x equals t; x rises monotonically for sensible
// control points, so a bisection on s finds it.
float bezierCurve(const BezierPoints& points, float t) {
  float low = 0.0f;
  float high = 1.0f;
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (low + high);
    (bezierAt(points.x, mid) < t ? low : high) = mid;
  }
  return bezierAt(points.y, 0.5f * (low + high));
}

float customCurve(const std::vector<float>& p, float t) {
  if (p.size() >= 8) return bezierCurve({{p[0], p[2], p[4], p[6]}, {p[1], p[3], p[5], p[7]}}, t);
  if (p.size() >= 4) return bezierCurve({{0.0f, p[0], p[2], 1.0f}, {0.0f, p[1], p[3], 1.0f}}, t);
  return t;
}

}  // namespace

void Frame::apply(float percent) {
  if (tween_) onApply(ease(percent));
}

float Frame::ease(float t) const {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float eased = tweenType_ == kTweenCustom ? customCurve(easingParams_, t)
                                                 : tween(static_cast<TweenType>(tweenType_), t);
  return std::isfinite(eased) ? eased : t;
}

Node* Frame::getNode() const { return timeline_ != nullptr ? timeline_->getNode() : nullptr; }

ActionTimeline* Frame::getActionTimeline() const {
  return timeline_ != nullptr ? timeline_->getActionTimeline() : nullptr;
}

void Frame::copyFrameInto(Frame& copy) const {
  copy.frameIndex_ = frameIndex_;
  copy.tween_ = tween_;
  copy.tweenType_ = tweenType_;
  copy.easingParams_ = easingParams_;
}

}  // namespace eng
