#pragma once
// Timelines: the keyed changes of one property of an animation (a bone's rotation,
// translation, scale or shear, a slot's colour or attachment) and the animation's events.
// Applying a timeline with alpha 1 sets the keyed value; a smaller alpha moves the present
// value that share of the way towards it (used while mixing animations).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "eng/skeleton/skeleton_curve.h"
#include "eng/skeleton/skeleton_event.h"

namespace eng {

class Skeleton;

class SkeletonTimeline {
 public:
  // What a timeline writes: its kind and the bone or slot index, unique in an animation.
  using PropertyId = std::uint32_t;

  SkeletonTimeline(const SkeletonTimeline&) = delete;
  SkeletonTimeline& operator=(const SkeletonTimeline&) = delete;
  virtual ~SkeletonTimeline() = default;

  // Poses the skeleton at `time` seconds into the animation.
  virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
  [[nodiscard]] virtual PropertyId getPropertyId() const = 0;
  // Time of the last key.
  [[nodiscard]] virtual float getDuration() const = 0;

 protected:
  SkeletonTimeline() = default;
};

// Keys of up to four values, each channel with its own curve towards the next key.
class CurveKeys {
 public:
  static constexpr int kMaxChannels = 4;
  struct Key {
    float time = 0;
    std::array<float, kMaxChannels> values{};
    std::array<SkeletonCurve, kMaxChannels> curves{};
  };

  // Keys of `channels` values (1 to kMaxChannels); sample() works out only those.
  explicit CurveKeys(int channels = kMaxChannels)
      : channels_(static_cast<std::size_t>(channels < 1 ? 1 : std::min(channels, kMaxChannels))) {}

  void add(const Key& key);
  [[nodiscard]] const std::vector<Key>& getKeys() const { return keys_; }
  [[nodiscard]] float getDuration() const { return keys_.empty() ? 0 : keys_.back().time; }
  // The values at time (the first key's before it, the last key's after it); false when
  // there are no keys. Between keys only the keys' own channels are worked out.
  bool sample(float time, std::array<float, kMaxChannels>& out) const;
  // Makes every step between neighbouring keys of channel 0 the shorter way round a circle
  // (older files write rotations that way).
  void unwrapAngles();

 private:
  std::size_t channels_;
  std::vector<Key> keys_;
  // What sampling reads first, kept beside the keys: their times, searched every frame, and
  // whether all of a key's channels move by one curve (worked out once then).
  std::vector<float> times_;
  std::vector<std::uint8_t> oneCurve_;
};

// A timeline of curve keys.
class CurveTimeline : public SkeletonTimeline {
 public:
  [[nodiscard]] CurveKeys& keys() { return keys_; }
  [[nodiscard]] const CurveKeys& keys() const { return keys_; }
  [[nodiscard]] float getDuration() const override { return keys_.getDuration(); }

 protected:
  CurveTimeline() = default;

  CurveKeys keys_;
};

class BoneTimeline : public CurveTimeline {
 public:
  enum class Property : std::uint8_t { Rotate, Translate, Scale, Shear };

  BoneTimeline(Property property, int boneIndex) : property_(property), boneIndex_(boneIndex) {}

  [[nodiscard]] Property getProperty() const { return property_; }
  [[nodiscard]] int getBoneIndex() const { return boneIndex_; }

  // Rotation keys add degrees to the setup rotation, translation and shear keys add to the
  // setup values, scale keys multiply the setup scale.
  void apply(Skeleton& skeleton, float time, float alpha) const override;
  [[nodiscard]] PropertyId getPropertyId() const override;

 private:
  Property property_;
  int boneIndex_;
};

class SlotColorTimeline : public CurveTimeline {
 public:
  // Which channels the keys hold: all four, red-green-blue, or alpha alone (in channel 0).
  enum class Channels : std::uint8_t { Rgba, Rgb, Alpha };

  SlotColorTimeline(Channels channels, int slotIndex)
      : channels_(channels), slotIndex_(slotIndex) {}

  void apply(Skeleton& skeleton, float time, float alpha) const override;
  [[nodiscard]] PropertyId getPropertyId() const override;

 private:
  Channels channels_;
  int slotIndex_;
};

// Switches a slot's attachment by name at each key (an empty name clears it).
class SlotAttachmentTimeline : public SkeletonTimeline {
 public:
  struct Key {
    float time = 0;
    std::string attachmentName;
  };

  explicit SlotAttachmentTimeline(int slotIndex) : slotIndex_(slotIndex) {}

  void add(Key key) { keys_.push_back(std::move(key)); }
  void apply(Skeleton& skeleton, float time, float alpha) const override;
  [[nodiscard]] PropertyId getPropertyId() const override;
  [[nodiscard]] float getDuration() const override { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  int slotIndex_;
  std::vector<Key> keys_;
};

// The events of an animation in time order; they fire as the animation state passes them.
class SkeletonEventTimeline : public SkeletonTimeline {
 public:
  SkeletonEventTimeline() = default;

  void add(SkeletonEvent event) { events_.push_back(std::move(event)); }
  [[nodiscard]] const std::vector<SkeletonEvent>& getEvents() const { return events_; }
  void apply(Skeleton&, float, float) const override {}
  [[nodiscard]] PropertyId getPropertyId() const override;
  [[nodiscard]] float getDuration() const override {
    return events_.empty() ? 0 : events_.back().time;
  }

 private:
  std::vector<SkeletonEvent> events_;
};

}  // namespace eng
