/*
 * Plays an inner action again and again, a fixed number of times or without end. Repeat maps its
 * own progress onto numbered runs of the inner action, while RepeatForever steps it by time and
 * restarts it when it is done. Both note the run id before calling the inner action, because that
 * call may stop or restart the repeat itself, and then they leave at once.
 */
#include "eng/action/repeat.h"

#include "action/action_checks.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!detail::checkAction("Repeat::create", action)) return false;
  inner_ = action;
  times_ = times;
  measure();
  return true;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* back = inner_->reverse();
  return back != nullptr ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
  // Measured again because starting an action can change its duration, as Sequence and Spawn show.
  measure();
}

void Repeat::measure() { setDuration(inner_->getDuration() * static_cast<float>(times_)); }

void Repeat::stop() {
  // After the last run, update has already stopped the inner action.
  if (completed_ < times_) inner_->stop();
  ActionInterval::stop();
}

// With 3 times, t = 0.5 gives 1.5 runs: one is completed and the inner action stands at 0.5.
void Repeat::update(float t) {
  const std::uint32_t run = getRunId();
  const float runs = t * static_cast<float>(times_);
  // Every run that this step passes ends in its end state before the next starts.
  while (completed_ < times_ && runs >= static_cast<float>(completed_ + 1)) {
    inner_->update(1.0f);
    if (wasInterrupted(run)) return;
    inner_->stop();
    if (++completed_ < times_) inner_->startWithTarget(getTarget());
  }
  if (completed_ < times_) inner_->update(runs - static_cast<float>(completed_));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createAutoreleased<RepeatForever>(action);
}

RepeatForever* RepeatForever::clone() const { return create(getInnerAction()->clone()); }

void RepeatForever::step(float dt) {
  const std::uint32_t run = getRunId();
  ActionInterval* inner = getInnerAction();
  inner->step(dt);
  while (!wasInterrupted(run) && inner->isDone()) {
    // Read before the restart and passed on to the next run, so the rhythm does not drift: 0.6
    // elapsed of 0.5 leaves 0.1.
    const float overshoot = inner->getElapsed() - inner->getDuration();
    inner->stop();
    inner->startWithTarget(getTarget());
    // Such a run is done as soon as it starts, so without this return the loop would not end.
    if (inner->getDuration() <= 0.0f) return;  // an empty run: once per step
    inner->step(0.0f);                         // the start of the next run
    if (wasInterrupted(run)) return;
    inner->step(overshoot);
  }
}

}  // namespace eng
