#pragma once
// ZoSlotTexture: a picture shown in one skeleton slot in place of its own attachment. The
// picture becomes a one-page, one-region atlas written as atlas text around the image, and
// a region attachment on that region takes over the placement of the slot's own attachment.

#include <memory>
#include <optional>
#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/skeleton/region_attachment.h"
#include "eng/skeleton/texture_atlas.h"

namespace eng {
class Skeleton;
class Slot;
}  // namespace eng

class ZoSlotTexture {
 public:
  // The name of the one region (and of the attachment).
  static constexpr const char* kRegionName = "zoattachment";
  // The atlas text fits in a buffer of this many bytes, terminator included.
  static constexpr std::size_t kAtlasTextCapacity = 512;

  // The atlas text of one page `file` holding one width x height region; nullopt when it
  // does not fit kAtlasTextCapacity.
  [[nodiscard]] static std::optional<std::string> atlasText(const std::string& file,
                                                            const std::string& format, float width,
                                                            float height);
  // The picture for slot of skeleton from an image file, or from a texture registered for
  // atlas pages under that name; null with a log line when there is no such image. It sits
  // where the slot's own attachment does: the one its setup names, else `shown` (what the
  // slot shows of its own, or null).
  [[nodiscard]] static std::unique_ptr<ZoSlotTexture> create(const eng::Skeleton& skeleton,
                                                             const eng::Slot& slot,
                                                             const eng::RegionAttachment* shown,
                                                             const std::string& file,
                                                             const std::string& format);

  [[nodiscard]] const eng::Slot& getSlot() const { return *slot_; }
  [[nodiscard]] eng::RegionAttachment& getAttachment() { return attachment_; }
  [[nodiscard]] eng::TextureAtlas& getAtlas() const { return *atlas_; }

  ZoSlotTexture(const eng::Slot& slot, eng::TextureAtlas& atlas);

 private:
  const eng::Slot* slot_;  // not owned: the skeleton's
  eng::RefPtr<eng::TextureAtlas> atlas_;
  eng::RegionAttachment attachment_;
};
