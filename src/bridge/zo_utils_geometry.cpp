// ZoUtils: angles, rectangles and node geometry in the scene.

#include <cmath>

#include "bridge/zo_utils.h"
#include "eng/scene/node.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578F;
constexpr float kRadiansPerDegree = 0.017453292F;
constexpr float kPi = 3.1415927F;
constexpr float kHalfPi = 1.5707964F;
constexpr float kTwoPi = 6.2831855F;

}  // namespace

float ZoUtils::radianToDegree(float radians) { return radians * kDegreesPerRadian; }

float ZoUtils::degreeToRadian(float degrees) { return degrees * kRadiansPerDegree; }

// Gives the slope angle of the line, not a direction: swapping the points gives the same result.
// The early returns cover a level line and keep dx out of the division when it is zero.
float ZoUtils::twoPointRadian(const eng::Vec2& p1, const eng::Vec2& p2) {
  const float dx = p1.x - p2.x;
  const float dy = p1.y - p2.y;
  if (dy == 0) return 0;
  if (dx == 0) return kHalfPi;
  return std::atan(dy / dx);
}

// Turns the slope angle into the direction from p2 to p1, from 0 up to two pi, by adding the half
// or full turn that atan loses. For p1 (0,1) and p2 (1,0) the slope angle is -45 degrees, and
// adding pi gives 135. Equal points give pi.
float ZoUtils::twoPointRadianNormal(const eng::Vec2& p1, const eng::Vec2& p2) {
  const float a = twoPointRadian(p1, p2);
  if (p1.x > p2.x) {
    if (p1.y > p2.y) return a;
    return a < 0 ? a + kTwoPi : a;
  }
  if (p1.y <= p2.y) return a + kPi;
  return a < 0 ? a + kPi : a;
}

float ZoUtils::twoPointDegreeNormal(const eng::Vec2& p1, const eng::Vec2& p2) {
  return radianToDegree(twoPointRadianNormal(p1, p2));
}

// Smallest angle between two directions, 0 to 180, for inputs that differ by at most 360. For 10
// and 350, d is -340 and the result 20; swapped, d is 340 and the result is again 20.
float ZoUtils::subDegree(float a, float b) {
  const float d = a - b;
  if (d < -180) return d + 360;
  if (d < 0) return -d;
  if (d > 180) return 360 - d;
  return d;
}

void ZoUtils::zoomRect(eng::Rect& rect, float factor) {
  // The origin moves first because it needs the old size. With width 100 and factor 1.2 it shifts
  // by -10 and the width becomes 120, so the centre stays in place.
  rect.origin.x -= (factor - 1) * 0.5F * rect.size.width;
  rect.origin.y -= (factor - 1) * 0.5F * rect.size.height;
  rect.size.width *= factor;
  rect.size.height *= factor;
}

eng::Rect ZoUtils::calculateAABBInWorld(const eng::Node* node) {
  const eng::Node* parent = node->getParent();
  if (parent == nullptr) return node->getBoundingBox();
  // The bounding box is already in the parent's space, so the parent's transform is applied; the
  // node's own would count twice.
  return parent->getNodeToWorldTransform().apply(node->getBoundingBox());
}

eng::Rect ZoUtils::combineAABBInWorld(const eng::Rect& rect, const eng::Node* node) {
  return rect.unionWithRect(calculateAABBInWorld(node));
}

eng::Rect ZoUtils::combineAABBInWorld(const std::vector<const eng::Node*>& nodes) {
  if (nodes.empty() || nodes.front() == nullptr) return {};
  eng::Rect box = calculateAABBInWorld(nodes.front());
  // The first null ends the list, and nodes after it are not counted. Starting from the first
  // node's box keeps a default rectangle out of the union.
  for (std::size_t i = 1; i < nodes.size() && nodes[i] != nullptr; ++i) {
    box = combineAABBInWorld(box, nodes[i]);
  }
  return box;
}

eng::Vec2 ZoUtils::getNodeToWorldScale(const eng::Node* node) {
  eng::Vec2 scale(1, 1);
  for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
    scale.x *= n->getScaleX();
    scale.y *= n->getScaleY();
  }
  return scale;
}

// Sums the angles up to the root without wrapping at 360; a null node gives 0.
float ZoUtils::getNodeToWorldRotation(const eng::Node* node) {
  float rotation = 0;
  for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
    rotation += n->getRotationSkewX();
  }
  return rotation;
}

// Changes the anchor of an unrotated node without moving its picture. The position marks where the
// anchor lies, so it shifts by the scaled anchor change: with width 100, scale 2 and anchor x from
// 0 to 0.5, it moves by +100.
void ZoUtils::setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor) {
  const eng::Vec2 old = node->getAnchorPoint();
  const eng::Size& size = node->getContentSize();
  eng::Vec2 position = node->getPosition();
  position.x -= (old.x - anchor.x) * size.width * node->getScaleX();
  position.y -= (old.y - anchor.y) * size.height * node->getScaleY();
  node->setAnchorPoint(anchor);
  node->setPosition(position);
}
