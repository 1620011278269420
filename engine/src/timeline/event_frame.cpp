/*
 * A frame that reports itself to its ActionTimeline when entered, but stays silent while the
 * timeline is not playing or has not yet reached the frame's index.
 */
#include "eng/timeline/event_frame.h"

#include "eng/timeline/action_timeline.h"

namespace eng {

Frame* EventFrame::clone() const {
  EventFrame* copy = create();
  if (copy == nullptr) return nullptr;
  copyFrameInto(*copy);
  copy->event_ = event_;
  return copy;
}

void EventFrame::onEnter(Frame* /*next*/, int currentFrameIndex) {
  if (currentFrameIndex < getFrameIndex()) return;  // shown ahead of its frame
  ActionTimeline* owner = getActionTimeline();
  if (owner != nullptr && owner->isPlaying()) owner->emitFrameEvent(this);
}

}  // namespace eng
