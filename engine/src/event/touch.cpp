/*
 * Holds one touch's current, previous and starting points, and converts the current one into a
 * node's space.
 */
#include "eng/event/touch.h"

#include "eng/scene/node.h"

namespace eng {

Touch* Touch::clone() const {
  Touch* copy = create();
  if (copy == nullptr) return nullptr;
  copy->id_ = id_;
  copy->location_ = location_;
  copy->previous_ = previous_;
  copy->start_ = start_;
  return copy;
}

void Touch::begin(int id, const Vec2& point) {
  id_ = id;
  location_ = previous_ = start_ = point;
}

void Touch::moveTo(const Vec2& point) {
  // Saved before the overwrite below; in the other order both points would be equal after each
  // move.
  previous_ = location_;
  location_ = point;
}

Vec2 convertTouchToNodeSpace(const Node& node, const Touch& touch) {
  return node.convertToNodeSpace(touch.getLocation());
}

Vec2 convertTouchToNodeSpaceAR(const Node& node, const Touch& touch) {
  return node.convertToNodeSpaceAR(touch.getLocation());
}

}  // namespace eng
