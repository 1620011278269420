#pragma once
// InnerActionFrame: a key frame that starts the animation of a nested layout
// (the widget the frame's timeline is bound to) when the outer timeline plays
// into the frame. Where a nested layout keeps its timeline is the layout
// kind's business: a kind overrides startNestedTimeline to hand out a running
// copy of it, and this frame then plays that copy — one frame, the named
// range or the frame's own range — cut to what the outer timeline has left.
// Entering the frame again (the next round of a loop) first stops the play it
// started before, so nested plays never pile up on the widget.

#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/timeline/action_timeline.h"
#include "eng/timeline/frame.h"

namespace eng {

class InnerActionFrame : public Frame {
 public:
  enum class InnerActionType { LoopAction, NoLoopAction, SingleFrame };
  // The range name that stands for the whole nested timeline.
  static constexpr const char* kAllAnimationsName = "-- ALL --";

  static InnerActionFrame* create() { return createAutoreleased<InnerActionFrame>(); }
  bool init() { return true; }
  [[nodiscard]] Frame* clone() const override;
  // Acts only when entered by playing onto its own index (not jumped past).
  void onEnter(Frame* next, int currentFrameIndex) override;

  // Plays `nested` (already running on the nested widget) as this frame says.
  void playNested(ActionTimeline& nested) const;

  [[nodiscard]] InnerActionType getInnerActionType() const { return type_; }
  void setInnerActionType(InnerActionType type) { type_ = type; }
  [[nodiscard]] int getSingleFrameIndex() const { return singleFrameIndex_; }
  void setSingleFrameIndex(int index) { singleFrameIndex_ = index > 0 ? index : 0; }
  // The nested range to play; kAllAnimationsName for the whole timeline.
  [[nodiscard]] const std::string& getAnimationName() const { return animationName_; }
  void setAnimationName(const std::string& name) { animationName_ = name; }
  // The range played when the nested timeline has no range of the name.
  [[nodiscard]] int getStartFrameIndex() const { return startFrameIndex_; }
  [[nodiscard]] int getEndFrameIndex() const { return endFrameIndex_; }
  void setFrameRange(int start, int end);

 protected:
  // A running copy of the nested widget's own timeline, or null when it has
  // none; the base knows of no nested timelines.
  virtual ActionTimeline* startNestedTimeline(Node& nested) {
    (void)nested;
    return nullptr;
  }
  // Copies the inner-action settings and the frame basics into a clone.
  void copyInnerActionInto(InnerActionFrame& copy) const;

 private:
  InnerActionType type_ = InnerActionType::SingleFrame;
  int singleFrameIndex_ = 0;
  std::string animationName_ = kAllAnimationsName;
  int startFrameIndex_ = 0;
  int endFrameIndex_ = 0;
  RefPtr<ActionTimeline> nestedPlay_;  // the nested play started last (not cloned)
};

}  // namespace eng
