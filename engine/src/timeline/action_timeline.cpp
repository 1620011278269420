/*
 * Plays a set of timelines over a range of frames. step() adds up time, converts it with frameAt()
 * and moves the timelines when the frame changes; reachEnd() then stops or wraps the play. Every
 * jump goes through jumpTo(), which increments play_, so that moveTimelines() can tell when a
 * callback has started something else and give up. startWithTarget() binds timelines to nodes by
 * tag, and stop() releases them.
 */
#include "eng/timeline/action_timeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "eng/base/log.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"

namespace eng {

ActionTimeline* ActionTimeline::clone() const {
  ActionTimeline* copy = create();
  if (copy == nullptr) return nullptr;
  copyTimelineInto(*copy);
  return copy;
}

// Neither the play position nor the listeners are carried over, so a copy has to be started on its
// own.
void ActionTimeline::copyTimelineInto(ActionTimeline& copy) const {
  copy.setDuration(duration_);
  copy.timeSpeed_ = timeSpeed_;
  copy.infos_ = infos_;
  for (const RefPtr<Timeline>& timeline : timelines_) copy.addTimeline(timeline->clone());
}

void ActionTimeline::startWithTarget(ActionTarget* target) {
  Action::startWithTarget(target);
  if (auto* root = dynamic_cast<Node*>(target)) bindByTag(*root);
}

void ActionTimeline::stop() {
  unbindAll();
  playing_ = false;
  // Clearing started_ keeps resume() from reviving a stopped action.
  started_ = false;
  Action::stop();
}

void ActionTimeline::step(float dt) {
  if (!playing_) return;
  // A play that began during the current update waits for the next one; otherwise the dt of that
  // update would carry it past its first frame at once.
  if (playUpdate_ != 0 &&
      playUpdate_ == Director::getInstance().getActionManager().getCurrentUpdate()) {
    return;
  }
  const RefPtr<ActionTimeline> keepAlive(this);  // a listener may remove the action
  time_ += static_cast<double>(dt) * timeSpeed_;
  const int frame = frameAt(time_);
  // Tested before the frame comparison, so a range of a single frame still reaches its end
  // although currentFrame_ does not change.
  if (frame >= endFrame_) {
    reachEnd();
  } else if (frame != currentFrame_) {
    currentFrame_ = frame;
    stepTimelinesTo(frame);
  }
}

void ActionTimeline::update(float t) {
  // Maps 0..1 onto the duration: t = 0.25 of 60 frames goes to frame 15.
  gotoFrameAndPause(static_cast<int>(std::lround(std::clamp(t, 0.0f, 1.0f) * duration_)));
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
  gotoFrameAndPlay(startIndex, duration_, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentIndex, bool loop) {
  startFrame_ = clampFrame(startIndex);
  // An end before the start collapses the range to the start frame.
  endFrame_ = std::max(clampFrame(endIndex), startFrame_);
  loop_ = loop;
  playing_ = true;
  started_ = true;
  // Comes last because entering frames can run listeners; one that pauses or starts another play
  // would be overruled by flags set after the jump.
  jumpTo(std::clamp(currentIndex, startFrame_, endFrame_));
}

void ActionTimeline::gotoFrameAndPause(int frameIndex) {
  // Cleared before the jump, since EventFrame::onEnter() asks whether the timeline is playing
  // before it emits.
  playing_ = false;
  jumpTo(clampFrame(frameIndex));
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
  const AnimationInfo* range = getAnimationInfo(animationName);
  if (range == nullptr) {
    log("timeline", "%s: %s", "ActionTimeline::play", ("no animation " + animationName).c_str());
    return;
  }
  gotoFrameAndPlay(range->startIndex, range->endIndex, loop);
}

void ActionTimeline::resume() {
  // Does nothing before a first play or once the end is reached; gotoFrameAndPause() alone does
  // not count as a start.
  if (started_ && currentFrame_ < endFrame_) playing_ = true;
}

void ActionTimeline::setDuration(int frames) { duration_ = clampFrame(frames); }

void ActionTimeline::setTimeSpeed(float speed) {
  // Negative, infinite and NaN speeds become 0, which holds time still while playing_ stays set.
  timeSpeed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void ActionTimeline::addTimeline(Timeline* timeline) {
  if (timeline == nullptr) return;
  if (timeline->getActionTimeline() != nullptr && timeline->getActionTimeline() != this) {
    timeline->getActionTimeline()->removeTimeline(timeline);
  }
  timeline->setActionTimeline(this);
  timelines_.emplace_back(timeline);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
  const auto found = std::find(timelines_.begin(), timelines_.end(), timeline);
  if (found == timelines_.end()) return;
  // Keeps the timeline alive for the two calls below, as the erased entry may have held the last
  // reference.
  const RefPtr<Timeline> removed = *found;
  timelines_.erase(found);
  removed->setActionTimeline(nullptr);
  removed->setNode(nullptr);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
  // Names stay unique: adding an existing one replaces it and moves it to the back.
  removeAnimationInfo(info.name);
  AnimationInfo bounded = info;
  bounded.startIndex = clampFrame(info.startIndex);
  bounded.endIndex = std::max(clampFrame(info.endIndex), bounded.startIndex);
  infos_.push_back(std::move(bounded));
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
  std::erase_if(infos_, [&name](const AnimationInfo& info) { return info.name == name; });
}

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const {
  return getAnimationInfo(name) != nullptr;
}

const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const {
  const auto found = std::find_if(infos_.begin(), infos_.end(),
                                  [&name](const AnimationInfo& info) { return info.name == name; });
  // Points into infos_, so the result is valid only until an animation is added or removed.
  return found != infos_.end() ? &*found : nullptr;
}

void ActionTimeline::emitFrameEvent(EventFrame* frame) {
  if (!frameEventListener_) return;
  const auto listener = frameEventListener_;  // the listener may replace itself
  listener(frame);
}

// Visits every child of an expanded node, but goes below a child only where bindsInside() agrees;
// root itself is not visited. visit must not change the child list it is called from.
void ActionTimeline::forEachBindable(Node& root, const std::function<void(Node&)>& visit) const {
  // Depth first with an explicit stack: a deep tree from a file cannot exhaust the call stack.
  std::vector<Node*> toExpand{&root};
  while (!toExpand.empty()) {
    Node* node = toExpand.back();
    toExpand.pop_back();
    const std::vector<RefPtr<Node>>& children = node->getChildren();
    for (const RefPtr<Node>& child : children) visit(*child);
    // Pushed in reverse so that the first child is expanded first, which gives bindByTag() a
    // predictable winner for a repeated tag.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (bindsInside(**child)) toExpand.push_back(child->get());
    }
  }
}

void ActionTimeline::bindByTag(Node& root) {
  // The test for a null node below relies on this, or old bindings would count as already won.
  unbindAll();
  // Several timelines may carry the same tag and then all get the same node.
  std::unordered_multimap<int, Timeline*> byTag;
  for (const RefPtr<Timeline>& timeline : timelines_) {
    // Tag 0 means untagged, here and for nodes.
    if (timeline->getActionTag() != 0) byTag.emplace(timeline->getActionTag(), timeline.get());
  }
  if (byTag.empty()) return;
  forEachBindable(root, [this, &byTag](Node& node) {
    const int tag = animationTagOf(node);
    if (tag == 0) return;
    const auto [first, last] = byTag.equal_range(tag);
    for (auto it = first; it != last; ++it) {
      if (it->second->getNode() == nullptr)
        it->second->setNode(&node);  // the first node of a tag wins
    }
  });
}

void ActionTimeline::bindAllTo(Node* node) {
  for (const RefPtr<Timeline>& timeline : timelines_) timeline->setNode(node);
}

void ActionTimeline::unbindAll() { bindAllTo(nullptr); }

int ActionTimeline::clampFrame(int frameIndex) { return std::clamp(frameIndex, 0, kMaxFrameIndex); }

int ActionTimeline::frameAt(double time) {
  // A little slack so that n steps of one frame interval always reach frame n.
  const double frames = time / static_cast<double>(kFrameInterval) + 1e-4;
  // The limit is checked before the cast because converting a double too large for int is
  // undefined.
  return frames >= kMaxFrameIndex ? kMaxFrameIndex : static_cast<int>(std::floor(frames));
}

void ActionTimeline::jumpTo(int frameIndex) {
  // Changes first, so a moveTimelines() loop further up the call stack stops after its current
  // timeline.
  ++play_;
  playUpdate_ = Director::getInstance().getActionManager().getCurrentUpdate();
  currentFrame_ = frameIndex;
  time_ = static_cast<double>(frameIndex) * kFrameInterval;
  moveTimelines(frameIndex, &Timeline::gotoFrame);
}

void ActionTimeline::stepTimelinesTo(int frameIndex) {
  moveTimelines(frameIndex, &Timeline::stepToFrame);
}

void ActionTimeline::moveTimelines(int frameIndex, void (Timeline::*move)(int)) {
  // A frame's entry may start another play, which then owns the timelines.
  const std::uint32_t play = play_;
  // An index is used because entering a frame may add or remove timelines, which would invalidate
  // an iterator.
  for (std::size_t i = 0; i < timelines_.size() && play == play_; ++i) {
    const RefPtr<Timeline> timeline = timelines_[i];
    (timeline.get()->*move)(frameIndex);
  }
}

void ActionTimeline::reachEnd() {
  currentFrame_ = endFrame_;
  stepTimelinesTo(endFrame_);
  const std::uint32_t play = play_;
  if (lastFrameListener_) {
    const auto listener = lastFrameListener_;  // the listener may replace itself
    listener();
    if (play != play_ || !playing_) return;  // the listener started, paused or stopped a play
  }
  if (!loop_) {
    playing_ = false;
    // Drops any overshoot, leaving the time exactly on the end frame.
    time_ = static_cast<double>(endFrame_) * kFrameInterval;
    return;
  }
  const double start = static_cast<double>(startFrame_) * kFrameInterval;
  const double length = static_cast<double>(endFrame_ - startFrame_) * kFrameInterval;
  const double overflow = time_ - static_cast<double>(endFrame_) * kFrameInterval;
  // For frames 10 to 20 and a time at frame 23.5, the overshoot is 3.5 and play continues at 13.5;
  // fmod discards whole extra rounds. The overshoot can be slightly negative because frameAt()
  // rounds up by its slack, hence the max.
  time_ = length > 0.0 ? start + std::fmod(std::max(overflow, 0.0), length) : start;
  // The next round starts at its first frame and plays on to where the time is, so
  // no frame between the two is skipped.
  currentFrame_ = startFrame_;
  moveTimelines(startFrame_, &Timeline::gotoFrame);
  // An entry on the start frame may have begun another play, whose position must not be
  // overwritten.
  if (play != play_) return;
  currentFrame_ = std::max(frameAt(time_), startFrame_);
  if (currentFrame_ != startFrame_) stepTimelinesTo(currentFrame_);
}

}  // namespace eng
