#pragma once
// StrokePath: where the dabs of one finger's stroke go. The path runs straight between the
// touch points and rounds each corner on a quadratic curve (the touch point its control) that
// reaches at most kCornerReach along either side, so dense touches give a smooth curve and a
// sparse sharp turn stays a corner. Dabs are laid at an even spacing along the path however far
// apart the touch points are: a fast move leaves no gaps.

#include <vector>

#include "eng/base/vec2.h"

class StrokePath {
 public:
  static constexpr float kCornerReach = 12.0f;

  // spacing: the distance between dab centres (at least a tenth of a point).
  explicit StrokePath(float spacing);

  // Starts the stroke with a dab at the point.
  void begin(const eng::Vec2& point, std::vector<eng::Vec2>& dabs);
  void moveTo(const eng::Vec2& point, std::vector<eng::Vec2>& dabs);
  // Draws the rest of the way to the last touch point.
  void end(std::vector<eng::Vec2>& dabs);

 private:
  void curve(const eng::Vec2& from, const eng::Vec2& control, const eng::Vec2& to,
             std::vector<eng::Vec2>& dabs);
  void line(const eng::Vec2& from, const eng::Vec2& to, std::vector<eng::Vec2>& dabs);

  float spacing_;
  eng::Vec2 last_;      // the last touch point
  eng::Vec2 drawnTo_;   // where the drawn path ends
  float sinceDab_ = 0;  // path length since the last dab
};
