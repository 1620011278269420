/*
 * Runs children side by side and lasts as long as the longest of them. A child that ends earlier
 * gets one final update at 1, is stopped and marked in finished_, and is then left alone until the
 * next start. Children of full length are not marked; stop ends them along with others still
 * running.
 */
#include "eng/action/spawn.h"

#include <algorithm>

#include "action/action_checks.h"
#include "eng/action/delay_time.h"
#include "eng/action/sequence.h"

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!detail::checkActions("Spawn::create", actions)) return false;
  actions_.assign(actions.begin(), actions.end());
  finished_.assign(actions_.size(), false);
  measure();
  return true;
}

void Spawn::measure() {
  float longest = 0.0f;
  for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
  setDuration(longest);
}

Spawn* Spawn::clone() const { return create(detail::cloneEach(actions_)); }

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (const auto& action : actions_) {
    FiniteTimeAction* back = action->reverse();
    if (back == nullptr) return nullptr;
    // A child that ended early has to start late on the way back: with lengths 1 and 3, the short
    // one waits 2 first.
    const float wait = getDuration() - action->getDuration();
    reversed.push_back(wait > 0.0f ? Sequence::create(DelayTime::create(wait), back) : back);
  }
  return create(reversed);
}

void Spawn::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (const auto& action : actions_) action->startWithTarget(target);
  // Starting the children can change their durations, so the longest is looked up again.
  measure();
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const std::uint32_t run = getRunId();
  const float time = t * getDuration();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i];
    const float duration = action->getDuration();
    if (duration > 0.0f && duration >= getDuration()) {
      action->update(t);  // the longest runs with the spawn, easing overshoot included
    } else if (duration > 0.0f && time < duration) {
      // Converts the spawn's time to the child's own progress: at time 1.5, a child of length 2
      // stands at 0.75.
      action->update(time / duration);
    } else {
      action->update(1.0f);
      // The child's update may have stopped or restarted the spawn, and the flags would then
      // belong to another run.
      if (wasInterrupted(run)) return;
      action->stop();
      finished_[i] = true;
    }
    if (wasInterrupted(run)) return;
  }
}

}  // namespace eng
