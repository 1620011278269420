#pragma once
// Spawn: runs actions at the same time; its duration is the longest of
// theirs. A shorter action is brought to its end when its own time is up.

#include <vector>

#include "eng/action/action_interval.h"
#include "eng/base/ref_ptr.h"

namespace eng {

class Spawn : public ActionInterval {
 public:
  // Null when an action is null.
  template <class... Actions>
  static Spawn* create(Actions*... actions) {
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  [[nodiscard]] Spawn* clone() const override;
  // Each action reversed, the shorter ones delayed so that all end together;
  // null when one has no reverse.
  [[nodiscard]] Spawn* reverse() const override;

  void startWithTarget(ActionTarget* target) override;
  void stop() override;
  void update(float t) override;

 private:
  // The longest duration, read again at each start (an action may change its own when it starts).
  void measure();

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;  // brought to its end and stopped, per action
};

}  // namespace eng
