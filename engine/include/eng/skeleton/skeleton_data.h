#pragma once
// SkeletonData: one parsed skeleton file, shared by every Skeleton made from it: the setup
// pose of bones and slots, skins with their attachments, events and animations. Made by
// SkeletonJson.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/skeleton/bone_data.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/skeleton/skeleton_event.h"
#include "eng/skeleton/skin.h"
#include "eng/skeleton/slot_data.h"
#include "eng/skeleton/texture_atlas.h"

namespace eng {

class SkeletonData : public Ref {
 public:
  // The file's skeleton header.
  struct Info {
    std::string hash;
    std::string version;  // the editor version that wrote the file, may be empty
    float x = 0, y = 0, width = 0, height = 0;
    std::string images;  // folder of the source images
  };

  SkeletonData() = default;
  bool init() { return true; }

  [[nodiscard]] const Info& getInfo() const { return info_; }
  [[nodiscard]] const std::vector<BoneData>& getBones() const { return bones_; }
  [[nodiscard]] const std::vector<SlotData>& getSlots() const { return slots_; }
  [[nodiscard]] const std::vector<SkeletonEventData>& getEvents() const { return events_; }
  [[nodiscard]] const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins_; }
  [[nodiscard]] const std::vector<std::unique_ptr<SkeletonAnimation>>& getAnimations() const {
    return animations_;
  }
  // The skin named "default", or null when the file has none.
  [[nodiscard]] Skin* getDefaultSkin() const { return defaultSkin_; }
  // The atlas the attachments' regions come from (kept alive with the data).
  [[nodiscard]] TextureAtlas* getAtlas() const { return atlas_.get(); }

  // Look-ups by name: null, or -1 for indices, when missing.
  [[nodiscard]] int findBoneIndex(std::string_view name) const;
  [[nodiscard]] int findSlotIndex(std::string_view name) const;
  [[nodiscard]] const SkeletonEventData* findEvent(std::string_view name) const;
  [[nodiscard]] Skin* findSkin(std::string_view name) const;
  [[nodiscard]] const SkeletonAnimation* findAnimation(std::string_view name) const;

 private:
  friend class SkeletonJsonReader;  // fills the data while reading a file

  Info info_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkeletonEventData> events_;
  std::vector<std::unique_ptr<Skin>> skins_;
  Skin* defaultSkin_ = nullptr;  // one of skins_
  std::vector<std::unique_ptr<SkeletonAnimation>> animations_;
  RefPtr<TextureAtlas> atlas_;
};

}  // namespace eng
