// ZoSkeletonAnimation: bone and slot geometry and the nodes bound to bones. Skeleton space
// is the node's own space; a bone's world transform already carries every ancestor bone,
// the root included.
#include <algorithm>

#include "bridge/zo_utils.h"
#include "ui/zo_skeleton_animation.h"

// --- bindings
// -------------------------------------------------------------------------------------

void ZoSkeletonAnimation::bindNodeToBone(eng::Node* node, const std::string& boneName,
                                         const eng::Vec2& offset, bool followRotation,
                                         float rotationOffset, bool followScale,
                                         float scaleFactor) {
  eng::Bone* bone = getSkeleton().findBone(boneName);
  // Returns before the old binding is removed, so a misspelt bone name leaves the node bound as it
  // was.
  if (node == nullptr || bone == nullptr) return;
  // Keeps to one binding per node; with two, both would move it each frame and the later one would
  // win.
  removeBindNode(node);
  // The node is not moved yet: its first placement comes with the next update().
  boneBindings_.push_back(
      {node, bone, offset, followRotation, rotationOffset, followScale, scaleFactor});
}

void ZoSkeletonAnimation::removeBindNode(eng::Node* node) {
  // Erasing the entry also drops its reference, which may be the last one to the node. A node that
  // was never bound matches nothing.
  std::erase_if(boneBindings_,
                [node](const BoneBinding& binding) { return binding.node.get() == node; });
}

void ZoSkeletonAnimation::updateBinding(const BoneBinding& binding) {
  eng::Node& node = *binding.node;
  const eng::Node* parent = node.getParent();
  // Without a parent there is no space to place the node in. The binding stays, and takes effect
  // again once the node is added somewhere.
  if (parent == nullptr) return;
  const eng::Bone& bone = *binding.bone;
  // The offset is added in skeleton space, before the conversion, so it does not turn with the
  // bone: a bone at (10, 20) with offset (5, 0) gives (15, 20) at any bone angle. Going through
  // scene space lets the bound node hang under any parent.
  const eng::Vec2 scenePoint = convertToWorldSpace(getBonePosition(bone) + binding.offset);
  node.setPosition(parent->convertToNodeSpace(scenePoint));
  if (binding.followRotation) {
    // Bones turn counter-clockwise, nodes clockwise.
    node.setRotation(-bone.getWorldRotationX() + binding.rotationOffset +
                     ZoUtils::getNodeToWorldRotation(this) -
                     ZoUtils::getNodeToWorldRotation(parent));
  }
  // The parent's scale is divided out because the node inherits it anyway: bone 1.5, this node 2,
  // parent 4 and factor 1 give 1.5 * 2 / 4 = 0.75.
  if (binding.followScale) {
    const eng::Vec2 own = ZoUtils::getNodeToWorldScale(this);
    const eng::Vec2 theirs = ZoUtils::getNodeToWorldScale(parent);
    node.setScale(bone.getWorldScaleX() * own.x / theirs.x * binding.scaleFactor,
                  bone.getWorldScaleY() * own.y / theirs.y * binding.scaleFactor);
  }
}

// --- bones
// ------------------------------------------------------------------------------------------

eng::Vec2 ZoSkeletonAnimation::getBonePosition(const eng::Bone& bone) const {
  // "World" is the skeleton's term here: the values are in this node's space, and only
  // getBoneWorldPosition turns them into scene coordinates.
  return {bone.getWorldX(), bone.getWorldY()};
}

eng::Vec2 ZoSkeletonAnimation::getBonePosition(const std::string& boneName) {
  const eng::Bone* bone = getSkeleton().findBone(boneName);
  // The zero answer looks the same as a bone that really sits at the origin, so a caller who must
  // tell them apart has to look the bone up first.
  return bone != nullptr ? getBonePosition(*bone) : eng::Vec2::ZERO;
}

eng::Vec2 ZoSkeletonAnimation::getBoneWorldPosition(const eng::Bone& bone) const {
  return convertToWorldSpace(getBonePosition(bone));
}

eng::Vec2 ZoSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) {
  const eng::Bone* bone = getSkeleton().findBone(boneName);
  return bone != nullptr ? getBoneWorldPosition(*bone) : eng::Vec2::ZERO;
}

// --- slots
// -------------------------------------------------------------------------------------------

ZoSlotInfo ZoSkeletonAnimation::getSlotInfo(const eng::Slot& slot) const {
  const eng::Bone& bone = slot.getBone();
  ZoSlotInfo info;
  // The bone's own values come first and stand if the slot is empty; an attachment then refines
  // them below.
  info.rotation = -bone.getWorldRotationX();
  info.scale = {bone.getWorldScaleX(), bone.getWorldScaleY()};
  info.position = getBonePosition(bone);
  if (const eng::RegionAttachment* attachment = slot.getAttachment()) {
    const eng::RegionPlacement& placement = attachment->getPlacement();
    // Passing the placement through the bone's transform makes the centre turn and scale with the
    // bone, which adding x and y to the position would not.
    info.position = bone.localToWorld({placement.x, placement.y});
    // The placement angle is counter-clockwise like the bone's, so it is subtracted as well: bone
    // 30 and placement 15 give -45.
    info.rotation -= placement.rotation;
    info.scale = {info.scale.x * placement.scaleX, info.scale.y * placement.scaleY};
    // Left unscaled, so the shown width is size times scale: 100 at scale 1.5 covers 150 in node
    // space.
    info.size = {placement.width, placement.height};
  }
  return info;
}

std::optional<ZoSlotInfo> ZoSkeletonAnimation::getSlotInfo(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  if (slot == nullptr) return std::nullopt;
  return getSlotInfo(*slot);
}

eng::Vec2 ZoSkeletonAnimation::getSlotPosition(const eng::Slot& slot) const {
  return getSlotInfo(slot).position;
}

eng::Vec2 ZoSkeletonAnimation::getSlotPosition(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  return slot != nullptr ? getSlotPosition(*slot) : eng::Vec2::ZERO;
}

eng::Vec2 ZoSkeletonAnimation::getSlotWorldPosition(const eng::Slot& slot) const {
  return convertToWorldSpace(getSlotPosition(slot));
}

eng::Vec2 ZoSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  return slot != nullptr ? getSlotWorldPosition(*slot) : eng::Vec2::ZERO;
}

eng::Vec2 ZoSkeletonAnimation::getSlotAnchorPoint(const eng::Slot& slot) {
  const eng::Rect rect = getContentRectInNode();
  // Guards the divisions below, also for a node scaled to zero, whose rectangle comes back empty.
  if (rect.size.width <= 0 || rect.size.height <= 0) return {0.5f, 0.5f};
  const eng::Vec2 position = getSlotPosition(slot);
  // With the rectangle at (-50, 0) and 100 x 200 in size, a slot at (0, 50) gives (0.5, 0.25). The
  // result is not clamped, so a slot outside the rectangle falls outside 0..1.
  return {(position.x - rect.origin.x) / rect.size.width,
          (position.y - rect.origin.y) / rect.size.height};
}

eng::Vec2 ZoSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  // A missing slot gives the centre here, not the zero vector that the position getters return.
  return slot != nullptr ? getSlotAnchorPoint(*slot) : eng::Vec2{0.5f, 0.5f};
}
