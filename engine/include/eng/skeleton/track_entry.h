#pragma once
// TrackEntry: one animation playing, or queued, on a track of the animation state. Entries
// are owned by the state; a pointer stays valid until the entry's Dispose event has been
// delivered.

#include <functional>

#include "eng/skeleton/skeleton_animation.h"

namespace eng {

class TrackEntry;

// What happens to a track entry, in the order an entry meets them: Start when it begins
// playing, Event for each event key it passes, Complete at the end of each pass, Interrupt
// when another animation replaces it, End when it will never be applied again, Dispose just
// before it is freed.
enum class AnimationEventType { Start, Interrupt, End, Complete, Dispose, Event };

// event is set for AnimationEventType::Event only; loopCount is the pass the event belongs
// to (Event) or the number of finished passes (Complete).
using AnimationListener = std::function<void(TrackEntry& entry, AnimationEventType type,
                                             const SkeletonEvent* event, int loopCount)>;

class TrackEntry {
 public:
  TrackEntry(const SkeletonAnimation& animation, int trackIndex, bool loop)
      : animation_(&animation), trackIndex_(trackIndex), loop_(loop) {}
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;

  [[nodiscard]] const SkeletonAnimation& getAnimation() const { return *animation_; }
  [[nodiscard]] int getTrackIndex() const { return trackIndex_; }
  [[nodiscard]] bool getLoop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // Seconds since the entry started (scaled by the time scales); negative while a queued
  // entry waits out its delay on an empty track.
  [[nodiscard]] float getTrackTime() const { return trackTime_; }
  // Jumps to a track time; events between the old and new time do not fire.
  void setTrackTime(float seconds);
  // The time within the animation the track time shows.
  [[nodiscard]] float getAnimationTime() const;
  // The animation's duration: where one pass ends.
  [[nodiscard]] float getAnimationEnd() const { return animation_->getDuration(); }
  // True once the track time has reached the end of one pass.
  [[nodiscard]] bool isComplete() const { return trackTime_ >= getAnimationEnd(); }

  [[nodiscard]] float getTimeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale; }
  // For a queued entry: the previous entry's track time at which this one starts.
  [[nodiscard]] float getDelay() const { return delay_; }
  [[nodiscard]] float getMixDuration() const { return mixDuration_; }
  void setMixDuration(float seconds) { mixDuration_ = seconds; }
  [[nodiscard]] float getMixTime() const { return mixTime_; }
  // The entry this one is mixing in from, or null.
  [[nodiscard]] TrackEntry* getMixingFrom() const { return mixingFrom_; }

  // Called for this entry's events, before the state's listener.
  void setListener(AnimationListener listener) { listener_ = std::move(listener); }
  [[nodiscard]] const AnimationListener& getListener() const { return listener_; }

 private:
  friend class AnimationState;

  const SkeletonAnimation* animation_;  // not owned: the skeleton data's
  int trackIndex_;
  bool loop_;
  bool started_ = false;
  float trackTime_ = 0;
  float eventsFiredTo_ = -1;  // track time up to which events and completions were fired
  float timeScale_ = 1;
  float delay_ = 0;
  float mixDuration_ = 0;
  float mixTime_ = 0;
  TrackEntry* mixingFrom_ = nullptr;  // not owned: the state's
  AnimationListener listener_;
};

}  // namespace eng
