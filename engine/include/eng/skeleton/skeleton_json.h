#pragma once
// SkeletonJson: reads skeleton data from the skeleton JSON format (the older and the newer
// layout of skins, timelines and curves), with region attachments from an atlas. Skipped:
// other attachment kinds (meshes, bounding boxes, paths, ...), constraints, draw-order and
// deform timelines, the newer single-axis bone timelines (translatex, scaley, ...), two-colour
// tinting and the older inheritRotation / inheritScale flags. Reads page textures through the
// atlas, so it runs on the main thread.

#include <string>
#include <string_view>

#include "eng/base/ref_ptr.h"
#include "eng/skeleton/skeleton_data.h"
#include "eng/skeleton/texture_atlas.h"

namespace eng {

class SkeletonJson {
 public:
  // atlas is retained; every region attachment must name a region of it.
  explicit SkeletonJson(TextureAtlas* atlas) : atlas_(atlas) {}

  // Multiplies every length and position (not the atlas) while reading.
  void setScale(float scale) { scale_ = scale; }

  // Auto-released data, or null with one log line when the file is missing or malformed.
  [[nodiscard]] SkeletonData* readSkeletonDataFile(const std::string& path);
  // name says where the text came from in the log line.
  [[nodiscard]] SkeletonData* readSkeletonData(std::string_view json, const std::string& name);
  // Why the last read failed.
  [[nodiscard]] const std::string& getError() const { return error_; }

 private:
  SkeletonData* fail(const std::string& name, std::string message);

  RefPtr<TextureAtlas> atlas_;
  float scale_ = 1;
  std::string error_;
};

}  // namespace eng
