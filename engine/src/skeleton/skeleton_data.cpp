/*
 * Finds the parts of loaded skeleton data by name. Bones and slots give an index, because other
 * records refer to them by position, while events, skins and animations give a pointer. Skins and
 * animations are scanned from the front, so the first match wins and a miss gives null.
 */
#include "eng/skeleton/skeleton_data.h"

#include "skeleton/find_by_name.h"

namespace eng {

using detail::indexByName;
using detail::itemAt;

int SkeletonData::findBoneIndex(std::string_view name) const { return indexByName(bones_, name); }

int SkeletonData::findSlotIndex(std::string_view name) const { return indexByName(slots_, name); }

const SkeletonEventData* SkeletonData::findEvent(std::string_view name) const {
  return itemAt(events_, indexByName(events_, name));
}

Skin* SkeletonData::findSkin(std::string_view name) const {
  for (const auto& skin : skins_) {
    if (skin->getName() == name) return skin.get();
  }
  return nullptr;
}

const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& animation : animations_) {
    if (animation->getName() == name) return animation.get();
  }
  return nullptr;
}

}  // namespace eng
