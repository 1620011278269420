/*
 * Copies the key frame and starts a nested layout's animation on a clone of its timeline, leaving
 * the layout's own timeline as the pattern for later starts.
 */
#include "ui/zo_inner_action_frame.h"

#include "ui/zo_action_timeline.h"
#include "ui/zo_layer_json.h"

eng::Frame* ZoInnerActionFrame::clone() const {
  ZoInnerActionFrame* copy = create();
  if (copy != nullptr) copyInnerActionInto(*copy);
  return copy;
}

eng::ActionTimeline* ZoInnerActionFrame::startNestedTimeline(eng::Node& nested) {
  auto* layout = dynamic_cast<ZoLayerJson*>(&nested);
  ZoActionTimeline* pattern = layout != nullptr ? layout->getActionTimeline() : nullptr;
  if (pattern == nullptr) return nullptr;
  ZoActionTimeline* timeline = pattern->clone();
  // Tagged before it runs, so it can be found by kTagTimeline.
  timeline->setTag(ZoLayerJson::kTagTimeline);
  layout->runAction(timeline);
  return timeline;
}
