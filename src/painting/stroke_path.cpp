/*
 * Turns touch points into dab centres spaced evenly along a rounded path, appending them to the
 * caller's vector. A stroke runs through begin, any number of moveTo calls and end; the drawn path
 * stops short of the newest point, because a corner can only be rounded once the point after it is
 * known. Curves are cut into straight pieces, and the length left over since the last dab carries
 * from piece to piece.
 */
#include "painting/stroke_path.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMinSpacing = 0.1f;

float distance(const eng::Vec2& a, const eng::Vec2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point `length` from `from` in the direction of `to` (from itself when they meet).
eng::Vec2 towards(const eng::Vec2& from, const eng::Vec2& to, float length) {
  const float total = distance(from, to);
  if (total <= 0) return from;
  const float t = length / total;
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

}  // namespace

StrokePath::StrokePath(float spacing) : spacing_(std::max(kMinSpacing, spacing)) {}

void StrokePath::begin(const eng::Vec2& point, std::vector<eng::Vec2>& dabs) {
  last_ = drawnTo_ = point;
  sinceDab_ = 0;
  dabs.push_back(point);
}

void StrokePath::moveTo(const eng::Vec2& point, std::vector<eng::Vec2>& dabs) {
  // On the first move after begin this is 0, so reach is 0 too and nothing is drawn until the next
  // move or end.
  const float in = distance(drawnTo_, last_);
  const float out = distance(last_, point);
  if (out <= 0) return;
  // The corner's curve starts `reach` before the last touch point and ends as far after it.
  const float reach = std::min({kCornerReach, in, out * 0.5f});
  // Points (0, 0), (40, 0), (40, 20) give in 40, out 20 and reach 10: the curve runs from (30, 0)
  // to (40, 10). Taking at most half of out leaves the other half for the next corner.
  const eng::Vec2 entry = towards(last_, drawnTo_, reach);
  const eng::Vec2 exit = towards(last_, point, reach);
  line(drawnTo_, entry, dabs);
  curve(entry, last_, exit, dabs);
  drawnTo_ = exit;
  last_ = point;
}

void StrokePath::end(std::vector<eng::Vec2>& dabs) {
  line(drawnTo_, last_, dabs);
  drawnTo_ = last_;
}

// Straight pieces no longer than half the spacing follow the curve closely enough.
void StrokePath::curve(const eng::Vec2& from, const eng::Vec2& control, const eng::Vec2& to,
                       std::vector<eng::Vec2>& dabs) {
  const float length = distance(from, control) + distance(control, to);
  // With spacing 10, a length of 24 gives ceil(24 / 5) = 5 pieces.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / (spacing_ * 0.5f))));
  eng::Vec2 previous = from;
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces);
    const float u = 1.0f - t;
    const eng::Vec2 next(u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                         u * u * from.y + 2 * u * t * control.y + t * t * to.y);
    line(previous, next, dabs);
    previous = next;
  }
}

void StrokePath::line(const eng::Vec2& from, const eng::Vec2& to, std::vector<eng::Vec2>& dabs) {
  const float length = distance(from, to);
  if (length <= 0) return;
  const eng::Vec2 direction((to.x - from.x) / length, (to.y - from.y) / length);
  // With spacing 10, sinceDab_ 4 and length 25, dabs fall at 6 and 16, and 25 - 16 = 9 is carried
  // on. A piece too short for a dab just adds its length.
  float along = spacing_ - sinceDab_;
  for (; along <= length; along += spacing_) {
    dabs.emplace_back(from.x + direction.x * along, from.y + direction.y * along);
  }
  sinceDab_ = length - (along - spacing_);
}
