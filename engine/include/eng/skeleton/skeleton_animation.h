#pragma once
// SkeletonAnimation: a named set of timelines over a duration.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/skeleton/skeleton_timeline.h"

namespace eng {

class SkeletonAnimation {
 public:
  SkeletonAnimation(std::string name, std::vector<std::unique_ptr<SkeletonTimeline>> timelines,
                    float duration);

  [[nodiscard]] const std::string& getName() const { return name_; }
  [[nodiscard]] float getDuration() const { return duration_; }
  [[nodiscard]] const std::vector<std::unique_ptr<SkeletonTimeline>>& getTimelines() const {
    return timelines_;
  }
  // The event timeline, or null when the animation has no events.
  [[nodiscard]] const SkeletonEventTimeline* getEventTimeline() const { return events_; }
  // True when a timeline writes that property.
  [[nodiscard]] bool hasProperty(SkeletonTimeline::PropertyId id) const;

  // Poses the skeleton at `time`: wrapped into the duration when looping, else held at the
  // end. While the state mixes into `next` (null otherwise), properties next does not write
  // take unsharedAlpha instead, so they ease back to the setup pose as the mix goes on.
  void apply(Skeleton& skeleton, float time, bool loop, float alpha,
             const SkeletonAnimation* next = nullptr, float unsharedAlpha = 0) const;
  // The time within one pass of the animation for a track time.
  [[nodiscard]] float wrapTime(float time, bool loop) const;

  // Time of the first key of the named event (with that string value when stringValue is
  // not null); -1 when there is none.
  [[nodiscard]] float findEventTime(std::string_view eventName,
                                    const std::string* stringValue = nullptr) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<SkeletonTimeline>> timelines_;
  std::vector<SkeletonTimeline::PropertyId> properties_;  // sorted
  const SkeletonEventTimeline* events_ = nullptr;         // one of timelines_
  float duration_;
};

}  // namespace eng
