/*
 * Plays children one after another by mapping the sequence's progress onto the time span of each
 * child. A child starts only when its turn comes, so it reads the state its predecessors left
 * behind. next_ is the current child, nextStarted_ tells whether it still needs a stop, and ends_
 * holds the summed end times.
 */
#include "eng/action/sequence.h"

#include <algorithm>

#include "action/action_checks.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!detail::checkActions("Sequence::create", actions)) return false;
  actions_.assign(actions.begin(), actions.end());
  measure();
  return true;
}

Sequence* Sequence::clone() const { return create(detail::cloneEach(actions_)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto action = actions_.rbegin(); action != actions_.rend(); ++action) {
    reversed.push_back((*action)->reverse());
    // One child without a reverse means that the whole sequence has none.
    if (reversed.back() == nullptr) return nullptr;
  }
  return create(reversed);
}

void Sequence::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  next_ = 0;
  nextStarted_ = false;
  measure();
}

void Sequence::stop() {
  if (nextStarted_ && next_ < actions_.size()) actions_[next_]->stop();
  nextStarted_ = false;
  ActionInterval::stop();
}

// With durations 1, 2 and 1, ends_ is 1, 3, 4. Then t = 0.5 is time 2, so the first child is
// finished and the second gets (2 - 1) / 2 = 0.5.
void Sequence::update(float t) {
  const float time = t * getDuration();
  const bool atEnd = t >= 1.0f;
  while (next_ < actions_.size()) {
    if (!nextStarted_) startNext();
    FiniteTimeAction* action = actions_[next_];
    const float duration = action->getDuration();
    const bool last = next_ + 1 == actions_.size();
    // A child without duration is finished here even when it is the last, which also keeps a zero
    // divisor out of the division below. atEnd finishes the earlier children even if rounding
    // leaves time just short of their end.
    if (duration <= 0.0f || (!last && (atEnd || time >= ends_[next_]))) {
      if (!finishNext()) return;
      continue;
    }
    const float begin = next_ == 0 ? 0.0f : ends_[next_ - 1];
    float local = (time - begin) / duration;
    // Rounding must not leave the last child short of its end, while values above 1 from an easing
    // pass through.
    if (last && atEnd) local = std::max(local, 1.0f);
    action->update(local);
    return;
  }
}

void Sequence::measure() {
  ends_.clear();
  float total = 0.0f;
  for (const auto& action : actions_) {
    total += action->getDuration();
    ends_.push_back(total);
  }
  setDuration(total);
}

void Sequence::startNext() {
  actions_[next_]->startWithTarget(getTarget());
  nextStarted_ = true;
  // Starting a child can change its duration and with it the later end times.
  measure();
}

bool Sequence::finishNext() {
  const std::uint32_t run = getRunId();
  FiniteTimeAction* action = actions_[next_];
  if (!nextStarted_) startNext();
  action->update(1.0f);
  if (wasInterrupted(run)) return false;
  action->stop();
  ++next_;
  nextStarted_ = false;
  return true;
}

}  // namespace eng
