/*
 * Passes start, stop and progress on to one inner action. The inner action stops first, while the
 * wrapper still has its target.
 */
#include "eng/action/action_wrapper.h"

#include "action/action_checks.h"

namespace eng {

void ActionWrapper::startWithTarget(ActionTarget* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionWrapper::stop() {
  inner_->stop();
  Action::stop();
}

void ActionWrapper::update(float t) { inner_->update(t); }

bool ActionWrapper::initWrapper(const char* operation, ActionInterval* action) {
  if (!detail::checkAction(operation, action)) return false;
  inner_ = action;
  return true;
}

}  // namespace eng
