#pragma once
// Reading of one animation of a skeleton JSON file: bone, slot and event timelines with
// their curves.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "eng/skeleton/skeleton_animation.h"
#include "eng/skeleton/skeleton_data.h"

namespace eng::skeleton_json {

struct AnimationJsonOptions {
  float scale = 1;
  // Files of editor version 4 and later key Bezier curves in absolute time and value, one
  // curve per value, and rotations without wrapping; older ones share one curve in the unit
  // square and step rotations the shorter way round.
  bool newerLayout = false;
};

// Throws SkeletonFileError or a json exception on malformed data.
[[nodiscard]] std::unique_ptr<SkeletonAnimation> readAnimation(const std::string& name,
                                                               const nlohmann::json& json,
                                                               const SkeletonData& data,
                                                               const AnimationJsonOptions& options);

}  // namespace eng::skeleton_json
