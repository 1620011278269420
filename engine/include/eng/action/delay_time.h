#pragma once
// DelayTime: does nothing for its duration; the pause inside a sequence.

#include "eng/action/action_interval.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration);
  [[nodiscard]] DelayTime* clone() const override;
  [[nodiscard]] DelayTime* reverse() const override { return clone(); }
  void update(float /*t*/) override {}
};

}  // namespace eng
