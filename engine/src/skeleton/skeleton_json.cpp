/*
 * Builds skeleton data from JSON text and a texture atlas. The public calls check the input and
 * parse it, then a short-lived reader fills the data section by section, each section resolving
 * names against those read before it. Errors inside the reader travel as exceptions and are turned
 * into a stored message, a log line and a null result at the boundary, so a half-filled skeleton
 * is not returned.
 */
#include "eng/skeleton/skeleton_json.h"

#include <cstdlib>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "skeleton/animation_json.h"
#include "skeleton/json_values.h"

namespace eng {

using nlohmann::json;
using skeleton_json::AnimationJsonOptions;
using skeleton_json::readColor;
using skeleton_json::readFloat;
using skeleton_json::readInt;
using skeleton_json::readString;
using skeleton_json::SkeletonFileError;

// Takes six or eight hex digits, two for each channel. "ff8000" gives red 1, green 128/255, blue 0
// and alpha 1.
Color4F skeleton_json::parseHexColor(const std::string& hex) {
  if (hex.size() != 6 && hex.size() != 8) throw SkeletonFileError("bad colour " + hex);
  const auto channel = [&](std::size_t i) {
    // Reached only for the alpha of a six-digit colour, which is then opaque.
    if (i >= hex.size()) return 1.0f;
    const std::string digits = hex.substr(i, 2);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 16);
    // strtol stops at the first character it cannot use, so a pair like "1g" ends early and is
    // refused.
    if (end != digits.c_str() + 2) throw SkeletonFileError("bad colour " + hex);
    return static_cast<float>(value) / 255.0f;
  };
  return {channel(0), channel(2), channel(4), channel(6)};
}

// Fills one SkeletonData from a parsed document; throws on malformed data.
class SkeletonJsonReader {
 public:
  SkeletonJsonReader(SkeletonData& data, TextureAtlas& atlas, float scale)
      : data_(data), atlas_(atlas), scale_(scale) {}

  // The order matters: slots look up bones and skins look up slots, so each list must be complete
  // before the next is read. Animations come last, since readAnimation is handed the filled data
  // and the options need the version from the info block.
  void read(const json& root) {
    if (!root.is_object()) throw SkeletonFileError("not a skeleton object");
    data_.atlas_ = &atlas_;
    if (const auto info = root.find("skeleton"); info != root.end()) readInfo(*info);
    forEach(root, "bones", [this](const json& bone) { readBone(bone); });
    forEach(root, "slots", [this](const json& slot) { readSlot(slot); });
    if (const auto skins = root.find("skins"); skins != root.end()) readSkins(*skins);
    if (const auto events = root.find("events"); events != root.end()) readEvents(*events);
    if (const auto animations = root.find("animations"); animations != root.end()) {
      // atoi reads only the leading number, so the major version decides the format. Text that
      // does not start with a number counts as 0 and selects the older one.
      const AnimationJsonOptions options{scale_, std::atoi(data_.info_.version.c_str()) >= 4};
      for (const auto& [name, animation] : animations->items()) {
        data_.animations_.push_back(skeleton_json::readAnimation(name, animation, data_, options));
      }
    }
  }

 private:
  // A missing key is an empty list, but a key that holds something other than a list is an error.
  template <class Read>
  static void forEach(const json& root, const char* key, Read read) {
    const auto found = root.find(key);
    if (found == root.end()) return;
    if (!found->is_array()) throw SkeletonFileError(std::string(key) + " is not a list");
    for (const json& item : *found) read(item);
  }

  void readInfo(const json& info) {
    SkeletonData::Info& out = data_.info_;
    out.hash = readString(info, "hash");
    out.version = readString(info, "version");
    out.x = readFloat(info, "x", 0) * scale_;
    out.y = readFloat(info, "y", 0) * scale_;
    out.width = readFloat(info, "width", 0) * scale_;
    out.height = readFloat(info, "height", 0) * scale_;
    out.images = readString(info, "images");
  }

  void readBone(const json& bone) {
    BoneData out;
    out.name = bone.at("name").get<std::string>();
    // The index is the bone's position in the list, so it must be taken before the bone is
    // appended.
    out.index = static_cast<int>(data_.bones_.size());
    const std::string parent = readString(bone, "parent");
    if (!parent.empty()) {
      // Only bones already read can be found, which forces parents to come before children.
      // Skeleton depends on that order when it links bones and updates their transforms.
      out.parent = data_.findBoneIndex(parent);
      if (out.parent < 0) throw SkeletonFileError("bone " + out.name + " before its parent");
    }
    // Lengths and positions take the loader's scale. Angles, shear and scale factors do not depend
    // on units and are kept as written.
    out.length = readFloat(bone, "length", 0) * scale_;
    out.x = readFloat(bone, "x", 0) * scale_;
    out.y = readFloat(bone, "y", 0) * scale_;
    out.rotation = readFloat(bone, "rotation", 0);
    out.scaleX = readFloat(bone, "scaleX", 1);
    out.scaleY = readFloat(bone, "scaleY", 1);
    out.shearX = readFloat(bone, "shearX", 0);
    out.shearY = readFloat(bone, "shearY", 0);
    out.transformMode = transformMode(readString(bone, "transform", "normal"));
    data_.bones_.push_back(std::move(out));
  }

  // An unknown name falls back to Normal instead of failing the load.
  static BoneTransformMode transformMode(const std::string& name) {
    if (name == "onlyTranslation") return BoneTransformMode::OnlyTranslation;
    if (name == "noRotationOrReflection") return BoneTransformMode::NoRotationOrReflection;
    if (name == "noScale") return BoneTransformMode::NoScale;
    if (name == "noScaleOrReflection") return BoneTransformMode::NoScaleOrReflection;
    return BoneTransformMode::Normal;
  }

  void readSlot(const json& slot) {
    SlotData out;
    out.name = slot.at("name").get<std::string>();
    out.index = static_cast<int>(data_.slots_.size());
    const std::string bone = slot.at("bone").get<std::string>();
    out.bone = data_.findBoneIndex(bone);
    if (out.bone < 0) throw SkeletonFileError("slot " + out.name + " on unknown bone " + bone);
    out.color = readColor(slot, "color");
    out.attachmentName = readString(slot, "attachment");
    // The blend mode can come from a name or from a boolean flag, and both are passed on.
    out.blendMode = blendMode(readString(slot, "blend"), slot.value("additive", false));
    data_.slots_.push_back(std::move(out));
  }

  static SlotBlendMode blendMode(const std::string& name, bool additive) {
    // The flag wins over the name: "multiply" together with additive set to true gives Additive.
    if (name == "additive" || additive) return SlotBlendMode::Additive;
    if (name == "multiply") return SlotBlendMode::Multiply;
    if (name == "screen") return SlotBlendMode::Screen;
    return SlotBlendMode::Normal;
  }

  // Older files: {"skinName": {slots}}; newer ones: [{"name": ..., "attachments": {slots}}].
  void readSkins(const json& skins) {
    if (skins.is_array()) {
      for (const json& skin : skins) {
        const auto attachments = skin.find("attachments");
        // A skin entry without attachments still becomes a skin, only an empty one.
        readSkin(skin.at("name").get<std::string>(),
                 attachments != skin.end() ? *attachments : json::object());
      }
    } else {
      for (const auto& [name, slots] : skins.items()) readSkin(name, slots);
    }
  }

  void readSkin(const std::string& name, const json& slots) {
    auto skin = std::make_unique<Skin>(name);
    for (const auto& [slotName, attachments] : slots.items()) {
      const int slot = data_.findSlotIndex(slotName);
      if (slot < 0) throw SkeletonFileError("skin " + name + " names unknown slot " + slotName);
      for (const auto& [attachmentName, attachment] : attachments.items()) {
        // Other attachment types are skipped before the atlas is consulted, so they do not need a
        // matching region for the load to succeed.
        if (readString(attachment, "type", "region") != "region") continue;
        skin->addAttachment(slot, attachmentName, readRegion(attachmentName, attachment));
      }
    }
    // The skin lives on the heap, so this plain pointer stays valid when ownership moves into the
    // list on the next line.
    if (name == "default") data_.defaultSkin_ = skin.get();
    data_.skins_.push_back(std::move(skin));
  }

  std::unique_ptr<RegionAttachment> readRegion(const std::string& name, const json& attachment) {
    // Older files name the image with "name", newer ones with "path".
    const std::string path = readString(attachment, "path", readString(attachment, "name", name));
    const TextureAtlasRegion* region = atlas_.findRegion(path);
    // A missing image fails the whole load, not just this attachment.
    if (region == nullptr) throw SkeletonFileError("no atlas region " + path);
    auto out = std::make_unique<RegionAttachment>(name, path);
    out->setRegion(*region, atlas_);
    RegionPlacement placement;
    placement.x = readFloat(attachment, "x", 0) * scale_;
    placement.y = readFloat(attachment, "y", 0) * scale_;
    placement.rotation = readFloat(attachment, "rotation", 0);
    placement.scaleX = readFloat(attachment, "scaleX", 1);
    placement.scaleY = readFloat(attachment, "scaleY", 1);
    // Without a width in the file the region's untrimmed size is used, and either value is scaled:
    // an original width of 64 at scale 0.5 gives 32. The untrimmed size is right here because
    // updateOffsets takes the trimming off itself.
    placement.width =
        readFloat(attachment, "width", static_cast<float>(region->originalWidth)) * scale_;
    placement.height =
        readFloat(attachment, "height", static_cast<float>(region->originalHeight)) * scale_;
    out->setPlacement(placement);
    out->setColor(readColor(attachment, "color"));
    return out;
  }

  void readEvents(const json& events) {
    for (const auto& [name, event] : events.items()) {
      data_.events_.push_back({name, readInt(event, "int", 0), readFloat(event, "float", 0),
                               readString(event, "string")});
    }
  }

  SkeletonData& data_;
  TextureAtlas& atlas_;
  float scale_;
};

SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) {
  const FileUtils& files = FileUtils::getInstance();
  if (!files.isFileExist(path)) return fail(path, "no such file");
  return readSkeletonData(files.getStringFromFile(path), path);
}

SkeletonData* SkeletonJson::readSkeletonData(std::string_view text, const std::string& name) {
  if (atlas_ == nullptr) return fail(name, "no atlas");
  // With exceptions turned off, bad text comes back as a discarded value, which the next line
  // checks.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail(name, "not JSON");
  RefPtr<SkeletonData> data = createAutoreleased<SkeletonData>();
  try {
    // nlohmann's exceptions derive from std::exception, so a missing "name" or a value of the
    // wrong type ends in the handler below and becomes the error text.
    SkeletonJsonReader(*data, *atlas_, scale_).read(root);
  } catch (const std::exception& error) {
    return fail(name, error.what());
  }
  // Clearing the message here keeps it tied to the latest call, so an earlier failure does not
  // linger after a success.
  error_.clear();
  // The local RefPtr lets go on return, so the caller gets a raw pointer without a reference of
  // its own.
  return data.get();
}

// Returns null so that callers can record the error and leave in one statement.
SkeletonData* SkeletonJson::fail(const std::string& name, std::string message) {
  error_ = std::move(message);
  log("skeleton", "%s: %s", ("SkeletonJson " + name).c_str(), error_.c_str());
  return nullptr;
}

}  // namespace eng
