/*
 * Plays a set of timelines onto a skeleton at a given time. The constructor collects the
 * timelines' property ids into a sorted list, which lets another animation ask quickly whether a
 * property is shared when the two are mixed.
 */
#include "eng/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

namespace eng {

SkeletonAnimation::SkeletonAnimation(std::string name,
                                     std::vector<std::unique_ptr<SkeletonTimeline>> timelines,
                                     float duration)
    : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {
  for (const auto& timeline : timelines_) {
    properties_.push_back(timeline->getPropertyId());
    if (events_ == nullptr) events_ = dynamic_cast<const SkeletonEventTimeline*>(timeline.get());
  }
  // hasProperty does a binary search, which needs this order.
  std::sort(properties_.begin(), properties_.end());
}

bool SkeletonAnimation::hasProperty(SkeletonTimeline::PropertyId id) const {
  return std::binary_search(properties_.begin(), properties_.end(), id);
}

float SkeletonAnimation::wrapTime(float time, bool loop) const {
  // With duration 2, a looped time of 5 gives 1 and a looped time of exactly 2 gives 0, while an
  // unlooped 2 stays at the end.
  if (loop && duration_ > 0) return std::fmod(std::max(time, 0.0f), duration_);
  return std::clamp(time, 0.0f, duration_);
}

void SkeletonAnimation::apply(Skeleton& skeleton, float time, bool loop, float alpha,
                              const SkeletonAnimation* next, float unsharedAlpha) const {
  const float animationTime = wrapTime(time, loop);
  for (const auto& timeline : timelines_) {
    // A property that the next animation does not drive takes its own weight, so it can fade
    // differently from the shared ones.
    const bool unshared = next != nullptr && !next->hasProperty(timeline->getPropertyId());
    timeline->apply(skeleton, animationTime, unshared ? unsharedAlpha : alpha);
  }
}

float SkeletonAnimation::findEventTime(std::string_view eventName,
                                       const std::string* stringValue) const {
  if (events_ == nullptr) return -1;
  for (const SkeletonEvent& event : events_->getEvents()) {
    if (event.data->name == eventName &&
        (stringValue == nullptr || event.stringValue == *stringValue)) {
      return event.time;
    }
  }
  return -1;
}

}  // namespace eng
