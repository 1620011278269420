#pragma once
// Action: something that changes an ActionTarget over time, driven by the
// ActionManager. FiniteTimeAction: an action with a known duration, the
// kind that sequences, spawns and repeats are built from.

#include <cstdint>

#include "eng/base/ref.h"

namespace eng {

class ActionTarget;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // A new action with the same settings (not the tag), auto-released.
  [[nodiscard]] virtual Action* clone() const = 0;

  // Binds the action to the target and resets it to its beginning.
  virtual void startWithTarget(ActionTarget* target);
  // Ends the run: the target is forgotten. Does not jump to the end state.
  virtual void stop();
  // Advances by dt seconds of frame time.
  virtual void step(float dt) = 0;
  // Applies the state at progress t (0 = start, 1 = end; easing may go beyond).
  virtual void update(float t) = 0;
  [[nodiscard]] virtual bool isDone() const { return true; }

  // The target of the running action, null when it is not running (non-owning).
  [[nodiscard]] ActionTarget* getTarget() const { return target_; }
  [[nodiscard]] bool isRunning() const { return target_ != nullptr; }
  [[nodiscard]] int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  // Number of the present run; a composite that hands control to its children
  // compares it afterwards to notice that a child stopped or restarted it.
  [[nodiscard]] std::uint32_t getRunId() const { return runId_; }
  [[nodiscard]] bool wasInterrupted(std::uint32_t runId) const {
    return target_ == nullptr || runId_ != runId;
  }

 private:
  ActionTarget* target_ = nullptr;  // non-owning; the ActionManager retains it
  int tag_ = kInvalidTag;
  std::uint32_t runId_ = 0;
};

class FiniteTimeAction : public Action {
 public:
  [[nodiscard]] FiniteTimeAction* clone() const override = 0;
  // The action that undoes this one, auto-released; null when it has none.
  [[nodiscard]] virtual FiniteTimeAction* reverse() const { return nullptr; }

  // Seconds; never negative.
  [[nodiscard]] float getDuration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }

 protected:
  FiniteTimeAction() = default;

 private:
  float duration_ = 0.0f;
};

}  // namespace eng
