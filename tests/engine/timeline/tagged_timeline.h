#pragma once
// A timeline kind for tests: it binds widgets by their node tag.

#include "eng/scene/node.h"
#include "eng/timeline/action_timeline.h"

namespace test {

// Binds each property timeline to the node whose tag equals its action tag.
class TaggedTimeline : public eng::ActionTimeline {
 public:
  static TaggedTimeline* create() { return eng::createAutoreleased<TaggedTimeline>(); }
  [[nodiscard]] TaggedTimeline* clone() const override {
    TaggedTimeline* copy = create();
    if (copy != nullptr) copyTimelineInto(*copy);
    return copy;
  }

 protected:
  [[nodiscard]] int animationTagOf(eng::Node& node) const override {
    return node.getTag() > 0 ? node.getTag() : 0;
  }
  // The walk stays out of nodes named "sealed".
  [[nodiscard]] bool bindsInside(eng::Node& node) const override {
    return node.getName() != "sealed";
  }
};

}  // namespace test
