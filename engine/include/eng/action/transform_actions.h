#pragma once
// Actions that scale, rotate and skew the target. Each "To" ends exactly on
// its value; each "By" ends on the start changed by its amount (times the
// factor for scaling).

#include "eng/action/action_interval.h"
#include "eng/base/vec2.h"

namespace eng {

// Base: a pair of target values (x and y; rotation uses x only) interpolated
// from their values at the start to an end fixed at the start.
class TransformTween : public ActionInterval {
 public:
  void startWithTarget(ActionTarget* target) override;
  void update(float t) override;

 protected:
  TransformTween() = default;
  bool initTween(float duration, const Vec2& amount);
  [[nodiscard]] const Vec2& amount() const { return amount_; }

  [[nodiscard]] virtual Vec2 read(const ActionTarget& target) const = 0;
  virtual void write(ActionTarget& target, const Vec2& value) const = 0;
  // The end for values `start`; the "To" forms give back amount().
  [[nodiscard]] virtual Vec2 endFor(const Vec2& /*start*/) const { return amount_; }

 private:
  Vec2 amount_;  // the end value or the change, as the action says
  Vec2 start_;
  Vec2 end_;
};

class ScaleTo : public TransformTween {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY) {
    return initTween(duration, {scaleX, scaleY});
  }
  [[nodiscard]] ScaleTo* clone() const override;

 protected:
  [[nodiscard]] Vec2 read(const ActionTarget& target) const override;
  void write(ActionTarget& target, const Vec2& value) const override;
};

// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float factorX, float factorY);
  [[nodiscard]] ScaleBy* clone() const override;
  // Divides by the factors; null when one is zero.
  [[nodiscard]] ScaleBy* reverse() const override;

 protected:
  [[nodiscard]] Vec2 endFor(const Vec2& start) const override;
};

// Turns to an angle the shortest way round: by the difference reduced to
// -180..180 degrees, so from 350 to 10 it turns +20. The angle keeps counting
// from the start on the way and is set to exactly `degrees` at the end.
class RotateTo : public TransformTween {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees) { return initTween(duration, {degrees, 0.0f}); }
  [[nodiscard]] RotateTo* clone() const override;
  void update(float t) override;

 protected:
  [[nodiscard]] Vec2 read(const ActionTarget& target) const override;
  void write(ActionTarget& target, const Vec2& value) const override;
  [[nodiscard]] Vec2 endFor(const Vec2& start) const override;
};

// Turns by an angle, any number of times round.
class RotateBy : public RotateTo {
 public:
  static RotateBy* create(float duration, float degrees);
  [[nodiscard]] RotateBy* clone() const override;
  [[nodiscard]] RotateBy* reverse() const override;
  // Ends on start + degrees, not reduced to one turn: RotateTo's own update is skipped on purpose.
  void update(float t) override {
    TransformTween::update(t);  // NOLINT(bugprone-parent-virtual-call)
  }

 protected:
  [[nodiscard]] Vec2 endFor(const Vec2& start) const override;
};

class SkewTo : public TransformTween {
 public:
  static SkewTo* create(float duration, float skewX, float skewY);
  bool init(float duration, float skewX, float skewY) {
    return initTween(duration, {skewX, skewY});
  }
  [[nodiscard]] SkewTo* clone() const override;

 protected:
  [[nodiscard]] Vec2 read(const ActionTarget& target) const override;
  void write(ActionTarget& target, const Vec2& value) const override;
};

class SkewBy : public SkewTo {
 public:
  static SkewBy* create(float duration, float deltaX, float deltaY);
  [[nodiscard]] SkewBy* clone() const override;
  [[nodiscard]] SkewBy* reverse() const override;

 protected:
  [[nodiscard]] Vec2 endFor(const Vec2& start) const override { return start + amount(); }
};

}  // namespace eng
