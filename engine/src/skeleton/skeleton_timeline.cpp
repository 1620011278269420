/*
 * Applies keyed values to a skeleton at a point in time. CurveKeys finds the keys around that time
 * and eases between them, and the bone and colour timelines mix the result into the current pose
 * by alpha. Before its first key a timeline changes nothing, and after the last it holds that
 * key's value. Property ids tell which timelines drive the same thing, so animations can be
 * compared.
 */
#include "eng/skeleton/skeleton_timeline.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "eng/skeleton/skeleton.h"

namespace eng {

namespace {

// The first four values must match the numbers of BoneTimeline's Property, since its getPropertyId
// casts one to the other.
enum class PropertyKind : std::uint32_t {
  BoneRotate,
  BoneTranslate,
  BoneScale,
  BoneShear,
  SlotRgba,
  SlotRgb,
  SlotAlpha,
  SlotAttachment,
  Events
};

SkeletonTimeline::PropertyId propertyId(PropertyKind kind, int index) {
  // The kind sits in the top byte and the index below it, so SlotAlpha with index 3 gives
  // 0x06000003. An index must fit in 24 bits or it would run into the kind.
  return (static_cast<std::uint32_t>(kind) << 24) | static_cast<std::uint32_t>(index);
}

// The index of the first time after `time` (the count when there is none); the first time
// must lie at or before it.
std::size_t nextKeyAfter(std::span<const float> times, float time) {
  // Most timelines hold a handful of keys: a scan costs less than a binary search there.
  constexpr std::size_t kScanLimit = 8;
  if (times.size() > kScanLimit) {
    return static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) -
                                    times.begin());
  }
  // The scan can start at 1 because the caller has made sure the first time is not later than the
  // one sought.
  std::size_t next = 1;
  while (next < times.size() && !(time < times[next])) ++next;
  return next;
}

float mix(float from, float to, float alpha) {
  // Full weight returns the target itself, free of the rounding that from + (to - from) could add.
  return alpha >= 1 ? to : from + (to - from) * alpha;
}

// Mixes the shorter way round the circle.
float mixAngle(float from, float to, float alpha) {
  // From 350 to 10 the remainder is 20, not -340, so half weight gives 360 and not 180.
  return alpha >= 1 ? to : from + std::remainder(to - from, 360.0f) * alpha;
}

}  // namespace

void CurveKeys::add(const Key& key) {
  keys_.push_back(key);
  times_.push_back(key.time);
  const auto channelCurves = std::span(key.curves).first(channels_);
  // Notes whether the channels in use share one curve, so that sample can ease them all with a
  // single evaluation.
  oneCurve_.push_back(std::ranges::all_of(
      channelCurves, [&key](const SkeletonCurve& curve) { return curve == key.curves[0]; }));
}

bool CurveKeys::sample(float time, std::array<float, kMaxChannels>& out) const {
  // False tells the caller to leave the pose alone; out is not written.
  if (times_.empty() || time < times_.front()) return false;
  const std::size_t next = nextKeyAfter(times_, time);
  if (next == times_.size()) {
    out = keys_.back().values;
    return true;
  }
  const Key& previous = keys_[next - 1];
  const Key& following = keys_[next];
  const float span = times_[next] - times_[next - 1];
  const float percent = span > 0 ? (time - times_[next - 1]) / span : 1.0f;
  // The curve stored with the earlier key shapes the whole stretch up to the next one.
  float eased = previous.curves[0].apply(percent);
  if (oneCurve_[next - 1] != 0) {
    // All four at once into a local (so the compiler makes it one vector step); channels
    // past the keys' own hold values nobody reads.
    std::array<float, kMaxChannels> values;
    for (std::size_t c = 0; c < kMaxChannels; ++c) {
      values[c] = previous.values[c] + (following.values[c] - previous.values[c]) * eased;
    }
    out = values;
    return true;
  }
  for (std::size_t c = 0; c < channels_; ++c) {
    // Evaluating a curve is the costly part, so the eased value carries over while neighbouring
    // channels have equal curves.
    if (c > 0 && !(previous.curves[c] == previous.curves[c - 1])) {
      eased = previous.curves[c].apply(percent);
    }
    out[c] = previous.values[c] + (following.values[c] - previous.values[c]) * eased;
  }
  return true;
}

// Rewrites each angle to lie within half a turn of the one before, so that plain interpolation
// takes the short way: 170 followed by -170 becomes 170 and 190. It goes front to back because
// each step builds on the angle already corrected.
void CurveKeys::unwrapAngles() {
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const float previous = keys_[i - 1].values[0];
    keys_[i].values[0] = previous + std::remainder(keys_[i].values[0] - previous, 360.0f);
  }
}

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  std::array<float, CurveKeys::kMaxChannels> v{};
  if (!keys_.sample(time, v)) return;
  Bone& bone = skeleton.getBones()[static_cast<std::size_t>(boneIndex_)];
  const BoneData& setup = bone.getData();
  switch (property_) {
    case Property::Rotate:
      // Keys are relative to the setup pose. Rotation, translation and shear are added to it,
      // while scale multiplies it: setup scale 2 with a key of 1.5 gives 3.
      bone.setRotation(mixAngle(bone.getRotation(), setup.rotation + v[0], alpha));
      break;
    case Property::Translate:
      bone.setX(mix(bone.getX(), setup.x + v[0], alpha));
      bone.setY(mix(bone.getY(), setup.y + v[1], alpha));
      break;
    case Property::Scale:
      bone.setScaleX(mix(bone.getScaleX(), setup.scaleX * v[0], alpha));
      bone.setScaleY(mix(bone.getScaleY(), setup.scaleY * v[1], alpha));
      break;
    case Property::Shear:
      bone.setShearX(mix(bone.getShearX(), setup.shearX + v[0], alpha));
      bone.setShearY(mix(bone.getShearY(), setup.shearY + v[1], alpha));
      break;
  }
}

SkeletonTimeline::PropertyId BoneTimeline::getPropertyId() const {
  return propertyId(static_cast<PropertyKind>(static_cast<std::uint32_t>(property_)), boneIndex_);
}

void SlotColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  std::array<float, CurveKeys::kMaxChannels> v{};
  if (!keys_.sample(time, v)) return;
  Color4F& color = skeleton.getSlots()[static_cast<std::size_t>(slotIndex_)].getColor();
  // An alpha-only timeline keeps its single channel at index 0, not at 3 as the four-channel kind
  // does.
  if (channels_ == Channels::Alpha) {
    color.a = mix(color.a, v[0], alpha);
    return;
  }
  color.r = mix(color.r, v[0], alpha);
  color.g = mix(color.g, v[1], alpha);
  color.b = mix(color.b, v[2], alpha);
  if (channels_ == Channels::Rgba) color.a = mix(color.a, v[3], alpha);
}

SkeletonTimeline::PropertyId SlotColorTimeline::getPropertyId() const {
  const PropertyKind kind = channels_ == Channels::Rgba  ? PropertyKind::SlotRgba
                            : channels_ == Channels::Rgb ? PropertyKind::SlotRgb
                                                         : PropertyKind::SlotAlpha;
  return propertyId(kind, slotIndex_);
}

// Attachments cannot be blended, so the key in force applies whatever the weight.
void SlotAttachmentTimeline::apply(Skeleton& skeleton, float time, float /*alpha*/) const {
  if (keys_.empty() || time < keys_.front().time) return;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  // The early return guarantees a key at or before this time, so stepping back from next stays
  // inside the list.
  const std::string& name = (next - 1)->attachmentName;
  Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(slotIndex_)];
  // An empty name hides the slot. Other names go through the skeleton, so the current skin decides
  // which attachment appears.
  slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex_, name));
}

SkeletonTimeline::PropertyId SlotAttachmentTimeline::getPropertyId() const {
  return propertyId(PropertyKind::SlotAttachment, slotIndex_);
}

SkeletonTimeline::PropertyId SkeletonEventTimeline::getPropertyId() const {
  // Events belong to no bone or slot, so all event timelines share one id.
  return propertyId(PropertyKind::Events, 0);
}

}  // namespace eng
