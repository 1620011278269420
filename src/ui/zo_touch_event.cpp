/*
 * Answers questions about a touch from the offsets stored in its record. Each directional test
 * combines a signed or absolute distance along one axis with a straightness check that looks at
 * both the current offset and the largest stray so far. The click flag lives in the owning node,
 * and the record only passes it on.
 */
#include "ui/zo_touch_event.h"

#include <cmath>
#include <limits>

#include "ui/zo_base.h"

namespace {

// |along| / |across|; a zero across gives infinity, which passes every ratio test.
double straightness(float along, float across) {
  // Tested first so that 0 / 0 gives infinity too, not NaN; a touch that has not moved is then
  // left to the minAlong test.
  if (across == 0.0f) return std::numeric_limits<double>::infinity();
  return std::fabs(static_cast<double>(along)) / std::fabs(static_cast<double>(across));
}

}  // namespace

bool ZoTouchEvent::isClick() const { return owner != nullptr && owner->isClick(); }

void ZoTouchEvent::setIsClick(bool click) {
  if (owner != nullptr) owner->setIsClick(click);
}

bool ZoTouchEvent::isStraightHorizontal(float slopeAlong, float maxAcross) const {
  // With slopeAlong 30 and maxAcross 20 the ratio must exceed 1.5, so an offset of (40, 10) passes
  // at 4. Using maxOffset means a drag that once strayed 20 or more stays rejected even after
  // coming back.
  return maxOffset.y < maxAcross && straightness(offset.x, offset.y) > slopeAlong / maxAcross;
}

bool ZoTouchEvent::isStraightVertical(float slopeAlong, float maxAcross) const {
  return maxOffset.x < maxAcross && straightness(offset.y, offset.x) > slopeAlong / maxAcross;
}

bool ZoTouchEvent::isDragOutLeft(float slopeAlong, float maxAcross, float minAlong) const {
  return offset.x < -minAlong && isStraightHorizontal(slopeAlong, maxAcross);
}

bool ZoTouchEvent::isDragOutRight(float slopeAlong, float maxAcross, float minAlong) const {
  return offset.x > minAlong && isStraightHorizontal(slopeAlong, maxAcross);
}

bool ZoTouchEvent::isDragOutLeftRight(float slopeAlong, float maxAcross, float minAlong) const {
  return std::fabs(offset.x) > minAlong && isStraightHorizontal(slopeAlong, maxAcross);
}

bool ZoTouchEvent::isDragOutUp(float slopeAlong, float maxAcross, float minAlong) const {
  // Up is positive y, so the signs here mirror those of left and right.
  return offset.y > minAlong && isStraightVertical(slopeAlong, maxAcross);
}

bool ZoTouchEvent::isDragOutDown(float slopeAlong, float maxAcross, float minAlong) const {
  return offset.y < -minAlong && isStraightVertical(slopeAlong, maxAcross);
}

bool ZoTouchEvent::isDragOutUpDown(float slopeAlong, float maxAcross, float minAlong) const {
  return std::fabs(offset.y) > minAlong && isStraightVertical(slopeAlong, maxAcross);
}

bool ZoTouchEvent::isDragOut(float slopeAlong, float maxAcross, float minAlong) const {
  return isDragOutLeftRight(slopeAlong, maxAcross, minAlong) ||
         isDragOutUpDown(slopeAlong, maxAcross, minAlong);
}
