/*
 * Bends the progress of an inner interval action by passing it through a curve before handing it
 * on. The wrapper keeps the time, so the inner action is never stepped, only started, updated and
 * stopped.
 */
#include "eng/action/ease_actions.h"

#include <utility>

#include "action/action_checks.h"
#include "eng/base/log.h"

namespace eng {

ActionEase* ActionEase::create(ActionInterval* action, EasingCurve curve) {
  return createAutoreleased<ActionEase>(action, std::move(curve));
}

bool ActionEase::init(ActionInterval* action, EasingCurve curve) {
  if (!detail::checkAction("ActionEase::create", action)) return false;
  // Refused here because update() calls the curve without checking it.
  if (!curve) {
    log("action", "%s: %s", "ActionEase::create", "the easing curve is empty");
    return false;
  }
  inner_ = action;
  curve_ = std::move(curve);
  setDuration(action->getDuration());
  return true;
}

ActionEase* ActionEase::clone() const { return create(inner_->clone(), curve_); }

ActionEase* ActionEase::reverse() const {
  ActionInterval* back = inner_->reverse();
  if (back == nullptr) return nullptr;
  // Mirrors the curve in time and value, so the way back retraces the way out. For a curve t * t,
  // progress 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
  return create(back, [curve = curve_](float t) { return 1.0f - curve(1.0f - t); });
}

void ActionEase::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
  setDuration(inner_->getDuration());  // the inner action may have changed it on starting
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(curve_(t)); }

ActionEase* EaseBezierAction::create(ActionInterval* action, float p0, float p1, float p2,
                                     float p3) {
  // The points are captured by value because the curve outlives this call.
  return ActionEase::create(action, [=](float t) { return easing::bezier(t, p0, p1, p2, p3); });
}

ActionEase* EaseTween::create(ActionInterval* action, TweenType type) {
  return ActionEase::create(action, [type](float t) { return tween(type, t); });
}

}  // namespace eng
