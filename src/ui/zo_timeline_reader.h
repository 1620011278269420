#pragma once
// Reads the keyframe timeline of a newer-dialect layout from its content
// object (the root's "Content"."Content"): "Animation" (duration, speed,
// property timelines with their key frames) and "AnimationList" (named
// ranges). Malformed parts log one line per read and are left out.

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "ui/zo_action_timeline.h"

namespace eng {
class InnerActionFrame;
}

struct ZoTimelineReadOptions {
  // Makes the key frame of an inner action ("ActionValue"); the engine's kind when empty.
  std::function<eng::InnerActionFrame*()> makeInnerActionFrame;
  // Given to the timeline: the nodes whose widgets bind their own timelines.
  ZoActionTimeline::BindingBoundary bindingBoundary;
};

// The timeline (auto-released), or null when the content has none ("Duration" below 1).
[[nodiscard]] ZoActionTimeline* readZoActionTimeline(const nlohmann::json& content,
                                                     const ZoTimelineReadOptions& options = {});
