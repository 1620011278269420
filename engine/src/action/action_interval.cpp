/*
 * Turns elapsed time into a progress from 0 to 1. The first step after a start counts no time:
 * with duration 1 and steps of 0.5, update gets 0, 0.5 and 1, and the third step ends the action.
 */
#include "eng/action/action_interval.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(ActionTarget* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0.0f;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0.0f;
  } else {
    elapsed_ += dt;
  }
  const float duration = getDuration();
  // A zero duration goes straight to 1 instead of dividing by it.
  update(duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f);
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= getDuration(); }

}  // namespace eng
