/*
 * Plays animations on numbered tracks, mixes from one to the next and reports progress to
 * listeners. A track holds its current entry, the entry mixing out and a queue of later ones.
 * update() moves the times and swaps entries; apply() only poses a skeleton from those times.
 * Events are first collected in a pending list, and operations that change tracks finish with
 * drain(), which delivers them and then destroys the entries given up. Listeners can therefore
 * start or clear animations without disturbing a running loop over the tracks.
 */
#include "eng/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/base/assert.h"
#include "eng/base/log.h"
#include "eng/skeleton/skeleton.h"

namespace eng {

namespace {

// Where the entry's present pass ends, in its track time.
float endOfPass(const TrackEntry& entry) {
  const float duration = entry.getAnimationEnd();
  if (!entry.getLoop() || duration <= 0) return duration;
  // A loop of duration 2 at track time 5 gives 2 * (2 + 1) = 6. At exactly 4 it gives 6 as well,
  // since a new pass has just begun.
  return duration * (std::floor(std::max(entry.getTrackTime(), 0.0f) / duration) + 1);
}

}  // namespace

AnimationState::AnimationState(AnimationStateData* data) : data_(data) {
  ENG_ASSERT(data != nullptr, "an animation state needs its mix data");
}

// Entries go without events: listeners may belong to an owner that is being destroyed.
AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::setAnimation(int track, std::string_view animationName, bool loop) {
  const SkeletonAnimation* animation = findAnimation(animationName, "AnimationState::setAnimation");
  return animation != nullptr ? setAnimation(track, *animation, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const SkeletonAnimation& animation,
                                         bool loop) {
  if (trackIndex < 0) return nullptr;
  Track& t = track(trackIndex);
  // Queued entries have never started, so they get a Dispose event but no End.
  while (!t.queue.empty()) {
    dispose(std::move(t.queue.front()));
    t.queue.pop_front();
  }
  auto entry = std::make_unique<TrackEntry>(animation, trackIndex, loop);
  if (t.current != nullptr) {
    // Looked up while the old entry is still current, as start() takes it off the track.
    entry->mixDuration_ = data_->getMix(&t.current->getAnimation(), &animation);
  }
  TrackEntry* result = entry.get();
  start(t, std::move(entry));
  drain();
  return result;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view animationName, bool loop,
                                         float delay) {
  const SkeletonAnimation* animation = findAnimation(animationName, "AnimationState::addAnimation");
  return animation != nullptr ? addAnimation(track, *animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const SkeletonAnimation& animation,
                                         bool loop, float delay) {
  if (trackIndex < 0) return nullptr;
  Track& t = track(trackIndex);
  auto entry = std::make_unique<TrackEntry>(animation, trackIndex, loop);
  TrackEntry* result = entry.get();
  const TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
  if (last == nullptr) {
    // On an empty track the delay becomes negative track time: with delay 0.5 the entry begins at
    // -0.5 and starts on reaching 0.
    entry->trackTime_ = -std::max(delay, 0.0f);
    start(t, std::move(entry));
  } else {
    entry->mixDuration_ = data_->getMix(&last->getAnimation(), &animation);
    // A delay of zero or less counts back from the end of the last entry's present pass, leaving
    // room for the mix. With that end at 6, delay 0 and a mix of 0.25, the new entry starts at
    // track time 5.75 of the last one.
    if (delay <= 0) delay = std::max(0.0f, endOfPass(*last) + delay - entry->mixDuration_);
    entry->delay_ = delay;
    t.queue.push_back(std::move(entry));
  }
  drain();
  return result;
}

void AnimationState::clearTrack(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= getTrackCount()) return;
  Track& t = tracks_[static_cast<std::size_t>(trackIndex)];
  while (!t.queue.empty()) {
    dispose(std::move(t.queue.front()));
    t.queue.pop_front();
  }
  // The current entry goes first, and end() clears its link to the outgoing one, which is given up
  // next.
  if (t.current != nullptr) end(std::move(t.current));
  if (t.mixingFrom != nullptr) end(std::move(t.mixingFrom));
  drain();
}

void AnimationState::clearTracks() {
  for (int i = 0; i < getTrackCount(); ++i) clearTrack(i);
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
  if (trackIndex < 0 || trackIndex >= getTrackCount()) return nullptr;
  return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

void AnimationState::update(float dt) {
  for (Track& t : tracks_) advance(t, dt * timeScale_);
  drain();
}

void AnimationState::apply(Skeleton& skeleton) const {
  // Posing starts afresh on each call, then tracks are applied in rising order, so higher tracks
  // act on the result of lower ones.
  skeleton.setBonesToSetupPose();
  for (const Track& t : tracks_) {
    const TrackEntry* current = t.current.get();
    // An entry still waiting out its delay does not touch the skeleton.
    if (current == nullptr || !current->started_) continue;
    float alpha = 1;
    if (t.mixingFrom != nullptr) {
      const TrackEntry& from = *t.mixingFrom;
      // At mix time 0.05 of 0.2 alpha is 0.25. The outgoing animation is applied first, with
      // weight 1 for properties both animate and 0.75 for those the new one lacks; the current one
      // follows with 0.25. A mix duration of zero counts as complete instead of being divided by.
      alpha = current->mixDuration_ > 0 ? std::min(1.0f, current->mixTime_ / current->mixDuration_)
                                        : 1.0f;
      from.getAnimation().apply(skeleton, from.trackTime_, from.loop_, 1, &current->getAnimation(),
                                1 - alpha);
    }
    current->getAnimation().apply(skeleton, current->trackTime_, current->loop_, alpha);
  }
}

// The index must not be negative; callers check that. Growing the list can move the tracks, so a
// Track reference from before may no longer be valid.
AnimationState::Track& AnimationState::track(int index) {
  if (static_cast<std::size_t>(index) >= tracks_.size()) {
    tracks_.resize(static_cast<std::size_t>(index) + 1);
  }
  return tracks_[static_cast<std::size_t>(index)];
}

const SkeletonAnimation* AnimationState::findAnimation(std::string_view name,
                                                       const char* operation) const {
  const SkeletonAnimation* animation = data_->getSkeletonData().findAnimation(name);
  if (animation == nullptr) {
    log("skeleton", "%s: %s", operation, ("no animation " + std::string(name)).c_str());
  }
  return animation;
}

// Makes entry the track's current one; the one it replaces mixes out or ends.
void AnimationState::start(Track& t, std::unique_ptr<TrackEntry> entry) {
  if (std::unique_ptr<TrackEntry> previous = std::move(t.current)) {
    if (previous->started_) queueEvent(*previous, AnimationEventType::Interrupt);
    previous->mixingFrom_ = nullptr;
    // Only an entry that has started can mix out. A track holds one outgoing entry at most, so an
    // earlier one ends at once to make room.
    if (entry->mixDuration_ > 0 && previous->started_) {
      if (t.mixingFrom != nullptr) end(std::move(t.mixingFrom));
      entry->mixingFrom_ = previous.get();
      t.mixingFrom = std::move(previous);
    } else {
      end(std::move(previous));
    }
  }
  entry->started_ = entry->trackTime_ >= 0;
  if (entry->started_) queueEvent(*entry, AnimationEventType::Start);
  t.current = std::move(entry);
}

void AnimationState::advance(Track& t, float delta) {
  if (t.mixingFrom != nullptr) {
    // The outgoing entry keeps moving but fires nothing any more.
    TrackEntry& from = *t.mixingFrom;
    from.trackTime_ += delta * from.timeScale_;
    from.eventsFiredTo_ = from.trackTime_;
    TrackEntry& into = *t.current;
    // Mix time follows the incoming entry's time scale, so slowing that entry also lengthens the
    // mix.
    into.mixTime_ += delta * into.timeScale_;
    if (into.mixTime_ >= into.mixDuration_) finishMix(t);
  }
  float left = delta;
  // One long step may pass through several queued entries; each new current entry is advanced by
  // what the previous one left over.
  while (t.current != nullptr) {
    advanceEntry(*t.current, left);
    if (!startQueued(t, left)) break;
  }
}

void AnimationState::advanceEntry(TrackEntry& entry, float delta) {
  entry.trackTime_ += delta * entry.timeScale_;
  if (!entry.started_) {
    if (entry.trackTime_ < 0) return;
    entry.started_ = true;
    queueEvent(entry, AnimationEventType::Start);
  }
  fireEvents(entry, entry.eventsFiredTo_, entry.trackTime_);
  // The mark never moves back, so an entry whose time runs backwards and then forwards again does
  // not repeat events.
  entry.eventsFiredTo_ = std::max(entry.eventsFiredTo_, entry.trackTime_);
}

// Queues the events and completions with track times in (from, to].
void AnimationState::fireEvents(TrackEntry& entry, float from, float to) {
  if (to <= from) return;
  const SkeletonAnimation& animation = entry.getAnimation();
  const float duration = animation.getDuration();
  const SkeletonEventTimeline* timeline = animation.getEventTimeline();
  const bool looping = entry.loop_ && duration > 0;
  const int lastPass = looping ? static_cast<int>(std::floor(to / duration)) : 0;
  // A step over many passes fires only the last two of them.
  const int firstPass =
      looping ? std::max({0, static_cast<int>(std::floor(from / duration)), lastPass - 1}) : 0;
  // With duration 1, a step from 0.9 to 1.1 covers passes 0 and 1: events up to 1, Complete with
  // count 1, then events up to 1.1. The open lower bound keeps an event on a step's edge from
  // firing twice. An entry that does not loop has pass 0 only, so it completes once.
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    const float passStart = static_cast<float>(pass) * duration;
    if (timeline != nullptr) {
      for (const SkeletonEvent& event : timeline->getEvents()) {
        const float time = passStart + event.time;
        if (from < time && time <= to) queueEvent(entry, AnimationEventType::Event, &event, pass);
      }
    }
    const float passEnd = passStart + duration;
    if (from < passEnd && passEnd <= to) {
      queueEvent(entry, AnimationEventType::Complete, nullptr, pass + 1);
    }
  }
}

// Starts the first queued entry once the current one has reached its delay; leftover is then
// the part of the step beyond that point.
bool AnimationState::startQueued(Track& t, float& leftover) {
  if (t.queue.empty()) return false;
  const TrackEntry& current = *t.current;
  TrackEntry& next = *t.queue.front();
  if (current.trackTime_ < next.delay_) return false;
  const float overshoot = current.trackTime_ - next.delay_;
  // Overshoot is in the current entry's track time, so it is divided by its time scale to get back
  // to step time: 0.3 past the delay at scale 2 leaves 0.15. A scale that is not positive leaves
  // nothing.
  leftover = current.timeScale_ > 0 ? overshoot / current.timeScale_ : 0;
  std::unique_ptr<TrackEntry> entry = std::move(t.queue.front());
  t.queue.pop_front();
  start(t, std::move(entry));
  return true;
}

void AnimationState::finishMix(Track& t) {
  // Otherwise the current entry would point to one that the next drain() destroys.
  t.current->mixingFrom_ = nullptr;
  end(std::move(t.mixingFrom));
}

void AnimationState::end(std::unique_ptr<TrackEntry> entry) {
  if (entry->started_) queueEvent(*entry, AnimationEventType::End);
  entry->mixingFrom_ = nullptr;
  dispose(std::move(entry));
}

void AnimationState::dispose(std::unique_ptr<TrackEntry> entry) {
  queueEvent(*entry, AnimationEventType::Dispose);
  // Kept alive here because pending events hold plain pointers to their entries.
  disposed_.push_back(std::move(entry));
}

void AnimationState::queueEvent(TrackEntry& entry, AnimationEventType type,
                                const SkeletonEvent* event, int loopCount) {
  pending_.push_back({&entry, type, event, loopCount});
}

// Delivers pending events in order, including those that listeners cause meanwhile.
void AnimationState::drain() {
  // A call made from inside a listener returns here; the outer loop reaches the events it added.
  if (draining_) return;
  draining_ = true;
  // By index: listeners append to the list while it is walked.
  for (std::size_t i = 0; i < pending_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // A copy, since a listener that adds events may make the list reallocate and leave a reference
    // dangling.
    const PendingEvent pending = pending_[i];
    // Copies, so a listener may replace itself while it runs.
    if (const AnimationListener own = pending.entry->listener_) {
      own(*pending.entry, pending.type, pending.event, pending.loopCount);
    }
    if (const AnimationListener shared = listener_) {
      shared(*pending.entry, pending.type, pending.event, pending.loopCount);
    }
  }
  pending_.clear();
  // Entries are destroyed only after the last event that could name them has been delivered.
  disposed_.clear();
  draining_ = false;
}

}  // namespace eng
