/*
 * Turns the JSON of one animation into timelines for bones, slots and events. AnimationReader
 * walks the sections, resolves bone, slot and event names against the skeleton data, and collects
 * the timelines, whose longest duration becomes the animation's. Keyed values go through
 * readCurveKeys(), which is given a small reader for the fields of the timeline type and adds
 * curves and scale itself. Unknown names throw and abandon the whole animation, while timeline
 * types that are not supported are skipped silently.
 */
#include "skeleton/animation_json.h"

#include <algorithm>
#include <functional>

#include "skeleton/json_values.h"

namespace eng::skeleton_json {

namespace {

using nlohmann::json;
using Key = CurveKeys::Key;
using Values = std::array<float, CurveKeys::kMaxChannels>;
using ValueReader = std::function<void(const json& key, Values& values)>;

// A curve the newer layout writes in absolute time and value, mapped into the unit square.
SkeletonCurve normalizedBezier(const json& points, std::size_t channel, const Key& key,
                               const Key& next) {
  // Each channel owns four numbers, time and value of two control points, so channel 1 starts at
  // index 4.
  const std::size_t i = channel * 4;
  const float span = next.time - key.time;
  const float change = next.values[channel] - key.values[channel];
  // Too few numbers fall back to a straight line, and so do keys with equal times or equal values,
  // which would make a divisor below zero.
  if (points.size() < i + 4 || span <= 0 || change == 0) return SkeletonCurve::linear();
  // Between keys at times 1 and 3 a point at time 1.5 maps to 0.25; between values 10 and 30 a
  // point at 25 maps to 0.75.
  const auto x = [&](std::size_t j) { return (floatOf(points[j]) - key.time) / span; };
  const auto y = [&](std::size_t j) { return (floatOf(points[j]) - key.values[channel]) / change; };
  return SkeletonCurve::bezier(x(i), y(i + 1), x(i + 2), y(i + 3));
}

// The curves from key to next, for `channels` values.
void readCurve(const json& keyJson, Key& key, const Key& next, int channels, bool newerLayout) {
  const auto found = keyJson.find("curve");
  // A key without "curve" keeps the curves it was constructed with.
  if (found == keyJson.end()) return;
  const json& curve = *found;
  // Also the result for a string other than "stepped" and for an array that is too short.
  SkeletonCurve shared = SkeletonCurve::linear();
  if (curve.is_string()) {
    if (curve.get<std::string>() == "stepped") shared = SkeletonCurve::stepped();
  } else if (curve.is_number()) {
    // In this form "curve" is itself the first control number and the other three are sibling
    // fields, with 0, 1 and 1 standing in for absent ones.
    shared = SkeletonCurve::bezier(floatOf(curve), readFloat(keyJson, "c2", 0),
                                   readFloat(keyJson, "c3", 1), readFloat(keyJson, "c4", 1));
  } else if (curve.is_array() && newerLayout) {
    for (int c = 0; c < channels; ++c) {
      key.curves[static_cast<std::size_t>(c)] =
          normalizedBezier(curve, static_cast<std::size_t>(c), key, next);
    }
    // Returning here keeps the fill at the end from overwriting the curves just set per channel.
    return;
  } else if (curve.is_array() && curve.size() >= 4) {
    shared = SkeletonCurve::bezier(floatOf(curve[0]), floatOf(curve[1]), floatOf(curve[2]),
                                   floatOf(curve[3]));
  }
  key.curves.fill(shared);
}

// Keys of `channels` values read by readValues, with their curves, then scaled.
CurveKeys readCurveKeys(const json& keysJson, int channels, const ValueReader& readValues,
                        const Values& scale, bool newerLayout) {
  if (!keysJson.is_array()) throw SkeletonFileError("timeline keys are not a list");
  // All times and values are read before any curve, because a curve in the newer layout is
  // normalized against the key that follows it.
  std::vector<Key> keys(keysJson.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i].time = readFloat(keysJson[i], "time", 0);
    readValues(keysJson[i], keys[i].values);
  }
  CurveKeys result(channels);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The curve must be read before this key is scaled, since its points are in the file's units.
    // With scale 0.5, values 10 and 20 and a point at 15, the result is 0.5; had the first value
    // already become 5, it would be 0.67. The last key has no successor and so reads no curve.
    if (i + 1 < keys.size()) readCurve(keysJson[i], keys[i], keys[i + 1], channels, newerLayout);
    for (std::size_t c = 0; c < scale.size(); ++c) keys[i].values[c] *= scale[c];
    result.add(keys[i]);
  }
  return result;
}

// The fallback stands for an absent axis: 1 for scale, 0 for translation and shear.
ValueReader pairReader(float fallback) {
  return [fallback](const json& key, Values& values) {
    values[0] = readFloat(key, "x", fallback);
    values[1] = readFloat(key, "y", fallback);
  };
}

void readValue(const json& key, Values& values) {
  // Older files key rotations as "angle", newer ones every single value as "value".
  values[0] = readFloat(key, "angle", readFloat(key, "value", 0));
}

void readColorValues(const json& key, Values& values) {
  // A key without "color" counts as white, so all four values become 1. Timelines with three
  // channels use this reader too and leave the alpha out through their channel count.
  const Color4F color = readColor(key, "color");
  values = {color.r, color.g, color.b, color.a};
}

// Serves a single read(): the timelines gather in a member and are moved out into the animation at
// the end. It holds references only, so data and options must outlive it.
class AnimationReader {
 public:
  AnimationReader(const SkeletonData& data, const AnimationJsonOptions& options)
      : data_(data), options_(options) {}

  std::unique_ptr<SkeletonAnimation> read(const std::string& name, const json& animation) {
    if (const auto bones = animation.find("bones"); bones != animation.end()) readBones(*bones);
    if (const auto slots = animation.find("slots"); slots != animation.end()) readSlots(*slots);
    if (const auto events = animation.find("events"); events != animation.end()) {
      readEvents(*events);
    }
    float duration = 0;
    // Taken before the timelines are moved away. Without timelines the duration stays 0.
    for (const auto& timeline : timelines_) duration = std::max(duration, timeline->getDuration());
    return std::make_unique<SkeletonAnimation>(name, std::move(timelines_), duration);
  }

 private:
  void readBones(const json& bones) {
    for (const auto& [boneName, timelines] : bones.items()) {
      const int bone = data_.findBoneIndex(boneName);
      if (bone < 0) throw SkeletonFileError("animation of unknown bone " + boneName);
      for (const auto& [type, keys] : timelines.items()) readBoneTimeline(bone, type, keys);
    }
  }

  void readBoneTimeline(int bone, const std::string& type, const json& keys) {
    using Property = BoneTimeline::Property;
    const float s = options_.scale;
    std::unique_ptr<BoneTimeline> timeline;
    if (type == "rotate") {
      timeline = std::make_unique<BoneTimeline>(Property::Rotate, bone);
      timeline->keys() = readCurveKeys(keys, 1, readValue, {1, 1, 1, 1}, options_.newerLayout);
      if (!options_.newerLayout) timeline->keys().unwrapAngles();
    } else if (type == "translate") {
      timeline = std::make_unique<BoneTimeline>(Property::Translate, bone);
      // Only translations are lengths, so only they take the skeleton's scale; angles, scale
      // factors and shears keep the file's numbers.
      timeline->keys() = readCurveKeys(keys, 2, pairReader(0), {s, s, 1, 1}, options_.newerLayout);
    } else if (type == "scale") {
      timeline = std::make_unique<BoneTimeline>(Property::Scale, bone);
      timeline->keys() = readCurveKeys(keys, 2, pairReader(1), {1, 1, 1, 1}, options_.newerLayout);
    } else if (type == "shear") {
      timeline = std::make_unique<BoneTimeline>(Property::Shear, bone);
      timeline->keys() = readCurveKeys(keys, 2, pairReader(0), {1, 1, 1, 1}, options_.newerLayout);
    } else {
      return;  // single-axis and constraint timelines are not played
    }
    timelines_.push_back(std::move(timeline));
  }

  void readSlots(const json& slots) {
    for (const auto& [slotName, timelines] : slots.items()) {
      const int slot = data_.findSlotIndex(slotName);
      if (slot < 0) throw SkeletonFileError("animation of unknown slot " + slotName);
      for (const auto& [type, keys] : timelines.items()) readSlotTimeline(slot, type, keys);
    }
  }

  void readSlotTimeline(int slot, const std::string& type, const json& keys) {
    using Channels = SlotColorTimeline::Channels;
    const Values one{1, 1, 1, 1};
    if (type == "attachment") {
      auto timeline = std::make_unique<SlotAttachmentTimeline>(slot);
      // Attachment switches have no values to blend, so no curve is read. A missing or null name
      // is stored as an empty string.
      for (const json& key : keys) {
        timeline->add({readFloat(key, "time", 0), readString(key, "name")});
      }
      timelines_.push_back(std::move(timeline));
      return;
    }
    std::unique_ptr<SlotColorTimeline> timeline;
    if (type == "color" || type == "rgba") {
      timeline = std::make_unique<SlotColorTimeline>(Channels::Rgba, slot);
      timeline->keys() = readCurveKeys(keys, 4, readColorValues, one, options_.newerLayout);
    } else if (type == "rgb") {
      timeline = std::make_unique<SlotColorTimeline>(Channels::Rgb, slot);
      timeline->keys() = readCurveKeys(keys, 3, readColorValues, one, options_.newerLayout);
    } else if (type == "alpha") {
      timeline = std::make_unique<SlotColorTimeline>(Channels::Alpha, slot);
      // Alpha alone is a plain number rather than a hex colour, hence the single-value reader.
      timeline->keys() = readCurveKeys(keys, 1, readValue, one, options_.newerLayout);
    } else {
      return;  // two-colour tinting is not drawn
    }
    timelines_.push_back(std::move(timeline));
  }

  void readEvents(const json& keys) {
    auto timeline = std::make_unique<SkeletonEventTimeline>();
    std::vector<SkeletonEvent> events;
    for (const json& key : keys) {
      const std::string name = readString(key, "name");
      const SkeletonEventData* data = data_.findEvent(name);
      if (data == nullptr) throw SkeletonFileError("key of unknown event " + name);
      // Fields the key omits take the defaults of the event's data. The event keeps a pointer to
      // that data, so the SkeletonData must outlive the animation.
      events.push_back({data, readFloat(key, "time", 0), readInt(key, "int", data->intValue),
                        readFloat(key, "float", data->floatValue),
                        readString(key, "string", data->stringValue)});
    }
    // AnimationState::fireEvents() walks the events in list order, so this order decides delivery
    // within a pass. Being stable, the sort leaves events with equal times in file order.
    std::stable_sort(
        events.begin(), events.end(),
        [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    for (SkeletonEvent& event : events) timeline->add(std::move(event));
    timelines_.push_back(std::move(timeline));
  }

  const SkeletonData& data_;
  const AnimationJsonOptions& options_;
  std::vector<std::unique_ptr<SkeletonTimeline>> timelines_;
};

}  // namespace

std::unique_ptr<SkeletonAnimation> readAnimation(const std::string& name, const json& json,
                                                 const SkeletonData& data,
                                                 const AnimationJsonOptions& options) {
  return AnimationReader(data, options).read(name, json);
}

}  // namespace eng::skeleton_json
