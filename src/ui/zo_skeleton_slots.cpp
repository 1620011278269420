// ZoSkeletonAnimation: pictures shown in slots, slot opacity and slot fades.
#include <algorithm>

#include "eng/skeleton/atlas_page_textures.h"
#include "ui/zo_skeleton_animation.h"

namespace {

// Registry key under which setSlotTexture(slot, texture) hands its texture to the atlas.
constexpr const char* kSlotTextureKey = "_slotTextureKey_";

std::uint8_t alphaByte(const eng::Slot& slot) {
  return static_cast<std::uint8_t>(std::clamp(slot.getColor().a, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

void ZoSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& file,
                                         const std::string& format) {
  eng::Slot* slot = getSkeleton().findSlot(slotName);
  if (slot == nullptr) return;
  // A picture made here is not the slot's own: the new one is placed as if it were gone.
  const eng::RegionAttachment* shown = showsMadePicture(*slot) ? nullptr : slot->getAttachment();
  // A picture that cannot be made leaves the slot with the one it has.
  std::unique_ptr<ZoSlotTexture> picture =
      ZoSlotTexture::create(getSkeleton(), *slot, shown, file, format);
  if (picture == nullptr) return;
  disposeSlotTexture(*slot);
  slot->setAttachment(&picture->getAttachment());
  slotTextures_.push_back(std::move(picture));
}

void ZoSkeletonAnimation::setSlotTexture(const std::string& slotName, eng::Texture2D* texture) {
  if (texture == nullptr) return;
  eng::registerAtlasPageTexture(kSlotTextureKey, texture);
  setSlotTexture(slotName, kSlotTextureKey, "RGBA8888");
  eng::removeAtlasPageTexture(kSlotTextureKey);
}

void ZoSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
  eng::Slot* slot = getSkeleton().findSlot(slotName);
  if (slot == nullptr) return;
  disposeSlotTexture(*slot);
  slot->setAttachment(nullptr);
}

bool ZoSkeletonAnimation::showsMadePicture(const eng::Slot& slot) const {
  return std::ranges::any_of(slotTextures_, [&slot](const std::unique_ptr<ZoSlotTexture>& made) {
    return slot.getAttachment() == &made->getAttachment();
  });
}

// A slot still showing the made attachment is left without one, so it never shows a freed
// picture.
void ZoSkeletonAnimation::disposeSlotTexture(eng::Slot& slot) {
  std::erase_if(slotTextures_, [&slot](const std::unique_ptr<ZoSlotTexture>& picture) {
    if (&picture->getSlot() != &slot) return false;
    if (slot.getAttachment() == &picture->getAttachment()) slot.setAttachment(nullptr);
    return true;
  });
}

void ZoSkeletonAnimation::setSlotOpacity(const std::string& slotName, std::uint8_t opacity) {
  if (eng::Slot* slot = getSkeleton().findSlot(slotName)) {
    slot->getColor().a = static_cast<float>(opacity) / 255.0f;
  }
}

std::uint8_t ZoSkeletonAnimation::getSlotOpacity(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  return slot != nullptr ? alphaByte(*slot) : 0;
}

void ZoSkeletonAnimation::slotFadeTo(const std::string& slotName, float duration,
                                     std::uint8_t opacity) {
  eng::Slot* slot = getSkeleton().findSlot(slotName);
  if (slot == nullptr || duration <= 0 || alphaByte(*slot) == opacity) return;
  stopSlotFadeTo(slotName);
  const float target = static_cast<float>(opacity) / 255.0f;
  slotFades_.push_back({slot, (target - slot->getColor().a) / duration, target});
}

void ZoSkeletonAnimation::stopSlotFadeTo(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  std::erase_if(slotFades_, [slot](const SlotFade& fade) { return fade.slot == slot; });
}

bool ZoSkeletonAnimation::isSlotFading(const std::string& slotName) {
  const eng::Slot* slot = getSkeleton().findSlot(slotName);
  return std::ranges::any_of(slotFades_,
                             [slot](const SlotFade& fade) { return fade.slot == slot; });
}

void ZoSkeletonAnimation::updateFades(float dt) {
  if (dt <= 0) return;
  std::erase_if(slotFades_, [dt](const SlotFade& fade) {
    float& alpha = fade.slot->getColor().a;
    alpha += fade.speed * dt;
    const bool reached = fade.speed >= 0 ? alpha >= fade.target : alpha <= fade.target;
    if (reached) alpha = fade.target;
    return reached;
  });
}
