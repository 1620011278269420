/*
 * Moves a target's position over time in two ways. Relative moves add an offset to the start and
 * keep movement that others make in between, while absolute moves compute the full position and
 * overwrite it. The two base classes read the start position in startWithTarget, so update must
 * not come before it. Subclasses supply the path as offsetAt or positionAt for a progress t.
 */
#include "eng/action/move_actions.h"

#include <algorithm>
#include <cmath>

#include "action/interpolation.h"
#include "eng/action/action_target.h"

namespace eng {
namespace {

// Height above the straight path of `jumps` parabolic hops at progress t; 0 at both ends.
float hopHeight(float t, float height, int jumps) {
  // fmod drops the finished hops and leaves the progress within the current one. With 2 jumps, t =
  // 0.25 gives phase 0.5 and 4 * 0.5 * 0.5 = 1, the full height; t = 1 gives phase 0, back on the
  // path.
  const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
  return height * 4.0f * phase * (1.0f - phase);
}

}  // namespace

void RelativeMove::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void RelativeMove::update(float t) {
  ActionTarget* target = getTarget();
  // Distance the target covered since the last update, other than by this action, goes into the
  // start point. If this action left it at x = 5 and something else moved it to 8, start_ grows by
  // 3, so parallel relative moves add up.
  start_ += target->getPosition() - previous_;
  const Vec2 next = start_ + offsetAt(t);
  target->setPosition(next);
  // Kept as the reference for the next update; without it this action's own step would count as
  // outside movement.
  previous_ = next;
}

void AbsoluteMove::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  // Read once per run, so the path stays fixed even if something else moves the target meanwhile.
  start_ = target->getPosition();
}

void AbsoluteMove::update(float t) { getTarget()->setPosition(positionAt(start_, t)); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  setDuration(duration);
  delta_ = delta;
  return true;
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  setDuration(duration);
  end_ = position;
  return true;
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

Vec2 MoveTo::positionAt(const Vec2& start, float t) const { return detail::mix(start, end_, t); }

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  setDuration(duration);
  config_ = config;
  return true;
}

BezierBy* BezierBy::clone() const { return create(getDuration(), config_); }

BezierBy* BezierBy::reverse() const {
  const Vec2 end = config_.endPosition;
  // The way back begins at the old end, so the control points swap places and are measured from
  // that end. Points (1,2) and (3,2) with end (4,0) become (-1,2) and (-3,2) with end (-4,0).
  return create(getDuration(), {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

Vec2 BezierBy::offsetAt(float t) const {
  return detail::bezier(Vec2::ZERO, config_.controlPoint1, config_.controlPoint2,
                        config_.endPosition, t);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
  setDuration(duration);
  config_ = config;
  return true;
}

BezierTo* BezierTo::clone() const { return create(getDuration(), config_); }

// The control points are positions in the same coordinates as the target's position, not offsets
// from the start as in BezierBy.
Vec2 BezierTo::positionAt(const Vec2& start, float t) const {
  return detail::bezier(start, config_.controlPoint1, config_.controlPoint2, config_.endPosition,
                        t);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
  setDuration(duration);
  delta_ = delta;
  height_ = height;
  // A count of 0 would flatten the path, and a negative one would make the phase negative and turn
  // the hops over.
  jumps_ = std::max(jumps, 1);
  return true;
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
// Only the distance is negated; the height keeps its sign, so the way back hops to the same side.
JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

Vec2 JumpBy::offsetAt(float t) const {
  return {delta_.x * t, delta_.y * t + hopHeight(t, height_, jumps_)};
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
  setDuration(duration);
  end_ = position;
  height_ = height;
  jumps_ = std::max(jumps, 1);
  return true;
}

JumpTo* JumpTo::clone() const { return create(getDuration(), end_, height_, jumps_); }

Vec2 JumpTo::positionAt(const Vec2& start, float t) const {
  return detail::mix(start, end_, t) + Vec2(0.0f, hopHeight(t, height_, jumps_));
}

}  // namespace eng
