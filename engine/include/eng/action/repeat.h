#pragma once
// Repeat: runs an action a number of times, restarting it from the target's
// present state each time (so a MoveBy repeated n times ends at start + n
// times its delta). RepeatForever: runs an interval action again and again;
// it is never done and is stopped by removing it.

#include "eng/action/action_interval.h"
#include "eng/action/action_wrapper.h"
#include "eng/base/ref_ptr.h"

namespace eng {

class Repeat : public ActionInterval {
 public:
  // Null when the action is null.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  [[nodiscard]] Repeat* clone() const override;
  [[nodiscard]] Repeat* reverse() const override;

  void startWithTarget(ActionTarget* target) override;
  void stop() override;
  void update(float t) override;

  [[nodiscard]] FiniteTimeAction* getInnerAction() const { return inner_; }

 private:
  // The inner duration times the count, read again at each start.
  void measure();

  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 0;
  unsigned completed_ = 0;  // runs of the inner action brought to their end
};

class RepeatForever : public ActionWrapper {
 public:
  // Null when the action is null.
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action) { return initWrapper("RepeatForever::create", action); }
  [[nodiscard]] RepeatForever* clone() const override;

  // Time beyond the end of one run goes into the next; one large step may
  // complete several runs, each ending in its end state.
  void step(float dt) override;
  [[nodiscard]] bool isDone() const override { return false; }
};

}  // namespace eng
