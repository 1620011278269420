/*
 * Keeps the mix durations between pairs of animations, with a default for pairs not set. Names are
 * resolved to animations once, in setMix(), so lookups compare pointers.
 */
#include "eng/skeleton/animation_state_data.h"

#include <string>

#include "eng/base/log.h"

namespace eng {

bool AnimationStateData::setMix(std::string_view fromName, std::string_view toName, float seconds) {
  const SkeletonAnimation* from = data_->findAnimation(fromName);
  const SkeletonAnimation* to = data_->findAnimation(toName);
  if (from == nullptr || to == nullptr) {
    const std::string missing(from == nullptr ? fromName : toName);
    log("skeleton", "%s: %s", "AnimationStateData::setMix", ("no animation " + missing).c_str());
    return false;
  }
  setMix(from, to, seconds);
  return true;
}

void AnimationStateData::setMix(const SkeletonAnimation* from, const SkeletonAnimation* to,
                                float seconds) {
  // Pairs are directed: a mix from walk to run says nothing about run to walk. Setting a pair
  // again replaces its duration.
  mixes_[{from, to}] = seconds;
}

float AnimationStateData::getMix(const SkeletonAnimation* from, const SkeletonAnimation* to) const {
  // With nothing to mix from, even the default does not apply.
  if (from == nullptr) return 0;
  const auto found = mixes_.find({from, to});
  return found != mixes_.end() ? found->second : defaultMix_;
}

}  // namespace eng
