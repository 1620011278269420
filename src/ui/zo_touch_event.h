#pragma once
// ZoTouchEvent: the record handed to every touch callback of a ZoBase. It
// lives for one callback call only; callbacks must not keep it.

#include <cstdint>

#include "eng/base/vec2.h"

namespace eng {
class Touch;
}

class ZoBase;

class ZoTouchEvent {
 public:
  eng::Vec2 position;           // parent point; the node's new position while dragging on an axis
  eng::Vec2 offsetInParent;     // parent point minus the parent point where the touch began
  eng::Vec2 offset;             // location minus the start location (scene coordinates)
  eng::Vec2 maxOffset;          // largest |offset| per axis so far
  eng::Vec2 delta;              // location minus the previous event's location
  eng::Vec2 offsetSinceTurn;    // location minus where the drag last changed direction
  std::int64_t elapsed = 0;     // milliseconds since the touch began
  eng::Touch* touch = nullptr;  // the engine's touch (not owned)
  ZoBase* owner = nullptr;      // the node that raised the event (not owned)

  // Read and write the owner's click-candidate flag: clearing it turns the touch into a drag.
  [[nodiscard]] bool isClick() const;
  void setIsClick(bool click);

  // Drag-out tests: a clear straight drag of at least minAlong along an axis, that never
  // strayed maxAcross across it, and whose along/across ratio beats slopeAlong / maxAcross.
  [[nodiscard]] bool isDragOutLeft(float slopeAlong, float maxAcross, float minAlong) const;
  [[nodiscard]] bool isDragOutRight(float slopeAlong, float maxAcross, float minAlong) const;
  [[nodiscard]] bool isDragOutLeftRight(float slopeAlong, float maxAcross, float minAlong) const;
  [[nodiscard]] bool isDragOutUp(float slopeAlong, float maxAcross, float minAlong) const;
  [[nodiscard]] bool isDragOutDown(float slopeAlong, float maxAcross, float minAlong) const;
  [[nodiscard]] bool isDragOutUpDown(float slopeAlong, float maxAcross, float minAlong) const;
  // Left-right, or else up-down.
  [[nodiscard]] bool isDragOut(float slopeAlong, float maxAcross, float minAlong) const;

 private:
  [[nodiscard]] bool isStraightHorizontal(float slopeAlong, float maxAcross) const;
  [[nodiscard]] bool isStraightVertical(float slopeAlong, float maxAcross) const;
};
