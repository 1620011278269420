#pragma once
// ActionWrapper: an action that drives one interval action in its own way
// (again and again, or faster); starting, stopping and updating it go to the
// wrapped action.

#include "eng/action/action_interval.h"
#include "eng/base/ref_ptr.h"

namespace eng {

class ActionWrapper : public Action {
 public:
  void startWithTarget(ActionTarget* target) override;
  void stop() override;
  void update(float t) override;

  [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }

 protected:
  ActionWrapper() = default;
  // False, with a log line naming the operation, when the action is null.
  bool initWrapper(const char* operation, ActionInterval* action);

 private:
  RefPtr<ActionInterval> inner_;
};

}  // namespace eng
