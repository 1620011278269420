/*
 * Keeps attachments by slot index and name, growing the slot list on demand, and answers a failed
 * lookup with null or an empty map.
 */
#include "eng/skeleton/skin.h"

namespace eng {

void Skin::addAttachment(int slotIndex, const std::string& name,
                         std::unique_ptr<RegionAttachment> attachment) {
  if (slotIndex < 0) return;
  const auto slot = static_cast<std::size_t>(slotIndex);
  if (slots_.size() <= slot) slots_.resize(slot + 1);
  slots_[slot][name] = std::move(attachment);
}

RegionAttachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
  const SlotAttachments& attachments = getAttachments(slotIndex);
  const auto found = attachments.find(name);
  return found != attachments.end() ? found->second.get() : nullptr;
}

// An unknown slot yields one shared static empty map, so the returned reference stays valid and
// callers can search it unchecked.
const Skin::SlotAttachments& Skin::getAttachments(int slotIndex) const {
  static const SlotAttachments kNone;
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots_.size()) return kNone;
  return slots_[static_cast<std::size_t>(slotIndex)];
}

}  // namespace eng
