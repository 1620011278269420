#pragma once
// RegionAttachment: a textured rectangle that a slot shows on its bone: an atlas region
// placed at x, y (its centre, in bone space), turned by rotation and scaled.

#include <array>
#include <cstdint>
#include <string>

#include "eng/base/color.h"
#include "eng/base/ref_ptr.h"
#include "eng/base/vec2.h"
#include "eng/render/texture2d.h"
#include "eng/skeleton/bone.h"

namespace eng {

struct TextureAtlasRegion;
class TextureAtlas;

// Where the rectangle sits on its bone.
struct RegionPlacement {
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
};

class RegionAttachment {
 public:
  // Corner order of vertices and texture coordinates, as Quad has them.
  enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

  RegionAttachment(std::string name, std::string path);

  [[nodiscard]] const std::string& getName() const { return name_; }
  // The atlas region name it shows (the name unless the file gives a path).
  [[nodiscard]] const std::string& getPath() const { return path_; }

  [[nodiscard]] const RegionPlacement& getPlacement() const { return placement_; }
  void setPlacement(const RegionPlacement& placement);
  [[nodiscard]] const Color4F& getColor() const { return color_; }
  void setColor(const Color4F& color) { color_ = color; }

  // Shows region of atlas (the texture is kept alive by the attachment).
  void setRegion(const TextureAtlasRegion& region, const TextureAtlas& atlas);
  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
  [[nodiscard]] bool hasPremultipliedAlpha() const { return premultiplied_; }
  [[nodiscard]] const std::array<Vec2, 4>& getTexCoords() const { return texCoords_; }
  // The same texture coordinates as a vertex stores them, worked out once per region.
  struct VertexTexCoord {
    std::uint16_t u, v;
  };
  [[nodiscard]] const std::array<VertexTexCoord, 4>& getVertexTexCoords() const {
    return vertexTexCoords_;
  }

  // The four corners in skeleton space on the bone's world transform. Inline: drawing asks
  // it of every shown slot every frame.
  void computeWorldVertices(const Bone& bone, std::array<Vec2, 4>& out) const {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = bone.localToWorld(offsets_[i]);
  }

 private:
  void updateOffsets();
  void updateVertexTexCoords();

  std::string name_;
  std::string path_;
  RegionPlacement placement_;
  Color4F color_;
  RefPtr<Texture2D> texture_;
  bool premultiplied_ = true;
  // The shown part of the original image (trim margins removed), in original pixels.
  float trimLeft_ = 0, trimBottom_ = 0, trimWidth_ = 0, trimHeight_ = 0;
  float originalWidth_ = 0, originalHeight_ = 0;
  std::array<Vec2, 4> offsets_{};  // corners in bone space
  std::array<Vec2, 4> texCoords_{Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 0}};
  std::array<VertexTexCoord, 4> vertexTexCoords_{VertexTexCoord{0, 65535},
                                                 VertexTexCoord{65535, 65535}, VertexTexCoord{0, 0},
                                                 VertexTexCoord{65535, 0}};
};

}  // namespace eng
