#pragma once
// ActionInterval: a finite action spread over its duration. The first step
// after a start applies progress 0 and does not count its dt, so an action
// started during a frame begins moving on the next one and reaches its end
// after exactly its duration of following frame time.

#include "eng/action/action.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
 public:
  [[nodiscard]] ActionInterval* clone() const override = 0;
  [[nodiscard]] ActionInterval* reverse() const override { return nullptr; }

  void startWithTarget(ActionTarget* target) override;
  void step(float dt) override;
  [[nodiscard]] bool isDone() const override;

  // Seconds counted since the start.
  [[nodiscard]] float getElapsed() const { return elapsed_; }

 protected:
  ActionInterval() = default;

 private:
  float elapsed_ = 0.0f;
  bool firstTick_ = true;
};

}  // namespace eng
