/*
 * Turns one image into something a skeleton slot can show. The image is looked up first because
 * its size goes into a generated atlas text; the engine parses that text, and the single region
 * found in the result is given to an attachment with the placement the slot's own picture has.
 * Each step that fails logs and returns null, so the caller can leave the slot as it was.
 */
#include "ui/zo_slot_texture.h"

#include <array>
#include <cstdio>

#include "eng/base/log.h"
#include "eng/render/texture_cache.h"
#include "eng/skeleton/atlas_page_textures.h"
#include "eng/skeleton/skeleton.h"

namespace {

void logFailure(const std::string& message) {
  eng::log("ZoUtils", "%s: %s", "setSlotTexture", message.c_str());
}

// Registered textures come first, which lets ZoSkeletonAnimation::setSlotTexture pass a texture
// that has no file: it registers the texture under a fixed key, passes that key as the file name
// and removes it once the picture is made.
eng::Texture2D* findImage(const std::string& file) {
  if (eng::Texture2D* registered = eng::findAtlasPageTexture(file)) return registered;
  return eng::TextureCache::getInstance().addImage(file);
}

// Where the slot's own attachment sits: the one its setup names, else the one it shows of
// its own; without either, the picture at its own size on the bone's origin.
eng::RegionPlacement ownPlacement(const eng::Skeleton& skeleton, const eng::Slot& slot,
                                  const eng::RegionAttachment* shown, eng::Size imageSize) {
  const eng::SlotData& data = slot.getData();
  // The setup attachment wins over the shown one, so a slot whose animation has switched pictures
  // still gets the placement of its setup. The caller passes null for shown when the slot displays
  // a picture made here, because that one is about to be replaced.
  const eng::RegionAttachment* own = skeleton.getAttachment(data.index, data.attachmentName);
  if (own == nullptr) own = shown;
  if (own != nullptr) return own->getPlacement();
  eng::RegionPlacement placement;
  placement.width = imageSize.width;
  placement.height = imageSize.height;
  return placement;
}

}  // namespace

std::optional<std::string> ZoSlotTexture::atlasText(const std::string& file,
                                                    const std::string& format, float width,
                                                    float height) {
  std::array<char, kAtlasTextCapacity> buffer{};
  const int length =
      std::snprintf(buffer.data(), buffer.size(),
                    "\n%s\nformat: %s\nfilter: Nearest,Nearest\nrepeat: none\n"
                    "%s\n  rotate: false\n  xy: 0, 0\n  size: %f, %f\n"
                    "  orig: %f, %f\n  offset: 0, 0\n  index: -1\n",
                    file.c_str(), format.c_str(), kRegionName, width, height, width, height);
  // snprintf returns the length the whole text needs, without the terminator. With 512 bytes, 511
  // characters still fit; a result of 512 or more means the text was cut, and a cut atlas must not
  // reach the parser.
  if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::unique_ptr<ZoSlotTexture> ZoSlotTexture::create(const eng::Skeleton& skeleton,
                                                     const eng::Slot& slot,
                                                     const eng::RegionAttachment* shown,
                                                     const std::string& file,
                                                     const std::string& format) {
  const eng::Texture2D* image = findImage(file);
  if (image == nullptr) {
    logFailure("no image " + file);
    return nullptr;
  }
  const eng::Size size = image->getContentSize();
  const std::optional<std::string> text = atlasText(file, format, size.width, size.height);
  if (!text) {
    logFailure("atlas text too long for " + file);
    return nullptr;
  }
  eng::TextureAtlas* atlas = eng::TextureAtlas::createWithText(*text, "");
  const eng::TextureAtlasRegion* region =
      atlas != nullptr ? atlas->findRegion(kRegionName) : nullptr;
  if (region == nullptr) {
    logFailure("no atlas for " + file);
    return nullptr;
  }
  auto picture = std::make_unique<ZoSlotTexture>(slot, *atlas);
  picture->attachment_.setRegion(*region, *atlas);
  picture->attachment_.setPlacement(ownPlacement(skeleton, slot, shown, size));
  return picture;
}

// atlas_ is declared before attachment_, so the attachment is destroyed while the atlas is still
// referenced. The slot is only pointed to, and the skeleton must outlive this object.
ZoSlotTexture::ZoSlotTexture(const eng::Slot& slot, eng::TextureAtlas& atlas)
    : slot_(&slot), atlas_(&atlas), attachment_(kRegionName, kRegionName) {}
