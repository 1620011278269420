/*
 * Key frame that starts another action timeline on the node of its own timeline. Entry obtains the
 * nested play from startNestedTimeline, keeps it in nestedPlay_ and hands it to playNested, which
 * shows one still frame or plays a range.
 */
#include "eng/timeline/inner_action_frame.h"

#include <algorithm>

#include "eng/scene/node.h"
#include "eng/timeline/action_timeline.h"

namespace eng {

Frame* InnerActionFrame::clone() const {
  InnerActionFrame* copy = create();
  if (copy == nullptr) return nullptr;
  copyInnerActionInto(*copy);
  return copy;
}

void InnerActionFrame::copyInnerActionInto(InnerActionFrame& copy) const {
  copyFrameInto(copy);
  copy.type_ = type_;
  copy.singleFrameIndex_ = singleFrameIndex_;
  copy.animationName_ = animationName_;
  copy.startFrameIndex_ = startFrameIndex_;
  copy.endFrameIndex_ = endFrameIndex_;
}

void InnerActionFrame::setFrameRange(int start, int end) {
  startFrameIndex_ = std::max(start, 0);
  endFrameIndex_ = std::max(end, startFrameIndex_);
}

void InnerActionFrame::onEnter(Frame* /*next*/, int currentFrameIndex) {
  // Timeline can enter this frame with another index, when it shows the first key frame early or
  // seeks into the middle of a span; neither starts the nested play.
  if (currentFrameIndex != getFrameIndex()) return;
  Node* nested = getNode();
  if (nested == nullptr) return;
  if (nestedPlay_ && nestedPlay_->getTarget() == nested) nested->stopAction(nestedPlay_.get());
  nestedPlay_ = startNestedTimeline(*nested);
  if (nestedPlay_) playNested(*nestedPlay_);
}

void InnerActionFrame::playNested(ActionTimeline& nested) const {
  if (type_ == InnerActionType::SingleFrame) {
    nested.gotoFrameAndPause(singleFrameIndex_);
    return;
  }
  int start = startFrameIndex_;
  int end = endFrameIndex_;
  // A name the nested timeline does not know leaves the stored range in use.
  if (animationName_ == kAllAnimationsName) {
    start = 0;
    end = nested.getDuration();
  } else if (const AnimationInfo* range = nested.getAnimationInfo(animationName_)) {
    start = range->startIndex;
    end = range->endIndex;
  }
  // The nested play must not outlast the outer timeline.
  if (const ActionTimeline* outer = getActionTimeline()) {
    // With an outer duration of 60, this frame at 50 and a range of 0 to 30, left is 10 and the
    // play ends at 10.
    const int left = outer->getDuration() - getFrameIndex();
    if (left < end - start) end = start + std::max(left, 0);
  }
  nested.gotoFrameAndPlay(start, end, type_ == InnerActionType::LoopAction);
}

}  // namespace eng
