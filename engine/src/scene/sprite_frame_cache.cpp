/*
 * Keeps sprite frames by name and loads them from plist sheets. A sheet is read into a value map,
 * its texture is resolved to a region, and each frame dict becomes a SpriteFrame in frames_.
 * framesOfFile_ records which names came from which plist, so that a sheet can be queried or
 * removed as a whole. Sheet numbers are in pixels; offsets and original sizes are converted to
 * points on the way in, rectangles are not.
 */
#include "eng/scene/sprite_frame_cache.h"

#include <filesystem>
#include <optional>

#include "eng/base/log.h"
#include "eng/io/plist.h"
#include "eng/render/texture_cache.h"
#include "io/brace_text.h"

namespace eng {
namespace {

constexpr const char* kTag = "SpriteFrameCache";

// A missing key yields one static null value, so the reference stays valid and lookups can be
// chained without a test at each step.
const Value& entry(const ValueMap& map, const std::string& key) {
  static const Value kNull;
  const auto it = map.find(key);
  return it == map.end() ? kNull : it->second;
}

// Without a texture name in the metadata, "ui/menu.plist" leads to "ui/menu.png"; with the name
// "a.png" it leads to "ui/a.png".
std::string textureBeside(const std::string& plist, const ValueMap& sheet) {
  const ValueMap& metadata = entry(sheet, "metadata").asValueMap();
  const std::string name = entry(metadata, "textureFileName").asString();
  const std::filesystem::path list(plist);
  if (name.empty()) return std::filesystem::path(list).replace_extension(".png").string();
  return (list.parent_path() / name).string();
}

// One frame dict in the sheet's format; the rect is relative to the sheet image.
struct FrameData {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
};

// The frame's rectangle, offset and size under the keys of its format; nothing when one of
// them holds a number that is not finite.
std::optional<FrameData> readFrame(const ValueMap& frame, int format) {
  // Format 3 has its own key names, and the other formats share the older ones. Of those, rotation
  // is read for format 2 alone.
  const bool three = format == 3;
  const std::optional<Rect> rect =
      parseBraceRect(entry(frame, three ? "textureRect" : "frame").asString());
  const std::optional<Vec2> offset =
      parseBracePoint(entry(frame, three ? "spriteOffset" : "offset").asString());
  const std::optional<Size> originalSize =
      parseBraceSize(entry(frame, three ? "spriteSourceSize" : "sourceSize").asString());
  if (!rect || !offset || !originalSize) return std::nullopt;
  FrameData data{*rect, false, *offset, *originalSize};
  data.rotated = three ? entry(frame, "textureRotated").asBool()
                       : format == 2 && entry(frame, "rotated").asBool();
  // A missing or empty source size falls back to the frame's rectangle, which treats the frame as
  // untrimmed.
  if (data.originalSize.width <= 0 || data.originalSize.height <= 0) {
    data.originalSize = data.rect.size;
  }
  return data;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  // A missing or malformed list has been logged by the reader.
  const ValueMap sheet = readPlistFile(plist);
  if (!sheet.empty()) addFrames(sheet, plist, textureBeside(plist, sheet));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
  const ValueMap sheet = readPlistFile(plist);
  if (!sheet.empty()) addFrames(sheet, plist, textureFile);
}

void SpriteFrameCache::addFrames(const ValueMap& sheet, const std::string& plist,
                                 const std::string& textureFile) {
  const ValueMap& frames = entry(sheet, "frames").asValueMap();
  const TextureRegion region = TextureCache::getInstance().getRegionForFile(textureFile);
  // Checked before framesOfFile_ is touched, so a sheet without frames or texture does not count
  // as loaded.
  if (frames.empty() || !region.isValid()) {
    log(kTag, "%s: %s", "addSpriteFramesWithFile",
        (plist + (frames.empty() ? " has no frames" : " has no texture")).c_str());
    return;
  }
  const int format = entry(entry(sheet, "metadata").asValueMap(), "format").asInt();
  const float scale = Texture2D::getContentScaleFactor();
  // Loading the same plist again adds to the same set. The entry exists from here on, even if each
  // frame below is skipped.
  std::unordered_set<std::string>& names = framesOfFile_[plist];
  for (const auto& [name, value] : frames) {
    std::optional<FrameData> read = readFrame(value.asValueMap(), format);
    if (!read) {
      log(kTag, "%s: %s", "addSpriteFramesWithFile",
          (plist + ": frame " + name + " has a number that is not finite").c_str());
      continue;
    }
    FrameData& data = *read;
    // The sheet may sit in a shared atlas page: its frames move with it.
    data.rect.origin += region.rect.origin;
    // The cache entry is made under the frame's name, so a frame already stored under that name is
    // replaced.
    addSpriteFrame(SpriteFrame::createWithTexture(region.texture.get(), data.rect, data.rotated,
                                                  data.offset * (1.0f / scale),
                                                  data.originalSize * (1.0f / scale)),
                   name);
    names.insert(name);
  }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame != nullptr) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto it = frames_.find(name);
  if (it == frames_.end()) {
    log(kTag, "%s: %s", "getSpriteFrameByName", ("no frame named " + name).c_str());
    return nullptr;
  }
  // The cache keeps its reference; a caller that wants the frame to outlast a removal must retain
  // it.
  return it->second.get();
}

// Tells whether the sheet has been added and not removed as a whole; removing single frames does
// not change the answer.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return framesOfFile_.contains(plist);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 means that the cache's own reference is the last one left.
  std::erase_if(frames_, [](const auto& item) { return item.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  const auto it = framesOfFile_.find(plist);
  if (it == framesOfFile_.end()) return;
  // Erases by name, whichever sheet or call last stored a frame under it.
  for (const std::string& name : it->second) frames_.erase(name);
  framesOfFile_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  framesOfFile_.clear();
}

}  // namespace eng
