/*
 * Binds an action to its target and numbers each start.
 */
#include "eng/action/action.h"

namespace eng {

void Action::startWithTarget(ActionTarget* target) {
  target_ = target;
  ++runId_;
}

void Action::stop() { target_ = nullptr; }

}  // namespace eng
