/*
 * Applies one animation's timelines to a skeleton at a given time and looks up what the animation
 * contains. The constructor gathers the timelines' property ids, which another animation's apply()
 * consults to learn what the two share. The first event timeline is kept aside for searches by
 * event name.
 */
#include "eng/skeleton/animation.h"

#include <algorithm>
#include <cmath>

namespace eng {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
                     float duration)
    : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {
  for (const auto& timeline : timelines_) {
    properties_.push_back(timeline->getPropertyId());
    if (events_ == nullptr) events_ = dynamic_cast<const EventTimeline*>(timeline.get());
  }
  // hasProperty() does a binary search, so the ids must be in order.
  std::sort(properties_.begin(), properties_.end());
}

bool Animation::hasProperty(Timeline::PropertyId id) const {
  return std::binary_search(properties_.begin(), properties_.end(), id);
}

float Animation::wrapTime(float time, bool loop) const {
  // With duration 2, looping time 5 gives 1 and time 4 gives 0, not 2. A zero duration skips fmod,
  // which would return NaN.
  if (loop && duration_ > 0) return std::fmod(std::max(time, 0.0f), duration_);
  return std::clamp(time, 0.0f, duration_);
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha,
                      const Animation* next, float unsharedAlpha) const {
  const float animationTime = wrapTime(time, loop);
  for (const auto& timeline : timelines_) {
    // Properties that next does not drive get their own weight, so they can fade while shared ones
    // stay at alpha.
    const bool unshared = next != nullptr && !next->hasProperty(timeline->getPropertyId());
    timeline->apply(skeleton, animationTime, unshared ? unsharedAlpha : alpha);
  }
}

float Animation::findEventTime(std::string_view eventName, const std::string* stringValue) const {
  if (events_ == nullptr) return -1;
  for (const Event& event : events_->getEvents()) {
    if (event.data->name == eventName &&
        (stringValue == nullptr || event.stringValue == *stringValue)) {
      return event.time;
    }
  }
  return -1;
}

}  // namespace eng
