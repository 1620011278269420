/*
 * Builds the named animations of a layout's JSON into engine actions and plays them. read() finds
 * each listed widget through the lookup and turns its key frames into one tagged sequence whose
 * steps move, turn, scale and fade together. Widgets and actions sit in two parallel vectors, so
 * one index pairs them in play(), stop() and isPlaying(). One ZoJsonFields gathers the problems of
 * a whole read, which ends in a single report. The actions are built once and the same objects run
 * again on later plays.
 */
#include "ui/zo_json_animation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "eng/action/color_actions.h"
#include "eng/action/ease_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/action/spawn.h"
#include "eng/action/transform_actions.h"
#include "eng/scene/node.h"
#include "ui/zo_json_fields.h"

namespace {

using nlohmann::json;
// Checked before the id is cast to int, so the cast cannot overflow.
constexpr int kMaxFrameId = 1'000'000;
constexpr float kMaxUnitTime = 60.0f;  // seconds per frame; far beyond any real animation
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Where a frame's position counts from: the anchor point of the widget's parent.
eng::Vec2 parentAnchorOffset(const eng::Node& widget) {
  // A 200 by 100 parent anchored at (0.5, 0.5) gives (100, 50), which is where a frame position of
  // (0, 0) then lands. Without a parent nothing is added.
  const eng::Node* parent = widget.getParent();
  if (parent == nullptr) return eng::Vec2::ZERO;
  return {parent->getAnchorPoint().x * parent->getContentSize().width,
          parent->getAnchorPoint().y * parent->getContentSize().height};
}

// A frame's move, turn, scale and fade, together over the step's duration.
eng::ActionInterval* frameStep(const json& frame, float duration, const eng::Vec2& origin,
                               ZoJsonFields& fields) {
  const eng::Vec2 position(origin.x + fields.real(frame, "positionx", 0.0f),
                           origin.y + fields.real(frame, "positiony", 0.0f));
  // The whole int range is accepted, but only the low byte is used below: 256 becomes 0 and -1
  // becomes 255.
  const int opacity = fields.integer(frame, "opacity", 255, kIntMin, kIntMax);
  eng::Spawn* together = eng::Spawn::create(
      eng::MoveTo::create(duration, position),
      eng::RotateTo::create(duration, fields.real(frame, "rotation", 0.0f)),
      eng::ScaleTo::create(duration, fields.real(frame, "scalex", 1.0f),
                           fields.real(frame, "scaley", 1.0f)),
      eng::FadeTo::create(duration,
                          static_cast<std::uint8_t>(static_cast<unsigned>(opacity) & 0xffu)));
  return ZoJsonAnimation::easeByTweenType(together,
                                          fields.integer(frame, "tweenType", 0, kIntMin, kIntMax));
}

// One widget's key frames as a sequence of steps, with the time of its last frame.
struct WidgetAction {
  eng::RefPtr<eng::Action> action;
  float lastFrameTime = 0.0f;
};

// Each step lasts from the previous key frame to its own, the first one counting from frame 0.
// With unitTime 0.1, ids 0, 10 and 30 give steps of 0, 1 and 2 seconds and a last frame time of 3.
WidgetAction widgetAction(const json& item, const eng::Node& widget, float unitTime, bool loop,
                          ZoJsonFields& fields) {
  WidgetAction built;
  const json* frames = fields.array(item, "actionframelist");
  if (frames == nullptr) return built;
  const eng::Vec2 origin = parentAnchorOffset(widget);
  std::vector<eng::FiniteTimeAction*> steps;
  int previousId = 0;
  for (const json& frame : *frames) {
    const double id = fields.number(frame, "frameid", 0.0);
    // An entry that is no object reads as id 0, so its type needs its own test.
    if (!frame.is_object() || id < 0.0 || id > kMaxFrameId) {
      fields.note("a key frame of \"" + widget.getName() + "\" is not valid");
      continue;
    }
    const auto frameId = static_cast<int>(id);
    if (frameId < previousId)
      fields.note("the key frames of \"" + widget.getName() + "\" go back in time");
    // A frame that goes back still becomes a step, of zero length, and previousId keeps the
    // highest id: ids 10, 5, 20 last 10, 0 and 10 frames.
    const float duration = static_cast<float>(std::max(frameId - previousId, 0)) * unitTime;
    if (eng::ActionInterval* step = frameStep(frame, duration, origin, fields))
      steps.push_back(step);
    previousId = std::max(previousId, frameId);
  }
  if (steps.empty()) return built;
  eng::ActionInterval* sequence = eng::Sequence::create(steps);
  if (loop) {
    built.action = eng::RepeatForever::create(sequence);
  } else {
    built.action = sequence;
  }
  // The tag goes on the outermost action, the one that is run, since play(), stop() and
  // isPlaying() look it up by tag.
  if (built.action) built.action->setTag(fields.integer(item, "ActionTag", 0, kIntMin, kIntMax));
  built.lastFrameTime = static_cast<float>(previousId) * unitTime;
  return built;
}

}  // namespace

eng::ActionInterval* ZoJsonAnimation::easeByTweenType(eng::ActionInterval* action, int tweenType) {
  using eng::TweenType;
  // Codes 1 to 22 follow the engine's order; from 23 on the file skips the elastic outs.
  static constexpr std::array<TweenType, 5> kFrom23 = {TweenType::BackOut, TweenType::BackInOut,
                                                       TweenType::BounceIn, TweenType::BounceOut,
                                                       TweenType::BounceInOut};
  if (action == nullptr || tweenType < 1 || tweenType > 27) return action;
  // Code 23 takes entry 0, BackOut, and code 27 entry 4, BounceInOut; the bound above keeps the
  // index inside the array.
  const TweenType type = tweenType <= 22 ? static_cast<TweenType>(tweenType)
                                         : kFrom23[static_cast<std::size_t>(tweenType - 23)];
  return eng::EaseTween::create(action, type);
}

std::map<std::string, ZoJsonAnimation> ZoJsonAnimation::read(const json& animation,
                                                             const WidgetLookup& lookup) {
  std::map<std::string, ZoJsonAnimation> animations;
  ZoJsonFields fields;
  const json* list = fields.array(animation, "actionlist");
  if (list == nullptr) {
    fields.report("ZoJsonAnimation::read");
    return animations;
  }
  for (const json& entry : *list) {
    const std::string name = fields.text(entry, "name");
    const json* nodes = fields.array(entry, "actionnodelist");
    if (name.empty() || nodes == nullptr || nodes->empty()) continue;
    ZoJsonAnimation built;
    built.loop_ = fields.boolean(entry, "loop", false);
    float unitTime = fields.real(entry, "unittime", 0.1f);
    if (unitTime < 0.0f || unitTime > kMaxUnitTime) {
      fields.note(R"("unittime" of ")" + name + R"(" is out of range)");
      unitTime = 0.1f;
    }
    for (const json& item : *nodes) {
      eng::Node* widget = lookup ? lookup(fields.text(item, "name")) : nullptr;
      if (widget == nullptr) continue;
      WidgetAction action = widgetAction(item, *widget, unitTime, built.loop_, fields);
      // Node and action are added together or not at all, which keeps both vectors the same
      // length.
      if (!action.action) continue;
      built.nodes_.emplace_back(widget);
      built.actions_.emplace_back(action.action.get());
      built.duration_ = std::max(built.duration_, action.lastFrameTime);
    }
    // A later entry of the same name replaces the earlier one. An entry whose widgets were not
    // found is stored too, with no nodes and duration 0.
    animations.insert_or_assign(name, std::move(built));
  }
  fields.report("ZoJsonAnimation::read");
  return animations;
}

void ZoJsonAnimation::play(bool stopOthers) {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    eng::Node& node = *nodes_[i];
    eng::Action* action = actions_[i].get();
    if (stopOthers) {
      // Stopping comes before runAction because the same action object may still be running from
      // an earlier play.
      node.stopAllActions();
    } else {
      node.stopActionByTag(action->getTag());
    }
    node.stopAction(action);  // the same action still running under another tag
    node.runAction(action);
  }
}

void ZoJsonAnimation::stop() {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    nodes_[i]->stopActionByTag(actions_[i]->getTag());
    nodes_[i]->stopAction(actions_[i].get());
  }
}

bool ZoJsonAnimation::isPlaying() const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i]->getActionByTag(actions_[i]->getTag()) != nullptr) return true;
  }
  return false;
}

eng::Node* ZoJsonAnimation::getNode(std::size_t index) const {
  return index < nodes_.size() ? nodes_[index].get() : nullptr;
}

eng::Action* ZoJsonAnimation::getAction(std::size_t index) const {
  return index < actions_.size() ? actions_[index].get() : nullptr;
}
