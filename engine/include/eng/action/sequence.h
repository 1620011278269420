#pragma once
// Sequence: runs actions one after another; its duration is the sum of theirs,
// read again whenever the sequence or one of its actions starts.
// However large a step, every action the sequence passes is brought to its end
// state once, in order, so instant actions at the boundaries run exactly once.
// A sequence never goes back to an action it has finished: when an easing
// curve swings progress back below a boundary, only the action then running
// moves backwards.

#include <cstddef>
#include <vector>

#include "eng/action/action_interval.h"
#include "eng/base/ref_ptr.h"

namespace eng {

class Sequence : public ActionInterval {
 public:
  // Null when an action is null.
  template <class... Actions>
  static Sequence* create(Actions*... actions) {
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  [[nodiscard]] Sequence* clone() const override;
  // The reversed actions in reverse order; null when one has no reverse.
  [[nodiscard]] Sequence* reverse() const override;

  void startWithTarget(ActionTarget* target) override;
  void stop() override;
  void update(float t) override;

 private:
  // Reads the durations of the actions again: an action may change its own
  // duration when it starts (a random delay, say), and the rest of the
  // sequence moves with it.
  void measure();
  void startNext();
  // Brings the next action to its end and moves on; false when that interrupted the sequence.
  bool finishNext();

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<float> ends_;  // end of each action, seconds from the start
  std::size_t next_ = 0;     // first action not yet finished
  bool nextStarted_ = false;
};

}  // namespace eng
