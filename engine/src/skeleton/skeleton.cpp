/*
 * Holds the live pose of one skeleton: bones and slots built from shared skeleton data, plus the
 * skin in use. Attachments are looked up by slot index and name, first in the current skin and
 * then in the default one. Changes to bones reach their world transforms through
 * updateWorldTransform, which the constructor runs once and which setToSetupPose leaves to the
 * caller.
 */
#include "eng/skeleton/skeleton.h"

#include <algorithm>
#include <array>
#include <limits>

#include "eng/base/assert.h"
#include "skeleton/find_by_name.h"

namespace eng {

Skeleton::Skeleton(SkeletonData* data) : data_(data) {
  ENG_ASSERT(data != nullptr, "a skeleton needs skeleton data");
  bones_.reserve(data_->getBones().size());  // bones point at their parents: never regrow
  for (const BoneData& bone : data_->getBones()) {
    // A negative parent index marks a root. Otherwise the parent must stand earlier in the list,
    // since only bones already added can be pointed at.
    Bone* parent = bone.parent >= 0 ? &bones_[static_cast<std::size_t>(bone.parent)] : nullptr;
    bones_.emplace_back(bone, parent);
  }
  slots_.reserve(data_->getSlots().size());
  for (const SlotData& slot : data_->getSlots()) {
    slots_.emplace_back(slot, bones_[static_cast<std::size_t>(slot.bone)]);
  }
  setSlotsToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
  return detail::itemAt(bones_, data_->findBoneIndex(name));
}

Slot* Skeleton::findSlot(std::string_view name) {
  return detail::itemAt(slots_, data_->findSlotIndex(name));
}

void Skeleton::updateWorldTransform() {
  // List order puts parents before their children, so a parent is refreshed before the bones that
  // hang from it.
  for (Bone& bone : bones_) bone.updateWorldTransform(position_, flipX_, flipY_);
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    const SlotData& data = slot.getData();
    slot.setColor(data.color);
    // An empty name in the setup data means the slot starts out showing nothing.
    slot.setAttachment(data.attachmentName.empty()
                           ? nullptr
                           : getAttachment(static_cast<int>(i), data.attachmentName));
  }
}

bool Skeleton::setSkin(std::string_view name) {
  Skin* skin = data_->findSkin(name);
  if (skin == nullptr) return false;
  setSkin(skin);
  return true;
}

// Swaps matching attachments, then makes the skin current. A null skin skips the loop, so the
// slots keep what they show and only later lookups change.
void Skeleton::setSkin(Skin* skin) {
  if (skin == skin_) return;
  for (std::size_t i = 0; i < slots_.size() && skin != nullptr; ++i) {
    Slot& slot = slots_[i];
    const int index = static_cast<int>(i);
    std::string_view name;
    if (skin_ != nullptr) {
      const RegionAttachment* shown = slot.getAttachment();
      // Only an attachment that came from the outgoing skin is exchanged. One taken from the
      // default skin, or set by other means, leaves the name empty and stays in place.
      if (shown != nullptr && skin_->getAttachment(index, shown->getName()) == shown) {
        name = shown->getName();
      }
    } else {
      name = slot.getData().attachmentName;
    }
    if (name.empty()) continue;
    // When the new skin has nothing under this name, the slot keeps its present attachment.
    if (RegionAttachment* attachment = skin->getAttachment(index, name)) {
      slot.setAttachment(attachment);
    }
  }
  skin_ = skin;
}

RegionAttachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
  if (skin_ != nullptr) {
    if (RegionAttachment* attachment = skin_->getAttachment(slotIndex, name)) return attachment;
  }
  const Skin* fallback = data_->getDefaultSkin();
  return fallback != nullptr ? fallback->getAttachment(slotIndex, name) : nullptr;
}

// An empty attachment name clears the slot and counts as success. An unknown slot or attachment
// returns false and leaves the slot unchanged.
bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int index = data_->findSlotIndex(slotName);
  if (index < 0) return false;
  RegionAttachment* attachment = nullptr;
  if (!attachmentName.empty()) {
    attachment = getAttachment(index, attachmentName);
    if (attachment == nullptr) return false;
  }
  slots_[static_cast<std::size_t>(index)].setAttachment(attachment);
  return true;
}

Rect Skeleton::getBounds() const {
  // The range starts inverted, so the first corner replaces both ends. If no slot shows an
  // attachment it stays inverted, and the test after the loop returns an empty rectangle.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  std::array<Vec2, 4> corners;
  for (const Slot& slot : slots_) {
    const RegionAttachment* attachment = slot.getAttachment();
    if (attachment == nullptr) continue;
    attachment->computeWorldVertices(slot.getBone(), corners);
    for (const Vec2& p : corners) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) return Rect::ZERO;
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
