/*
 * Binds layout timelines to widgets or to one chosen node, and edits their key frames. The
 * position setters share one walk, forEachPositionFrame, which hands each position frame to a
 * small change function; they rewrite the frames of this timeline, so repeated offsets add up.
 * Setters that look at a timeline's node have an effect only once that timeline is bound.
 */
#include "ui/zo_action_timeline.h"

#include <algorithm>
#include <vector>

#include "eng/scene/node.h"
#include "eng/timeline/property_frames.h"
#include "ui/zo_base.h"

// The animation target is not copied, so a clone binds by tag until it is given a target of its
// own.
ZoActionTimeline* ZoActionTimeline::clone() const {
  ZoActionTimeline* copy = create();
  if (copy == nullptr) return nullptr;
  copyTimelineInto(*copy);
  copy->boundary_ = boundary_;
  return copy;
}

bool ZoActionTimeline::isDone() const {
  return wasPlayStarted() && !isPlaying() && getCurrentFrame() >= getEndFrame();
}

void ZoActionTimeline::startWithTarget(eng::ActionTarget* target) {
  if (animationTarget_ == nullptr) {
    eng::ActionTimeline::startWithTarget(target);
    return;
  }
  // With an animation target the tag walk is skipped: the action starts on target, yet the
  // property timelines drive animationTarget_.
  startUnbound(target);
  bindAllTo(animationTarget_);
}

int ZoActionTimeline::animationTagOf(eng::Node& node) const {
  const ZoBase* zo = ZoBase::convertToZoBase(&node);
  // A plain node gets 0, which stopAllNodeAction reads as having no tag.
  return zo != nullptr ? zo->getAnimationActionTag() : 0;
}

bool ZoActionTimeline::bindsInside(eng::Node& node) const { return !boundary_ || !boundary_(node); }

template <class Change>
void ZoActionTimeline::forEachPositionFrame(Change change) {
  // Position frames are gathered first because change must be told which one is last. Other frames
  // do not count: for position, scale, position the calls get index 0 and then index 1 as the
  // last.
  std::vector<eng::PositionFrame*> positions;
  for (const eng::RefPtr<eng::Timeline>& timeline : getTimelines()) {
    positions.clear();
    for (const eng::RefPtr<eng::Frame>& frame : timeline->getFrames()) {
      if (auto* position = dynamic_cast<eng::PositionFrame*>(frame.get()))
        positions.push_back(position);
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
      change(*positions[i], *timeline, static_cast<int>(i), i + 1 == positions.size());
    }
  }
}

void ZoActionTimeline::setPositionFrameRelative(const eng::Node* node) {
  if (node == nullptr) return;
  setPositionFrameOffset(node->getPosition());
}

void ZoActionTimeline::setPositionFrameOffset(const eng::Vec2& offset) {
  forEachPositionFrame([&offset](eng::PositionFrame& frame, eng::Timeline&, int, bool) {
    frame.setPosition(frame.getPosition() + offset);
  });
}

void ZoActionTimeline::setPositionFrameOffset(const std::string& widgetName,
                                              const eng::Vec2& offset) {
  forEachPositionFrame([&](eng::PositionFrame& frame, eng::Timeline& timeline, int, bool) {
    const eng::Node* widget = timeline.getNode();
    if (widget != nullptr && widget->getName() == widgetName) {
      frame.setPosition(frame.getPosition() + offset);
    }
  });
}

void ZoActionTimeline::setFirstKeyframePosition() {
  forEachPositionFrame([](eng::PositionFrame& frame, eng::Timeline& timeline, int index, bool) {
    if (index == 0 && timeline.getNode() != nullptr) {
      frame.setPosition(timeline.getNode()->getPosition());
    }
  });
}

void ZoActionTimeline::setLastKeyframePosition(const eng::Vec2& position) {
  forEachPositionFrame([&position](eng::PositionFrame& frame, eng::Timeline&, int, bool isLast) {
    if (isLast) frame.setPosition(position);
  });
}

void ZoActionTimeline::setKeyframePosition(int index, const eng::Vec2& position) {
  forEachPositionFrame([&](eng::PositionFrame& frame, eng::Timeline&, int frameNumber, bool) {
    if (frameNumber == index) frame.setPosition(position);
  });
}

void ZoActionTimeline::removeTimelinesOutside(int startIndex, int endIndex) {
  std::vector<eng::Timeline*> outside;
  for (const eng::RefPtr<eng::Timeline>& timeline : getTimelines()) {
    const auto& frames = timeline->getFrames();
    if (frames.empty()) continue;
    // This relies on key frames being in ascending order. For the range 10 to 20, frames 0 to 9
    // are outside, while 0 to 10 stays; so does a timeline with frames at 5 and 25 only.
    if (frames.back()->getFrameIndex() < startIndex || frames.front()->getFrameIndex() > endIndex) {
      outside.push_back(timeline.get());
    }
  }
  // Removal waits until the walk is over, since it changes the list being walked.
  for (eng::Timeline* timeline : outside) removeTimeline(timeline);
}

void ZoActionTimeline::stopAllNodeAction(eng::Node* root) {
  if (root == nullptr) return;
  // Nodes are collected and held by reference first, so stopping actions cannot disturb the walk
  // or free a node still waiting its turn.
  std::vector<eng::RefPtr<eng::Node>> animated;
  forEachBindable(*root, [this, &animated](eng::Node& node) {
    const int tag = animationTagOf(node);
    if (tag == 0) return;
    const auto& timelines = getTimelines();
    const bool hasTimeline = std::any_of(timelines.begin(), timelines.end(),
                                         [tag](const eng::RefPtr<eng::Timeline>& timeline) {
                                           return timeline->getActionTag() == tag;
                                         });
    if (hasTimeline) animated.emplace_back(&node);
  });
  for (const eng::RefPtr<eng::Node>& node : animated) node->stopAllActions();
}

void ZoActionTimeline::gotoFrame(eng::Node* node, int frameIndex) {
  if (node == nullptr) return;
  if (isRunning()) {  // already bound where it runs
    // While running, the node argument is not used for binding.
    gotoFrameAndPause(frameIndex);
    return;
  }
  startWithTarget(node);
  gotoFrameAndPause(frameIndex);
  stop();
}
