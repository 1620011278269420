#pragma once
// Actions that move the target's position: straight, along a cubic Bezier
// curve, or in jumps. The "To" forms end exactly on their end point. The "By"
// forms are relative and add up: two running at once move the target by the
// sum of both, and a move made meanwhile by someone else is kept.

#include "eng/action/action_interval.h"
#include "eng/base/vec2.h"

namespace eng {

// Base of the relative moves: the position is the start plus an offset that
// depends on progress; the start follows moves made by others meanwhile.
class RelativeMove : public ActionInterval {
 public:
  void startWithTarget(ActionTarget* target) override;
  void update(float t) override;

 protected:
  RelativeMove() = default;
  [[nodiscard]] virtual Vec2 offsetAt(float t) const = 0;

 private:
  Vec2 start_;
  Vec2 previous_;
};

// Base of the absolute moves: the position depends on the start and progress only.
class AbsoluteMove : public ActionInterval {
 public:
  void startWithTarget(ActionTarget* target) override;
  void update(float t) override;

 protected:
  AbsoluteMove() = default;
  [[nodiscard]] virtual Vec2 positionAt(const Vec2& start, float t) const = 0;

 private:
  Vec2 start_;
};

class MoveBy : public RelativeMove {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  [[nodiscard]] MoveBy* clone() const override;
  [[nodiscard]] MoveBy* reverse() const override;

 protected:
  [[nodiscard]] Vec2 offsetAt(float t) const override { return delta_ * t; }

 private:
  Vec2 delta_;
};

class MoveTo : public AbsoluteMove {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  [[nodiscard]] MoveTo* clone() const override;

 protected:
  [[nodiscard]] Vec2 positionAt(const Vec2& start, float t) const override;

 private:
  Vec2 end_;
};

// Cubic Bezier from the present position; control points and end relative to it.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

class BezierBy : public RelativeMove {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  [[nodiscard]] BezierBy* clone() const override;
  // The same curve walked backwards.
  [[nodiscard]] BezierBy* reverse() const override;

 protected:
  [[nodiscard]] Vec2 offsetAt(float t) const override;

 private:
  BezierConfig config_;
};

// Cubic Bezier from the present position; control points and end absolute.
class BezierTo : public AbsoluteMove {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  [[nodiscard]] BezierTo* clone() const override;

 protected:
  [[nodiscard]] Vec2 positionAt(const Vec2& start, float t) const override;

 private:
  BezierConfig config_;
};

// `jumps` hops of `height` points up while moving by `delta`.
class JumpBy : public RelativeMove {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  bool init(float duration, const Vec2& delta, float height, int jumps);
  [[nodiscard]] JumpBy* clone() const override;
  [[nodiscard]] JumpBy* reverse() const override;

 protected:
  [[nodiscard]] Vec2 offsetAt(float t) const override;

 private:
  Vec2 delta_;
  float height_ = 0.0f;
  int jumps_ = 1;
};

// `jumps` hops of `height` points up on the way to `position`.
class JumpTo : public AbsoluteMove {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  bool init(float duration, const Vec2& position, float height, int jumps);
  [[nodiscard]] JumpTo* clone() const override;

 protected:
  [[nodiscard]] Vec2 positionAt(const Vec2& start, float t) const override;

 private:
  Vec2 end_;
  float height_ = 0.0f;
  int jumps_ = 1;
};

}  // namespace eng
