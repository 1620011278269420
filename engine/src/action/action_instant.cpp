#include "eng/action/action_instant.h"

namespace eng {

void ActionInstant::startWithTarget(ActionTarget* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float /*dt*/) {
  const std::uint32_t run = getRunId();
  update(1.0f);
  // An instant that restarted itself from inside its own work runs again.
  if (!wasInterrupted(run)) done_ = true;
}

}  // namespace eng
