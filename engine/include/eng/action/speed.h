#pragma once
// Speed: runs an action faster or slower; a speed of 2 halves its time.

#include "eng/action/action_wrapper.h"

namespace eng {

class Speed : public ActionWrapper {
 public:
  // Null when the action is null.
  static Speed* create(ActionInterval* action, float speed);
  bool init(ActionInterval* action, float speed);
  [[nodiscard]] Speed* clone() const override;

  void step(float dt) override;
  [[nodiscard]] bool isDone() const override;

  [[nodiscard]] float getSpeed() const { return speed_; }
  // Takes effect from the next step; negative speeds count as 0.
  void setSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

 private:
  float speed_ = 1.0f;
};

}  // namespace eng
