#pragma once
// Skeleton: one posable instance of skeleton data: its bones, slots in drawing order, the
// current skin, a colour that tints every slot, a position and flips.

#include <string_view>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "eng/skeleton/bone.h"
#include "eng/skeleton/skeleton_data.h"
#include "eng/skeleton/slot.h"

namespace eng {

class Skeleton {
 public:
  // data is retained. Starts in the setup pose with the default skin's attachments.
  explicit Skeleton(SkeletonData* data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  [[nodiscard]] SkeletonData& getData() const { return *data_; }
  [[nodiscard]] std::vector<Bone>& getBones() { return bones_; }
  [[nodiscard]] const std::vector<Bone>& getBones() const { return bones_; }
  // In drawing order.
  [[nodiscard]] std::vector<Slot>& getSlots() { return slots_; }
  [[nodiscard]] const std::vector<Slot>& getSlots() const { return slots_; }
  // The first bone; null for a skeleton without bones.
  [[nodiscard]] Bone* getRootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
  [[nodiscard]] Bone* findBone(std::string_view name);
  [[nodiscard]] Slot* findSlot(std::string_view name);

  // Recomputes every bone's world transform, parents first.
  void updateWorldTransform();
  void setToSetupPose();
  void setBonesToSetupPose();
  // Colours and the setup attachments (from the current skin, else the default skin).
  void setSlotsToSetupPose();

  // Switches skin: slots showing an attachment of the old skin (or, with no old skin, their
  // setup attachment) take the new skin's attachment of the same name where it has one.
  // False (nothing changes) for an unknown name; null clears the skin.
  bool setSkin(std::string_view name);
  void setSkin(Skin* skin);
  [[nodiscard]] Skin* getSkin() const { return skin_; }
  // The attachment under that slot and name in the current skin, else the default skin.
  [[nodiscard]] RegionAttachment* getAttachment(int slotIndex, std::string_view name) const;
  // Shows the named attachment on the slot, or none for an empty name. False when the slot
  // or (for a non-empty name) the attachment is missing.
  bool setAttachment(std::string_view slotName, std::string_view attachmentName);

  [[nodiscard]] const Color4F& getColor() const { return color_; }
  void setColor(const Color4F& color) { color_ = color; }
  [[nodiscard]] Vec2 getPosition() const { return position_; }
  void setPosition(Vec2 position) { position_ = position; }
  [[nodiscard]] bool getFlipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  [[nodiscard]] bool getFlipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  // The box around the world vertices of every shown region attachment, in skeleton space
  // (bones' world transforms as last updated); Rect::ZERO when nothing is shown.
  [[nodiscard]] Rect getBounds() const;

 private:
  RefPtr<SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  Skin* skin_ = nullptr;  // not owned: one of data_'s skins
  Color4F color_;
  Vec2 position_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace eng
