#pragma once
// ZoInnerActionFrame: the key frame of a layout timeline that starts a nested
// layout's own animation when the outer timeline plays into it. The nested
// widget is a ZoLayerJson; its timeline is cloned, tagged like every layout
// timeline and run on it, and the frame then plays that clone.

#include "eng/timeline/inner_action_frame.h"

class ZoInnerActionFrame : public eng::InnerActionFrame {
 public:
  static ZoInnerActionFrame* create() { return eng::createAutoreleased<ZoInnerActionFrame>(); }
  // The inner action type, the single-frame index and the range name or frame range.
  [[nodiscard]] eng::Frame* clone() const override;

 protected:
  // A running clone of the nested layout's timeline; null when the node is no layout or
  // the layout has no timeline.
  eng::ActionTimeline* startNestedTimeline(eng::Node& nested) override;
};
