#include "eng/skeleton/skeleton_data.h"

namespace eng {

namespace {

template <class Items>
int indexByName(const Items& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int SkeletonData::findBoneIndex(std::string_view name) const { return indexByName(bones_, name); }

int SkeletonData::findSlotIndex(std::string_view name) const { return indexByName(slots_, name); }

const SkeletonEventData* SkeletonData::findEvent(std::string_view name) const {
  const int index = indexByName(events_, name);
  return index < 0 ? nullptr : &events_[static_cast<std::size_t>(index)];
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
