#pragma once
// ZoActionTimeline: the layout timeline of the framework. It binds property
// timelines to the framework widgets below its target by their animation
// action tag (ZoBase), or drives every property timeline on one chosen node
// (the animation target). A layout keeps one as a pattern and plays clones,
// tagged kActionTag, on its widgets.

#include <functional>
#include <string>

#include "eng/base/vec2.h"
#include "eng/timeline/action_timeline.h"

class ZoActionTimeline : public eng::ActionTimeline {
 public:
  // The engine action tag of every layout timeline.
  static constexpr int kActionTag = 32019;
  // Whether the binding walk must stay out of a node (a nested layout binds its own).
  using BindingBoundary = std::function<bool(eng::Node&)>;

  static ZoActionTimeline* create() { return eng::createAutoreleased<ZoActionTimeline>(); }
  bool init() { return true; }
  // Duration, speed, ranges, cloned timelines and the binding boundary; no target.
  [[nodiscard]] ZoActionTimeline* clone() const override;
  // False while playing; once stopped, true when the end frame was reached.
  [[nodiscard]] bool isDone() const override;
  void startWithTarget(eng::ActionTarget* target) override;

  // The one node every property timeline drives, or null (not owned).
  [[nodiscard]] eng::Node* getAnimationTarget() const { return animationTarget_; }
  void setAnimationTarget(eng::Node* node) { animationTarget_ = node; }
  void setBindingBoundary(BindingBoundary boundary) { boundary_ = std::move(boundary); }

  // --- position key frames (each property timeline's, only its position frames) ---------
  // Adds the node's present position to every position key frame.
  void setPositionFrameRelative(const eng::Node* node);
  void setPositionFrameOffset(const eng::Vec2& offset);
  // Only for the key frames whose bound widget is named widgetName.
  void setPositionFrameOffset(const std::string& widgetName, const eng::Vec2& offset);
  // The first position key frame of each timeline with a widget takes its present position.
  void setFirstKeyframePosition();
  void setLastKeyframePosition(const eng::Vec2& position);
  // The position key frame number index (counting position frames from 0) of each timeline.
  void setKeyframePosition(int index, const eng::Vec2& position);

  // Removes the property timelines whose key frames all lie before startIndex or
  // after endIndex; timelines without key frames stay.
  void removeTimelinesOutside(int startIndex, int endIndex);
  // Stops every action of the framework widgets below root that these timelines animate.
  void stopAllNodeAction(eng::Node* root);
  // Binds to node, shows the frame and lets go again: the widgets take that frame's state.
  void gotoFrame(eng::Node* node, int frameIndex);

 protected:
  [[nodiscard]] int animationTagOf(eng::Node& node) const override;
  [[nodiscard]] bool bindsInside(eng::Node& node) const override;

 private:
  template <class Change>
  void forEachPositionFrame(Change change);

  eng::Node* animationTarget_ = nullptr;  // not owned
  BindingBoundary boundary_;
};
