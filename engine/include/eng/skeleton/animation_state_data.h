#pragma once
// AnimationStateData: how long the animation state mixes from one animation into another:
// a duration per ordered pair of animations, else a default.

#include <map>
#include <string_view>
#include <utility>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/skeleton/skeleton_data.h"

namespace eng {

class AnimationStateData : public Ref {
 public:
  // Auto-released; data (retained) names the animations.
  [[nodiscard]] static AnimationStateData* create(SkeletonData* data) {
    return createAutoreleased<AnimationStateData>(data);
  }
  AnimationStateData() = default;
  bool init(SkeletonData* data) {
    data_ = data;
    return data != nullptr;
  }

  [[nodiscard]] SkeletonData& getSkeletonData() const { return *data_; }
  [[nodiscard]] float getDefaultMix() const { return defaultMix_; }
  void setDefaultMix(float seconds) { defaultMix_ = seconds; }
  // False with a log line when either animation is missing.
  bool setMix(std::string_view fromName, std::string_view toName, float seconds);
  void setMix(const SkeletonAnimation* from, const SkeletonAnimation* to, float seconds);
  // The duration for the pair, or the default mix; 0 when from is null.
  [[nodiscard]] float getMix(const SkeletonAnimation* from, const SkeletonAnimation* to) const;

 private:
  RefPtr<SkeletonData> data_;
  float defaultMix_ = 0;
  std::map<std::pair<const SkeletonAnimation*, const SkeletonAnimation*>, float> mixes_;
};

}  // namespace eng
