#pragma once
// ActionTimeline: the keyframe animation of a UI-editor layout, run as an
// action on the layout node. It counts frames of 1/60 s scaled by its time
// speed, plays a range of them (once or looping), pauses, resumes and jumps,
// and drives one property timeline per animated widget property. Named
// animations are ranges of frames.
//
// Starting the action binds every property timeline to the descendant of the
// target whose animation tag equals the timeline's action tag (animationTagOf;
// the base knows no tags, kinds that carry them override it). The target
// itself is not bound; the walk does not enter nodes that bindsInside refuses.
//
// Timing: the frame reached after n steps of one frame interval is start + n.
// A range ends once its end frame has been applied; the listener of the last
// frame then runs, and a new play it starts takes over within the same step;
// otherwise a loop's next round plays on from the range's first frame.
// A play started during an update (by another action, say) shows its first
// frame in that update and moves on from the next, so a range that ends and
// one that starts on the same frame leave the widgets in the new range's
// first state whatever order the actions are stepped in.

#include <functional>
#include <string>
#include <vector>

#include "eng/action/action.h"
#include "eng/base/ref_ptr.h"
#include "eng/timeline/timeline.h"

namespace eng {

class EventFrame;
class Node;

// A named range of frames.
struct AnimationInfo {
  std::string name;
  int startIndex = 0;
  int endIndex = 0;
};

class ActionTimeline : public Action {
 public:
  static constexpr float kFrameInterval = 1.0f / 60.0f;
  // Frame numbers are clamped to 0..this (about 4.6 hours at 60 frames a second).
  static constexpr int kMaxFrameIndex = 1'000'000;

  static ActionTimeline* create() { return createAutoreleased<ActionTimeline>(); }
  bool init() { return true; }
  // The same duration, speed, ranges and cloned timelines; unbound, not playing.
  [[nodiscard]] ActionTimeline* clone() const override;

  void startWithTarget(ActionTarget* target) override;
  // Unbinds the timelines and stops playing.
  void stop() override;
  void step(float dt) override;
  // Jumps to the frame at progress t of the duration.
  void update(float t) override;
  // Stays on its target until removed: a finished play can be restarted.
  [[nodiscard]] bool isDone() const override { return false; }

  // --- playing -------------------------------------------------------------------
  // Plays from startIndex to the end of the timeline.
  void gotoFrameAndPlay(int startIndex, bool loop = true);
  // Plays startIndex to endIndex, starting at currentIndex (clamped into the range).
  void gotoFrameAndPlay(int startIndex, int endIndex, int currentIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
  }
  // Shows the frame and stops playing.
  void gotoFrameAndPause(int frameIndex);
  // Plays the named range; an unknown name logs one line and plays nothing.
  void play(const std::string& animationName, bool loop);
  void pause() { playing_ = false; }
  // Plays on from the present frame (nothing when no play was started).
  void resume();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isLoop() const { return loop_; }
  // Whether a play was started since the action last stopped (pausing keeps it).
  [[nodiscard]] bool wasPlayStarted() const { return started_; }

  [[nodiscard]] int getCurrentFrame() const { return currentFrame_; }
  [[nodiscard]] int getStartFrame() const { return startFrame_; }
  [[nodiscard]] int getEndFrame() const { return endFrame_; }
  // Seconds of frame time since frame 0 of the present play.
  [[nodiscard]] double getTime() const { return time_; }

  // Length in frames (0 to kMaxFrameIndex).
  [[nodiscard]] int getDuration() const { return duration_; }
  void setDuration(int frames);
  // Frame time per second of real time; negative and non-finite speeds count as 0.
  [[nodiscard]] float getTimeSpeed() const { return timeSpeed_; }
  void setTimeSpeed(float speed);

  // --- contents --------------------------------------------------------------------
  void addTimeline(Timeline* timeline);  // retained
  void removeTimeline(Timeline* timeline);
  [[nodiscard]] const std::vector<RefPtr<Timeline>>& getTimelines() const { return timelines_; }

  // Adds or replaces the range of that name.
  void addAnimationInfo(const AnimationInfo& info);
  void removeAnimationInfo(const std::string& name);
  [[nodiscard]] bool isAnimationInfoExists(const std::string& name) const;
  // The range, or null (non-owning, valid until the ranges change).
  [[nodiscard]] const AnimationInfo* getAnimationInfo(const std::string& name) const;
  [[nodiscard]] const std::vector<AnimationInfo>& getAnimationInfos() const { return infos_; }

  // --- listeners (not cloned) ------------------------------------------------------
  void setFrameEventCallFunc(std::function<void(EventFrame*)> listener) {
    frameEventListener_ = std::move(listener);
  }
  // Called each time a play reaches its end frame (every round of a loop).
  void setLastFrameCallFunc(std::function<void()> listener) {
    lastFrameListener_ = std::move(listener);
  }
  // Event frames report through here.
  void emitFrameEvent(EventFrame* frame);

 protected:
  // The animation tag of a node; 0 binds nothing.
  [[nodiscard]] virtual int animationTagOf(Node& node) const {
    (void)node;
    return 0;
  }
  // Whether the binding walk enters the node's children.
  [[nodiscard]] virtual bool bindsInside(Node& node) const {
    (void)node;
    return true;
  }
  // Calls visit on every descendant of root that the binding walk reaches, in
  // order: root's children first, then each child's own descendants.
  void forEachBindable(Node& root, const std::function<void(Node&)>& visit) const;
  // Starts as an action without binding anything.
  void startUnbound(ActionTarget* target) { Action::startWithTarget(target); }
  // Binds the timelines by tag to root's descendants, or every timeline to one node.
  void bindByTag(Node& root);
  void bindAllTo(Node* node);
  // Copies duration, speed, ranges and cloned timelines into a derived clone.
  void copyTimelineInto(ActionTimeline& copy) const;

 private:
  [[nodiscard]] static int clampFrame(int frameIndex);
  [[nodiscard]] static int frameAt(double time);
  void jumpTo(int frameIndex);
  void stepTimelinesTo(int frameIndex);
  void moveTimelines(int frameIndex, void (Timeline::*move)(int));
  // Applies the end of the range and hands over to the last-frame listener.
  void reachEnd();
  void unbindAll();

  int duration_ = 0;
  float timeSpeed_ = 1.0f;
  std::vector<RefPtr<Timeline>> timelines_;
  std::vector<AnimationInfo> infos_;
  std::function<void(EventFrame*)> frameEventListener_;
  std::function<void()> lastFrameListener_;

  bool playing_ = false;
  bool loop_ = false;
  bool started_ = false;  // a play was started since the last stop
  int startFrame_ = 0;
  int endFrame_ = 0;
  int currentFrame_ = 0;
  double time_ = 0.0;
  std::uint32_t play_ = 0;  // counts plays, so a listener's new play is noticed
  // The action-manager update in which the last play or jump happened (0: outside one).
  // A step in that same update keeps the frame: the play already shows it.
  std::uint64_t playUpdate_ = 0;
};

}  // namespace eng
