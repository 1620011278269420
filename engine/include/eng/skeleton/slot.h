#pragma once
// Slot: one slot of a skeleton instance: the bone it hangs on, its colour (which multiplies
// the attachment's) and the attachment it shows.

#include "eng/base/color.h"
#include "eng/skeleton/slot_data.h"

namespace eng {

class Bone;
class RegionAttachment;

class Slot {
 public:
  // bone is not owned: the skeleton's.
  Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone), color_(data.color) {}

  [[nodiscard]] const SlotData& getData() const { return *data_; }
  [[nodiscard]] Bone& getBone() const { return *bone_; }
  [[nodiscard]] const Color4F& getColor() const { return color_; }
  [[nodiscard]] Color4F& getColor() { return color_; }
  void setColor(const Color4F& color) { color_ = color; }
  // Not owned: a skin's, or one the caller keeps alive while the slot shows it.
  [[nodiscard]] RegionAttachment* getAttachment() const { return attachment_; }
  void setAttachment(RegionAttachment* attachment) { attachment_ = attachment; }

 private:
  const SlotData* data_;  // not owned: the skeleton data's
  Bone* bone_;            // not owned
  Color4F color_;
  RegionAttachment* attachment_ = nullptr;  // not owned
};

}  // namespace eng
