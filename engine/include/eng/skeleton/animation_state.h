#pragma once
// AnimationState: plays animations on numbered tracks over a skeleton. Each track shows one
// current entry (mixing in from the one it replaced) and a queue of entries that follow it.
// Higher tracks are applied over lower ones. A frame is update(dt), then apply(skeleton),
// then skeleton.updateWorldTransform(). An entry mixing out keeps moving but fires no more
// events; a step over many passes of a loop fires the events of the last two only.
//
// Listeners run after the state has changed, never in the middle of it, so they may set,
// queue or clear animations; entries freed by such changes stay valid until every pending
// event has been delivered.

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/skeleton/animation_state_data.h"
#include "eng/skeleton/track_entry.h"

namespace eng {

class Skeleton;

class AnimationState {
 public:
  // data (retained) gives the mix durations.
  explicit AnimationState(AnimationStateData* data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  [[nodiscard]] AnimationStateData& getData() const { return *data_; }

  // Replaces what plays on the track (mixing from it) and drops its queue. Null with a log
  // line for an unknown animation name.
  TrackEntry* setAnimation(int track, std::string_view animationName, bool loop);
  TrackEntry* setAnimation(int track, const SkeletonAnimation& animation, bool loop);
  // Queues an animation after the last entry of the track, to start when that entry's track
  // time reaches delay. A delay <= 0 counts from the end of the last entry's present pass
  // (less the mix duration, so the mix ends there). On an empty track it starts after delay.
  TrackEntry* addAnimation(int track, std::string_view animationName, bool loop, float delay);
  TrackEntry* addAnimation(int track, const SkeletonAnimation& animation, bool loop, float delay);
  // Ends what plays on the track and drops its queue.
  void clearTrack(int track);
  void clearTracks();

  // The current entry of the track, or null.
  [[nodiscard]] TrackEntry* getCurrent(int track) const;
  // One more than the highest track ever used.
  [[nodiscard]] int getTrackCount() const { return static_cast<int>(tracks_.size()); }

  // Multiplies every track's time.
  [[nodiscard]] float getTimeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale; }
  void setListener(AnimationListener listener) { listener_ = std::move(listener); }

  // Advances every track by dt seconds: fires events, completions and queued starts.
  void update(float dt);
  // Poses the skeleton: bones start from the setup pose, then each track in order.
  void apply(Skeleton& skeleton) const;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::unique_ptr<TrackEntry> mixingFrom;
    std::deque<std::unique_ptr<TrackEntry>> queue;
  };
  struct PendingEvent {
    TrackEntry* entry;
    AnimationEventType type;
    const SkeletonEvent* event;
    int loopCount;
  };

  Track& track(int index);
  const SkeletonAnimation* findAnimation(std::string_view name, const char* operation) const;
  void start(Track& track, std::unique_ptr<TrackEntry> entry);
  void advance(Track& track, float dt);
  void advanceEntry(TrackEntry& entry, float delta);
  void fireEvents(TrackEntry& entry, float from, float to);
  bool startQueued(Track& track, float& leftover);
  void finishMix(Track& track);
  void end(std::unique_ptr<TrackEntry> entry);
  void dispose(std::unique_ptr<TrackEntry> entry);
  void queueEvent(TrackEntry& entry, AnimationEventType type, const SkeletonEvent* event = nullptr,
                  int loopCount = 0);
  void drain();

  RefPtr<AnimationStateData> data_;
  std::vector<Track> tracks_;
  float timeScale_ = 1;
  AnimationListener listener_;
  std::vector<PendingEvent> pending_;
  std::vector<std::unique_ptr<TrackEntry>> disposed_;  // freed once pending_ is delivered
  bool draining_ = false;
};

}  // namespace eng
