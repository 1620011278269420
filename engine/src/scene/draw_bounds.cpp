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

bool DrawBounds::staysWhenReplaced(const DrawBounds& before, const DrawBounds& after) const {
  if (before.kind_ == Kind::Nothing || after.kind_ == Kind::Anywhere) return true;
  // Anywhere held before or because of another part: only the first can go away.
  if (kind_ == Kind::Anywhere) return before.kind_ != Kind::Anywhere;
  if (kind_ != Kind::Within || before.kind_ != Kind::Within) return false;
  const bool hasAfter = after.kind_ == Kind::Within;
  const Rect& a = after.rect_;
  const Rect& b = before.rect_;
  // Per edge: `before` stops short of it, or `after` reaches at least as far.
  return (b.getMinX() > rect_.getMinX() || (hasAfter && a.getMinX() <= b.getMinX())) &&
         (b.getMinY() > rect_.getMinY() || (hasAfter && a.getMinY() <= b.getMinY())) &&
         (b.getMaxX() < rect_.getMaxX() || (hasAfter && a.getMaxX() >= b.getMaxX())) &&
         (b.getMaxY() < rect_.getMaxY() || (hasAfter && a.getMaxY() >= b.getMaxY()));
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

}  // namespace eng
