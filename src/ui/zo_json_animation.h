#pragma once
// ZoJsonAnimation: one named animation of an older-dialect layout — for each
// animated widget a sequence of key-frame steps built into an engine action
// (moving, turning, scaling and fading together, eased by the frame's tween
// type). The widgets are retained, so a widget the layout replaces or
// removes meanwhile is never reached through a dangling pointer.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "eng/action/action.h"
#include "eng/base/ref_ptr.h"

namespace eng {
class ActionInterval;
class Node;
}  // namespace eng

class ZoJsonAnimation {
 public:
  // The registered widget of a name, or null.
  using WidgetLookup = std::function<eng::Node*(const std::string& name)>;

  // Reads every animation of the layout's "animation" item ("actionlist"), by name.
  // Widgets must already be in the layout tree: positions count from their parent.
  [[nodiscard]] static std::map<std::string, ZoJsonAnimation> read(const nlohmann::json& animation,
                                                                   const WidgetLookup& lookup);
  // The action eased by an older-dialect tween type (0 and unknown codes: unchanged).
  [[nodiscard]] static eng::ActionInterval* easeByTweenType(eng::ActionInterval* action,
                                                            int tweenType);

  // Runs each widget's action again from its start; stopOthers stops every other
  // action of the widgets, otherwise only their action of the same tag.
  void play(bool stopOthers);
  // Stops the widgets' actions of the animation's tags.
  void stop();
  // Whether any widget still runs an action of its animation tag.
  [[nodiscard]] bool isPlaying() const;

  [[nodiscard]] float getDuration() const { return duration_; }
  [[nodiscard]] bool isLoop() const { return loop_; }
  [[nodiscard]] std::size_t getNodeCount() const { return nodes_.size(); }
  [[nodiscard]] eng::Node* getNode(std::size_t index) const;
  [[nodiscard]] eng::Action* getAction(std::size_t index) const;

 private:
  std::vector<eng::RefPtr<eng::Node>> nodes_;
  std::vector<eng::RefPtr<eng::Action>> actions_;  // one per node, same order
  float duration_ = 0.0f;
  bool loop_ = false;
};
