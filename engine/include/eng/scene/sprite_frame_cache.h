#pragma once
// SpriteFrameCache: sprite frames by name, loaded from sprite-sheet property lists.
//
// A sheet is a dict with "frames" (name -> frame dict) and "metadata" ("format",
// "textureFileName"). Frame keys by format: 0/1/2 "frame", "offset", "rotated" (2),
// "sourceSize", "sourceColorRect"; 3 "textureRect", "textureRotated", "spriteOffset",
// "spriteSourceSize", "spriteSize". Rectangles and points are texts in brace form
// ("{{x,y},{w,h}}", "{x,y}").

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "eng/base/ref_ptr.h"
#include "eng/base/value.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Loads the frames of a sheet; the texture is the metadata's textureFileName beside the
  // list, or the list's name with ".png". A missing or malformed sheet logs one line.
  void addSpriteFramesWithFile(const std::string& plist);
  // The same with the texture named by the caller.
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  // Stores (retains) a frame under name, replacing what was there.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The frame, or null (with a log line) when no sheet defined it.
  [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void removeSpriteFrameByName(const std::string& name);
  // Drops the frames that only the cache holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrames();

 private:
  void addFrames(const ValueMap& sheet, const std::string& plist, const std::string& textureFile);

  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_map<std::string, std::unordered_set<std::string>> framesOfFile_;
};

}  // namespace eng
