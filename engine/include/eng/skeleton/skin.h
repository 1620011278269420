#pragma once
// Skin: a named set of attachments, each under a slot and an attachment name. The skeleton
// looks an attachment up in its current skin first, then in the default skin.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/skeleton/region_attachment.h"

namespace eng {

class Skin {
 public:
  using SlotAttachments = std::map<std::string, std::unique_ptr<RegionAttachment>, std::less<>>;

  explicit Skin(std::string name) : name_(std::move(name)) {}

  [[nodiscard]] const std::string& getName() const { return name_; }
  // Takes the attachment, replacing one of the same slot and name.
  void addAttachment(int slotIndex, const std::string& name,
                     std::unique_ptr<RegionAttachment> attachment);
  // Null when the skin has none under that slot and name.
  [[nodiscard]] RegionAttachment* getAttachment(int slotIndex, std::string_view name) const;
  // Every attachment of one slot, by name (empty for a slot the skin does not know).
  [[nodiscard]] const SlotAttachments& getAttachments(int slotIndex) const;

 private:
  std::string name_;
  std::vector<SlotAttachments> slots_;  // indexed by slot
};

}  // namespace eng
