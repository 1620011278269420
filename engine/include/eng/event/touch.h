#pragma once
// Touch: one finger on the screen, in design coordinates (origin lower-left).
// The dispatcher owns the touches of fingers that are down; a listener that
// wants one after its event keeps a clone.

#include "eng/base/ref.h"
#include "eng/base/vec2.h"

namespace eng {

class Node;

class Touch : public Ref {
 public:
  static Touch* create() { return createAutoreleased<Touch>(); }
  bool init() { return true; }
  // An independent copy, auto-released.
  [[nodiscard]] Touch* clone() const;

  // Starts the touch: location, previous and start location all become `point`.
  void begin(int id, const Vec2& point);
  // Moves the touch: the location becomes the previous one.
  void moveTo(const Vec2& point);

  [[nodiscard]] int getId() const { return id_; }
  [[nodiscard]] const Vec2& getLocation() const { return location_; }
  [[nodiscard]] const Vec2& getPreviousLocation() const { return previous_; }
  [[nodiscard]] const Vec2& getStartLocation() const { return start_; }
  // Location minus previous location.
  [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }

 private:
  int id_ = -1;
  Vec2 location_, previous_, start_;
};

// The touch's location in the node's space (from its lower-left corner / from its anchor).
[[nodiscard]] Vec2 convertTouchToNodeSpace(const Node& node, const Touch& touch);
[[nodiscard]] Vec2 convertTouchToNodeSpaceAR(const Node& node, const Touch& touch);

}  // namespace eng
