// The timeline part of ZoLayerJson2x: reading it and playing clones of it.

#include "ui/zo_action_timeline.h"
#include "ui/zo_inner_action_frame.h"
#include "ui/zo_layer_json_2x.h"
#include "ui/zo_timeline_reader.h"

// The timeline kept here serves as a template: the play methods run tagged clones of it, so
// several plays can overlap without sharing a position. Going to frame 0 at the end puts the
// layout on its first frame before anything is played.
void ZoLayerJson2x::readTimeline(const Json& content) {
  ZoTimelineReadOptions options;
  options.makeInnerActionFrame = [] { return ZoInnerActionFrame::create(); };
  // A nested layout binds its own timeline.
  options.bindingBoundary = [](eng::Node& node) {
    return dynamic_cast<ZoLayerJson*>(&node) != nullptr;
  };
  actionTimeline_ = readZoActionTimeline(content, options);
  // Without a timeline the member stays null, which the play methods and getAnimationDuration test
  // before using it.
  if (!actionTimeline_) return;
  actionTimeline_->setTag(kTagTimeline);
  actionTimeline_->gotoFrame(this, 0);
}

namespace {

// Runs the clone on the node, lets the caller set it up, then plays the named range (the
// whole timeline for "").
ZoActionTimeline* runClone(ZoActionTimeline* clone, eng::Node& runner, const std::string& name,
                           bool loop, const ZoLayerJson::TimelineSetup& setup) {
  // The clone is already running on its node when setup sees it, but playback starts only
  // afterwards, so whatever setup changes is in place before the first frame plays.
  runner.runAction(clone);
  if (setup) setup(clone);
  if (name.empty()) {
    clone->gotoFrameAndPlay(0, loop);
  } else {
    clone->play(name, loop);
  }
  return clone;
}

}  // namespace

ZoActionTimeline* ZoLayerJson2x::cloneTimeline(const std::string& range) const {
  ZoActionTimeline* clone = actionTimeline_->clone();
  clone->setTag(kTagTimeline);
  // A range the timeline doesn't know gives no info, and the clone then keeps all its property
  // timelines.
  if (const eng::AnimationInfo* info = clone->getAnimationInfo(range); info != nullptr) {
    clone->removeTimelinesOutside(info->startIndex, info->endIndex);
  }
  return clone;
}

// name picks the frames to play, while range picks which property timelines the clone keeps.
// playAnimation passes no range, so the clone stays complete; playAnimationOnly passes the name
// for both.
ZoActionTimeline* ZoLayerJson2x::playOnWidgets(const std::string& name, const std::string& range,
                                               bool stopOthers, bool loop, eng::Node* target,
                                               const TimelineSetup& setup) {
  if (!actionTimeline_) return nullptr;
  if (stopOthers) {
    stopAllAnimation();
    actionTimeline_->stopAllNodeAction(this);
  }
  ZoActionTimeline* clone = cloneTimeline(range);
  clone->setAnimationTarget(target);
  return runClone(clone, target != nullptr ? *target : *this, name, loop, setup);
}

ZoActionTimeline* ZoLayerJson2x::playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                                  const TimelineSetup& setup) {
  return playOnWidgets("", "", stopOthers, loop, target, setup);
}

ZoActionTimeline* ZoLayerJson2x::playAnimation(const std::string& name, bool stopOthers, bool loop,
                                               eng::Node* target, const TimelineSetup& setup) {
  if (name.empty()) return playAllAnimation(stopOthers, loop, target, nullptr);
  return playOnWidgets(name, "", stopOthers, loop, target, setup);
}

ZoActionTimeline* ZoLayerJson2x::playAnimationOnly(const std::string& name, bool stopOthers,
                                                   bool loop, eng::Node* target,
                                                   const TimelineSetup& setup) {
  if (name.empty()) return playAllAnimation(stopOthers, loop, target, nullptr);
  return playOnWidgets(name, name, stopOthers, loop, target, setup);
}

// stopOthers reaches further here than in playOnWidgets: it stops every action on the node, not
// just tagged timelines. The name also serves as the range, so the clone carries only what
// animates inside it.
ZoActionTimeline* ZoLayerJson2x::playAnimationRelative(eng::Node* node, const std::string& name,
                                                       bool stopOthers, bool loop,
                                                       const TimelineSetup& setup) {
  if (!actionTimeline_ || node == nullptr) return nullptr;
  if (stopOthers) node->stopAllActions();
  ZoActionTimeline* clone = cloneTimeline(name);
  clone->setAnimationTarget(node);
  clone->setPositionFrameRelative(node);
  return runClone(clone, *node, name, loop, setup);
}

void ZoLayerJson2x::stopAllAnimation() { stopAllActionsByTag(kTagTimeline); }

// A range from frame 30 to 90 is 60 frames: 1 second at speed 1, 2 seconds at speed 0.5. An
// unknown name counts as 0 frames, and a speed of zero or less gives 0 instead of being divided
// by.
float ZoLayerJson2x::getAnimationDuration(const std::string& name) {
  if (!actionTimeline_) return 0.0f;
  int frames = actionTimeline_->getDuration();
  if (!name.empty()) {
    const eng::AnimationInfo* info = actionTimeline_->getAnimationInfo(name);
    frames = info != nullptr ? info->endIndex - info->startIndex : 0;
  }
  const float speed = actionTimeline_->getTimeSpeed();
  return speed > 0.0f ? static_cast<float>(frames) / (60.0f * speed) : 0.0f;
}
