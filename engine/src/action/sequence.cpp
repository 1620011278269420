#include "eng/action/sequence.h"

#include <algorithm>

#include "action/action_checks.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!detail::checkActions("Sequence::create", actions)) return false;
  float total = 0.0f;
  for (FiniteTimeAction* action : actions) {
    actions_.emplace_back(action);
    total += action->getDuration();
    ends_.push_back(total);
  }
  setDuration(total);
  return true;
}

Sequence* Sequence::clone() const { return create(detail::cloneEach(actions_)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto action = actions_.rbegin(); action != actions_.rend(); ++action) {
    reversed.push_back((*action)->reverse());
    if (reversed.back() == nullptr) return nullptr;
  }
  return create(reversed);
}

void Sequence::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  next_ = 0;
  nextStarted_ = false;
}

void Sequence::stop() {
  if (nextStarted_ && next_ < actions_.size()) actions_[next_]->stop();
  nextStarted_ = false;
  ActionInterval::stop();
}

std::size_t Sequence::indexAt(float time) const {
  const auto after = std::upper_bound(ends_.begin(), ends_.end(), time);
  return after != ends_.end() ? static_cast<std::size_t>(after - ends_.begin()) : ends_.size() - 1;
}

bool Sequence::finishNext() {
  const std::uint32_t run = getRunId();
  FiniteTimeAction* action = actions_[next_];
  if (!nextStarted_) action->startWithTarget(getTarget());
  nextStarted_ = true;
  action->update(1.0f);
  if (wasInterrupted(run)) return false;
  action->stop();
  ++next_;
  nextStarted_ = false;
  return true;
}

void Sequence::update(float t) {
  if (actions_.empty()) return;
  const float time = t * getDuration();
  const std::size_t reached = std::max(indexAt(time), next_);
  while (next_ < reached) {
    if (!finishNext()) return;
  }
  if (next_ == actions_.size()) return;
  FiniteTimeAction* action = actions_[next_];
  const float duration = action->getDuration();
  if (duration <= 0.0f) {
    finishNext();  // an instant (or empty) action at the very end
    return;
  }
  if (!nextStarted_) {
    action->startWithTarget(getTarget());
    nextStarted_ = true;
  }
  const float begin = next_ == 0 ? 0.0f : ends_[next_ - 1];
  float local = (time - begin) / duration;
  if (t >= 1.0f && next_ + 1 == actions_.size()) local = std::max(local, 1.0f);
  action->update(local);
}

}  // namespace eng
