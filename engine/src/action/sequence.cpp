#include "eng/action/sequence.h"

#include <algorithm>

#include "eng/base/log.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
    log("action", "%s: %s", "Sequence::create", "an action is null");
    return false;
  }
  float total = 0.0f;
  for (FiniteTimeAction* action : actions) {
    actions_.emplace_back(action);
    total += action->getDuration();
    ends_.push_back(total);
  }
  setDuration(total);
  return true;
}

std::vector<FiniteTimeAction*> Sequence::rawActions() const {
  std::vector<FiniteTimeAction*> raw;
  raw.reserve(actions_.size());
  for (const auto& action : actions_) raw.push_back(action.get());
  return raw;
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> clones = rawActions();
  for (FiniteTimeAction*& action : clones) action = action->clone();
  return create(clones);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed = rawActions();
  std::reverse(reversed.begin(), reversed.end());
  for (FiniteTimeAction*& action : reversed) {
    action = action->reverse();
    if (action == nullptr) return nullptr;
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
  const std::size_t target = std::max(indexAt(time), next_);
  while (next_ < target) {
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
    const std::uint32_t run = getRunId();
    action->startWithTarget(getTarget());
    nextStarted_ = true;
    if (wasInterrupted(run)) return;
  }
  const float begin = next_ == 0 ? 0.0f : ends_[next_ - 1];
  float local = (time - begin) / duration;
  if (t >= 1.0f && next_ + 1 == actions_.size()) local = std::max(local, 1.0f);
  action->update(local);
}

}  // namespace eng
