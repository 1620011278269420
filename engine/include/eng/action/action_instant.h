#pragma once
// ActionInstant: an action that does its work once, in one step, and is done.
// Inside a sequence it runs exactly once, when the sequence reaches it.

#include "eng/action/action.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
 public:
  [[nodiscard]] ActionInstant* clone() const override = 0;
  [[nodiscard]] ActionInstant* reverse() const override { return nullptr; }

  void startWithTarget(ActionTarget* target) override;
  void step(float dt) override;
  [[nodiscard]] bool isDone() const override { return done_; }

 protected:
  ActionInstant() = default;

 private:
  bool done_ = false;
};

}  // namespace eng
