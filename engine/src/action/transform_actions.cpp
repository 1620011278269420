/*
 * Tweens scale, rotation and skew through one shared base. At the start it reads the current value
 * as a Vec2 and asks endFor for the goal; updates then write a mix of the two, so changes that
 * others make to the same property meanwhile are overwritten. amount holds what create was given,
 * be it a goal or a change, and clone passes it on. Rotation uses x and keeps y at 0.
 */
#include "eng/action/transform_actions.h"

#include <cmath>

#include "action/interpolation.h"
#include "eng/action/action_target.h"

namespace eng {

void TransformTween::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  start_ = read(*target);
  // Needs start_ to be read first, since relative goals and the one of RotateTo are worked out
  // from it.
  end_ = endFor(start_);
}

void TransformTween::update(float t) { write(*getTarget(), detail::mix(start_, end_, t)); }

bool TransformTween::initTween(float duration, const Vec2& amount) {
  setDuration(duration);
  amount_ = amount;
  return true;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), amount().x, amount().y); }

Vec2 ScaleTo::read(const ActionTarget& target) const {
  return {target.getScaleX(), target.getScaleY()};
}

void ScaleTo::write(ActionTarget& target, const Vec2& value) const {
  target.setScaleX(value.x);
  target.setScaleY(value.y);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), amount().x, amount().y); }

ScaleBy* ScaleBy::reverse() const {
  // A factor of 0 has no inverse, so there is no way back and the caller gets null. Otherwise each
  // factor is inverted: 2 becomes 0.5.
  if (amount().x == 0.0f || amount().y == 0.0f) return nullptr;
  return create(getDuration(), 1.0f / amount().x, 1.0f / amount().y);
}

Vec2 ScaleBy::endFor(const Vec2& start) const {
  return {start.x * amount().x, start.y * amount().y};
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAutoreleased<RotateTo>(duration, degrees);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), amount().x); }

// The tween may head for an equivalent angle, such as 370 for 10, so the end writes the exact
// degrees asked for. This also cuts off an easing that overshoots past 1.
void RotateTo::update(float t) {
  if (t >= 1.0f) {
    getTarget()->setRotation(amount().x);
  } else {
    TransformTween::update(t);
  }
}

Vec2 RotateTo::read(const ActionTarget& target) const { return {target.getRotation(), 0.0f}; }

void RotateTo::write(ActionTarget& target, const Vec2& value) const { target.setRotation(value.x); }

Vec2 RotateTo::endFor(const Vec2& start) const {
  // remainder brings the difference into -180..180, which is the shorter way round. From 350 to
  // 10, -340 becomes 20 and the goal is 370; from 10 to 350 the goal is -10.
  return {start.x + std::remainder(amount().x - start.x, 360.0f), 0.0f};
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAutoreleased<RotateBy>(duration, degrees);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), amount().x); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -amount().x); }
// The amount is not reduced to the shorter way as in RotateTo, so 720 makes two full turns.
Vec2 RotateBy::endFor(const Vec2& start) const { return {start.x + amount().x, 0.0f}; }

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
  return createAutoreleased<SkewTo>(duration, skewX, skewY);
}

SkewTo* SkewTo::clone() const { return create(getDuration(), amount().x, amount().y); }
Vec2 SkewTo::read(const ActionTarget& target) const {
  return {target.getSkewX(), target.getSkewY()};
}

void SkewTo::write(ActionTarget& target, const Vec2& value) const {
  target.setSkewX(value.x);
  target.setSkewY(value.y);
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
  return createAutoreleased<SkewBy>(duration, deltaX, deltaY);
}

SkewBy* SkewBy::clone() const { return create(getDuration(), amount().x, amount().y); }
SkewBy* SkewBy::reverse() const { return create(getDuration(), -amount().x, -amount().y); }

}  // namespace eng
