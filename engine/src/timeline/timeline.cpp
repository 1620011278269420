/*
 * Keeps key frames sorted by index and moves a play position through them. gotoFrame seeks and
 * enters one key frame, while stepToFrame enters those it passes on the way; both then tween
 * toward the next one through applyProgress. The position lives in entered_ and lastFrameIndex_,
 * and a change of frames or node forgets it, so the next step seeks afresh.
 */
#include "eng/timeline/timeline.h"

#include <algorithm>

#include "eng/scene/node.h"

namespace eng {

Timeline* Timeline::clone() const {
  Timeline* copy = create();
  if (copy == nullptr) return nullptr;
  copy->actionTag_ = actionTag_;
  copy->property_ = property_;
  for (const RefPtr<Frame>& frame : frames_) copy->addFrame(frame->clone());
  return copy;
}

// A frame goes behind those with the same index, so equal frames keep the order they were added
// in, also through clone.
void Timeline::addFrame(Frame* frame) {
  if (frame == nullptr) return;
  const auto after = std::upper_bound(
      frames_.begin(), frames_.end(), frame->getFrameIndex(),
      [](int index, const RefPtr<Frame>& other) { return index < other->getFrameIndex(); });
  frames_.insert(after, frame);
  frame->setTimeline(this);
  forgetPosition();
}

// The frame is detached before the erase, which may drop the last reference to it.
void Timeline::removeFrame(Frame* frame) {
  const auto found = std::find(frames_.begin(), frames_.end(), frame);
  if (found == frames_.end()) return;
  (*found)->setTimeline(nullptr);
  frames_.erase(found);
  forgetPosition();
}

void Timeline::setNode(Node* node) {
  node_ = node;
  forgetPosition();
}

void Timeline::gotoFrame(int frameIndex) {
  if (frames_.empty()) return;
  lastFrameIndex_ = frameIndex;
  if (frameIndex < frames_.front()->getFrameIndex()) {
    // Before the first key frame the widget shows that frame's state, but the
    // frame counts as entered only once it is reached.
    entered_ = kNone;
    const RefPtr<Frame> first = frames_.front();
    first->onEnter(frames_.size() > 1 ? frames_[1].get() : nullptr, frameIndex);
    return;
  }
  enter(coveringFrame(frameIndex), frameIndex);
  applyProgress(frameIndex);
}

void Timeline::stepToFrame(int frameIndex) {
  if (frames_.empty()) return;
  if (lastFrameIndex_ < 0 || frameIndex < lastFrameIndex_) {
    gotoFrame(frameIndex);  // the first move, or back to the start of a loop
    return;
  }
  lastFrameIndex_ = frameIndex;
  // Stepping from 3 to 12 over key frames 5, 10 and 15 enters 5 and then 10, both with index 12;
  // the tween from 10 to 15 then stands at 0.4.
  for (std::size_t i = entered_ == kNone ? 0 : entered_ + 1; i < frames_.size(); ++i) {
    if (frames_[i]->getFrameIndex() > frameIndex) break;
    enter(i, frameIndex);
    if (entered_ != i) return;  // the frame's entry changed this timeline
  }
  applyProgress(frameIndex);
}

// Needs an index at or after the first key frame, as otherwise the subtraction wraps around. For
// key frames 0, 10 and 20, index 15 gives position 1.
std::size_t Timeline::coveringFrame(int frameIndex) const {
  const auto after = std::upper_bound(
      frames_.begin(), frames_.end(), frameIndex,
      [](int index, const RefPtr<Frame>& frame) { return index < frame->getFrameIndex(); });
  return static_cast<std::size_t>(after - frames_.begin()) - 1;
}

void Timeline::enter(std::size_t keyFrame, int frameIndex) {
  entered_ = keyFrame;
  // Keep the frames alive through their entry: a listener may change the timeline.
  const RefPtr<Frame> frame = frames_[keyFrame];
  const RefPtr<Frame> next = keyFrame + 1 < frames_.size() ? frames_[keyFrame + 1] : nullptr;
  frame->onEnter(next.get(), frameIndex);
}

void Timeline::applyProgress(int frameIndex) {
  if (entered_ == kNone || entered_ + 1 >= frames_.size()) return;
  const Frame& from = *frames_[entered_];
  const Frame& to = *frames_[entered_ + 1];
  const int span = to.getFrameIndex() - from.getFrameIndex();
  // Two key frames on one index give a span of 0, which must not reach the division.
  if (span <= 0 || frameIndex <= from.getFrameIndex()) return;
  const float percent =
      static_cast<float>(frameIndex - from.getFrameIndex()) / static_cast<float>(span);
  frames_[entered_]->apply(std::min(percent, 1.0f));
}

void Timeline::forgetPosition() {
  entered_ = kNone;
  lastFrameIndex_ = -1;
}

}  // namespace eng
