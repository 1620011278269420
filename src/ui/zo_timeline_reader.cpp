/*
 * Turns the parsed JSON of a layout into a timeline object in three passes: the duration decides
 * whether there is one at all, then come the property timelines with their key frames, then the
 * named ranges. A single field reader is passed through every pass and collects notes about
 * malformed values, which are reported once at the end. A table picks the method that builds a key
 * frame from the property's name, and the index and tween settings are added to the result
 * afterwards.
 */
#include "ui/zo_timeline_reader.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "eng/timeline/event_frame.h"
#include "eng/timeline/inner_action_frame.h"
#include "eng/timeline/property_frames.h"
#include "eng/timeline/texture_frame.h"
#include "ui/zo_json_fields.h"

namespace {

using nlohmann::json;
// One limit serves the duration, the key frame indices, the range ends and the single frame of an
// inner action, so these checks stay in step.
constexpr int kMaxFrame = eng::ActionTimeline::kMaxFrameIndex;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Reads one property's key frames from the layout file.
class FrameReader {
 public:
  // Both arguments are held by reference, so they must outlive the reader; readTimelines keeps one
  // only for the length of its own call.
  FrameReader(ZoJsonFields& fields, const ZoTimelineReadOptions& options)
      : fields_(fields), options_(options) {}

  // The key frame of the property, or null for a property that is not animated.
  [[nodiscard]] eng::Frame* read(const std::string& property, const json& item) {
    using Make = eng::Frame* (FrameReader::*)(const json&);
    // The keys are matched exactly against a timeline's "Property" text. A new animated property
    // needs an entry here and a method that returns its frame; without the entry its frames read
    // as null, with no note.
    static const std::unordered_map<std::string, Make> kKinds = {
        {"VisibleForFrame", &FrameReader::visible},
        {"Position", &FrameReader::position},
        {"Scale", &FrameReader::scale},
        {"RotationSkew", &FrameReader::rotationSkew},
        {"CColor", &FrameReader::color},
        {"FrameEvent", &FrameReader::event},
        {"FileData", &FrameReader::texture},
        {"Alpha", &FrameReader::alpha},
        {"AnchorPoint", &FrameReader::anchorPoint},
        {"ZOrder", &FrameReader::zOrder},
        {"ActionValue", &FrameReader::innerAction},
    };
    const auto kind = kKinds.find(property);
    if (kind == kKinds.end()) return nullptr;
    if (!item.is_object()) {
      fields_.note("a key frame of \"" + property + "\" is not an object");
      return nullptr;
    }
    // The index is read as a double and checked before any frame is made, so an out-of-range
    // number is noted with its value instead of being forced into an int. A fraction is cut off
    // afterwards: 12.7 becomes frame 12.
    const double index = fields_.number(item, "FrameIndex", 0.0);
    if (index < 0.0 || index > kMaxFrame) {
      fields_.note("a key frame of \"" + property + "\" has the frame index " +
                   std::to_string(index));
      return nullptr;
    }
    eng::Frame* frame = (this->*kind->second)(item);
    if (frame == nullptr) return nullptr;
    frame->setFrameIndex(static_cast<int>(index));
    readTween(*frame, item);
    return frame;
  }

 private:
  // Without "EasingData" the method stops after the tween flag, so the frame keeps the tween type
  // it was created with, and "Points" are not looked at either.
  void readTween(eng::Frame& frame, const json& item) {
    frame.setTween(fields_.boolean(item, "Tween", true));
    const json* easing = fields_.object(item, "EasingData");
    if (easing == nullptr) return;
    frame.setTweenType(fields_.integer(*easing, "Type", 0, eng::Frame::kTweenCustom, kIntMax));
    // Points beside "EasingData" take precedence over points inside it.
    const json* points = fields_.array(item, "Points");
    if (points == nullptr) points = fields_.array(*easing, "Points");
    if (points == nullptr) return;
    std::vector<float> params;
    // The points are flattened in order into x, y pairs: (0.2, 0.1) and (0.8, 0.9) become 0.2,
    // 0.1, 0.8, 0.9. A missing coordinate counts as 0 and still takes its place, which keeps the
    // later pairs aligned.
    for (const json& point : *points) {
      params.push_back(fields_.real(point, "X", 0.0f));
      params.push_back(fields_.real(point, "Y", 0.0f));
    }
    frame.setEasingParams(std::move(params));
  }

  // Both axes share the fallback, which each caller picks as the neutral value of its property: 0
  // for position and skew, 1 for scale, 0.5 for the anchor point.
  eng::Vec2 pair(const json& item, float fallback) {
    return {fields_.real(item, "X", fallback), fields_.real(item, "Y", fallback)};
  }

  // A key frame of a value kind holding the value.
  template <class Kind, class T>
  static eng::Frame* valueFrame(const T& value) {
    Kind* frame = Kind::create();
    if (frame != nullptr) frame->setValue(value);
    return frame;
  }

  eng::Frame* visible(const json& item) {
    return valueFrame<eng::VisibleFrame>(fields_.boolean(item, "Value", true));
  }
  eng::Frame* position(const json& item) {
    return valueFrame<eng::PositionFrame>(pair(item, 0.0f));
  }
  eng::Frame* scale(const json& item) { return valueFrame<eng::ScaleFrame>(pair(item, 1.0f)); }
  eng::Frame* rotationSkew(const json& item) {
    return valueFrame<eng::RotationSkewFrame>(pair(item, 0.0f));
  }
  eng::Frame* anchorPoint(const json& item) {
    return valueFrame<eng::AnchorPointFrame>(pair(item, 0.5f));
  }
  eng::Frame* color(const json& item) {
    // Static because source may refer to it. With no "Color" object all three channels fall back
    // to 255, which gives white.
    static const json kNoColor = json::object();
    const json* rgb = fields_.object(item, "Color");
    const json& source = rgb != nullptr ? *rgb : kNoColor;
    return valueFrame<eng::ColorFrame>(
        eng::Color3B{byte(source, "R"), byte(source, "G"), byte(source, "B")});
  }
  eng::Frame* alpha(const json& item) { return valueFrame<eng::AlphaFrame>(byte(item, "Value")); }
  eng::Frame* zOrder(const json& item) {
    return valueFrame<eng::ZOrderFrame>(fields_.integer(item, "Value", 0, kIntMin, kIntMax));
  }
  eng::Frame* event(const json& item) {
    eng::EventFrame* frame = eng::EventFrame::create();
    frame->setEvent(fields_.text(item, "Value"));
    return frame;
  }
  eng::Frame* texture(const json& item) {
    // The picture is described by "TextureFile" or by the frame itself.
    const json* file = fields_.object(item, "TextureFile");
    const json& source = file != nullptr ? *file : item;
    eng::TextureFrame* frame = eng::TextureFrame::create();
    frame->setTextureName(fields_.text(source, "Path"));
    frame->setSpriteSheet(fields_.text(source, "Plist"));
    return frame;
  }
  eng::Frame* innerAction(const json& item) {
    // The caller's factory, when set, replaces the engine's own kind, and a null from it leaves
    // this key frame out.
    eng::InnerActionFrame* frame = options_.makeInnerActionFrame ? options_.makeInnerActionFrame()
                                                                 : eng::InnerActionFrame::create();
    if (frame == nullptr) return nullptr;
    const std::string type = fields_.text(item, "InnerActionType");
    using Type = eng::InnerActionFrame::InnerActionType;
    // Any other text, including a missing type, selects a single frame.
    frame->setInnerActionType(type == "LoopAction"     ? Type::LoopAction
                              : type == "NoLoopAction" ? Type::NoLoopAction
                                                       : Type::SingleFrame);
    frame->setSingleFrameIndex(fields_.integer(item, "SingleFrameIndex", 0, 0, kMaxFrame));
    // The key is matched letter for letter, so respelling it here would lose the names stored
    // under it. Without a name the frame stands for all animations.
    frame->setAnimationName(
        fields_.text(item, "CurrentAniamtionName", eng::InnerActionFrame::kAllAnimationsName));
    return frame;
  }

  // A missing value gives 255, so alpha defaults to opaque; the bounds of 0 to 255 match what the
  // cast can hold.
  std::uint8_t byte(const json& item, const char* key) {
    return static_cast<std::uint8_t>(fields_.integer(item, key, 255, 0, 255));
  }

  ZoJsonFields& fields_;
  const ZoTimelineReadOptions& options_;
};

void readTimelines(const json& animation, ZoJsonFields& fields,
                   const ZoTimelineReadOptions& options, ZoActionTimeline& action) {
  const json* timelines = fields.array(animation, "Timelines");
  if (timelines == nullptr) return;
  FrameReader frames(fields, options);
  for (const json& item : *timelines) {
    if (!item.is_object()) {
      fields.note("a timeline is not an object");
      // Only this entry is skipped; the timelines after it are still read.
      continue;
    }
    const std::string property = fields.text(item, "Property");
    eng::Timeline* timeline = eng::Timeline::create();
    if (timeline == nullptr) return;
    // The full int range is allowed, because tags may be negative.
    timeline->setActionTag(fields.integer(item, "ActionTag", 0, kIntMin, kIntMax));
    timeline->setProperty(property);
    if (const json* list = fields.array(item, "Frames")) {
      for (const json& frameItem : *list) timeline->addFrame(frames.read(property, frameItem));
    }
    action.addTimeline(timeline);
  }
}

void readRanges(const json& content, ZoJsonFields& fields, ZoActionTimeline& action) {
  const json* list = fields.array(content, "AnimationList");
  if (list == nullptr) return;
  for (const json& item : *list) {
    eng::AnimationInfo info;
    info.name = fields.text(item, "Name");
    info.startIndex = fields.integer(item, "StartIndex", 0, 0, kMaxFrame);
    info.endIndex = fields.integer(item, "EndIndex", 0, 0, kMaxFrame);
    // A reversed range is noted but kept, shortened to its start frame: 20 to 10 becomes 20 to 20.
    // Its name can therefore still be found.
    if (info.endIndex < info.startIndex) {
      fields.note("animation \"" + info.name + "\" ends before it starts");
      info.endIndex = info.startIndex;
    }
    action.addAnimationInfo(info);
  }
}

}  // namespace

ZoActionTimeline* readZoActionTimeline(const json& content, const ZoTimelineReadOptions& options) {
  ZoJsonFields fields;
  ZoActionTimeline* action = nullptr;
  const json* animation = fields.object(content, "Animation");
  const int duration =
      animation != nullptr ? fields.integer(*animation, "Duration", 0, kIntMin, kIntMax) : 0;
  if (duration > kMaxFrame) fields.note("\"Duration\" is out of range");
  // Zero, negative and too large durations all leave the action null; only the too large one is
  // noted, since a duration below 1 simply means there is no animation.
  if (duration >= 1 && duration <= kMaxFrame) action = ZoActionTimeline::create();
  if (action != nullptr) {
    action->setDuration(duration);
    // The animation pointer is not null here, because without that object the duration is 0 and no
    // action was made.
    const float speed = fields.real(*animation, "Speed", 1.0f);
    if (speed <= 0.0f) fields.note("\"Speed\" is not above 0");
    action->setTimeSpeed(speed > 0.0f ? speed : 1.0f);
    action->setBindingBoundary(options.bindingBoundary);
    readTimelines(*animation, fields, options, *action);
    // The ranges are stored beside "Animation" in the content, not inside it, hence the different
    // argument.
    readRanges(content, fields, *action);
  }
  // Reached with or without an action, so that notes about a rejected duration are reported too.
  fields.report("readZoActionTimeline");
  return action;
}
