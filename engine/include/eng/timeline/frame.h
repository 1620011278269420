#pragma once
// Frame: one key frame of a property timeline — the value a widget property
// takes from its frame index on. A tween frame eases its value towards the
// next key frame; a frame that is not a tween holds its value until then.
//
// A timeline enters a frame (onEnter) when it reaches or jumps into it, and
// then applies the progress towards the next frame each time it moves within.

#include <vector>

#include "eng/action/easing.h"
#include "eng/base/ref.h"

namespace eng {

class ActionTimeline;
class Node;
class Timeline;

class Frame : public Ref {
 public:
  // Tween code of a custom curve given by easing points (setEasingParams).
  static constexpr int kTweenCustom = -1;

  [[nodiscard]] virtual Frame* clone() const = 0;

  // The timeline reached this frame; `next` is the following key frame or null.
  virtual void onEnter(Frame* next, int currentFrameIndex) = 0;
  // Applies the state at `percent` (0 to 1) of the way to the next key frame,
  // eased by this frame's curve. Does nothing for a frame that is not a tween.
  void apply(float percent);

  [[nodiscard]] int getFrameIndex() const { return frameIndex_; }
  // Negative indices count as 0.
  void setFrameIndex(int index) { frameIndex_ = index > 0 ? index : 0; }
  [[nodiscard]] bool isTween() const { return tween_; }
  void setTween(bool tween) { tween_ = tween; }
  // A TweenType code (0 to 30; other codes are linear) or kTweenCustom.
  [[nodiscard]] int getTweenType() const { return tweenType_; }
  void setTweenType(int code) { tweenType_ = code; }
  // The custom curve: a cubic Bezier through (0, 0), (X1, Y1), (X2, Y2), (1, 1)
  // from four values, or through four points from eight.
  void setEasingParams(std::vector<float> params) { easingParams_ = std::move(params); }
  [[nodiscard]] const std::vector<float>& getEasingParams() const { return easingParams_; }
  // The eased progress for a linear progress t.
  [[nodiscard]] float ease(float t) const;

  // The property timeline holding the frame (non-owning), its bound node and its action.
  [[nodiscard]] Timeline* getTimeline() const { return timeline_; }
  void setTimeline(Timeline* timeline) { timeline_ = timeline; }
  [[nodiscard]] Node* getNode() const;
  [[nodiscard]] ActionTimeline* getActionTimeline() const;

 protected:
  Frame() = default;
  // Applies the state at eased progress towards the next frame (tween frames only).
  virtual void onApply(float eased) { (void)eased; }
  // Copies what every frame has (index, tween, curve) into a clone.
  void copyFrameInto(Frame& copy) const;

 private:
  Timeline* timeline_ = nullptr;  // non-owning; the timeline owns its frames
  int frameIndex_ = 0;
  bool tween_ = true;
  int tweenType_ = static_cast<int>(TweenType::Linear);
  std::vector<float> easingParams_;
};

}  // namespace eng
