#include "eng/scene/draw_bounds.h"

namespace eng {

void DrawBounds::add(const DrawBounds& other) {
  if (other.kind_ == Kind::Nothing || kind_ == Kind::Anywhere) return;
  if (other.kind_ == Kind::Anywhere || kind_ == Kind::Nothing) {
    *this = other;
    return;
  }
  rect_ = rect_.unionWithRect(other.rect_);
}

DrawBounds DrawBounds::transformed(const AffineTransform& transform) const {
  if (kind_ != Kind::Within) return *this;
  if (transform.b != 0.0f || transform.c != 0.0f) return within(transform.apply(rect_));
  // Scale and offset only: two corners are enough.
  const Vec2 a = transform.apply(rect_.origin);
  const Vec2 b = transform.apply(Vec2(rect_.getMaxX(), rect_.getMaxY()));
  const float minX = a.x < b.x ? a.x : b.x;
  const float minY = a.y < b.y ? a.y : b.y;
  return within(Rect(minX, minY, (a.x < b.x ? b.x : a.x) - minX, (a.y < b.y ? b.y : a.y) - minY));
}

bool DrawBounds::liesOutside(const Rect& view) const {
  switch (kind_) {
    case Kind::Nothing:
      return true;
    case Kind::Anywhere:
      return false;
    case Kind::Within:
      break;
  }
  return !rect_.intersectsRect(view);
}

}  // namespace eng
