/*
 * Turns a packed atlas region and a placement into the four corner offsets and texture coordinates
 * of one quad. setRegion and setPlacement each store their input and then rebuild the offsets from
 * both, so they can be called in either order and repeated. Texture coordinates depend on the
 * region alone.
 */
#include "eng/skeleton/region_attachment.h"

#include <cmath>

#include "eng/render/quad.h"
#include "eng/skeleton/texture_atlas.h"

namespace eng {

// An empty path falls back to the name. The fallback reads name_ because the parameter has already
// been moved from, so name_ must be declared before path_.
RegionAttachment::RegionAttachment(std::string name, std::string path)
    : name_(std::move(name)), path_(path.empty() ? name_ : std::move(path)) {}

void RegionAttachment::setPlacement(const RegionPlacement& placement) {
  placement_ = placement;
  updateOffsets();
}

void RegionAttachment::setRegion(const TextureAtlasRegion& region, const TextureAtlas& atlas) {
  const TextureAtlasPage& page = atlas.getPage(region);
  texture_ = page.texture;
  premultiplied_ = page.premultipliedAlpha || (texture_ && texture_->hasPremultipliedAlpha());
  trimLeft_ = static_cast<float>(region.offsetX);
  trimBottom_ = static_cast<float>(region.offsetY);
  trimWidth_ = static_cast<float>(region.width);
  trimHeight_ = static_cast<float>(region.height);
  originalWidth_ = static_cast<float>(region.originalWidth);
  originalHeight_ = static_cast<float>(region.originalHeight);
  if (region.rotated) {
    // Turned counter-clockwise in the page: the image's top edge runs up its left side.
    texCoords_[kTopLeft] = {region.u, region.v2};
    texCoords_[kTopRight] = {region.u, region.v};
    texCoords_[kBottomRight] = {region.u2, region.v};
    texCoords_[kBottomLeft] = {region.u2, region.v2};
  } else {
    texCoords_[kTopLeft] = {region.u, region.v};
    texCoords_[kTopRight] = {region.u2, region.v};
    texCoords_[kBottomRight] = {region.u2, region.v2};
    texCoords_[kBottomLeft] = {region.u, region.v2};
  }
  updateVertexTexCoords();
  updateOffsets();
}

void RegionAttachment::updateVertexTexCoords() {
  for (std::size_t i = 0; i < texCoords_.size(); ++i) {
    vertexTexCoords_[i] = {toTexCoord(texCoords_[i].x), toTexCoord(texCoords_[i].y)};
  }
}

void RegionAttachment::updateOffsets() {
  const RegionPlacement& p = placement_;
  // The original image spans width x height around the centre; the packed part is a share.
  const float pixelX = originalWidth_ > 0 ? p.width / originalWidth_ * p.scaleX : 0;
  const float pixelY = originalHeight_ > 0 ? p.height / originalHeight_ * p.scaleY : 0;
  // With width 100, original width 50 and scaleX 1, pixelX is 2. A left trim of 5 and a packed
  // width of 40 then give left = -50 + 10 = -40 and right = -40 + 80 = 40.
  const float left = -p.width * 0.5f * p.scaleX + trimLeft_ * pixelX;
  const float bottom = -p.height * 0.5f * p.scaleY + trimBottom_ * pixelY;
  const float right = left + trimWidth_ * pixelX;
  const float top = bottom + trimHeight_ * pixelY;
  const float radians = degreesToRadians(p.rotation);
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  // The edges are already scaled, so each corner is scaled, then rotated, then moved by the
  // placement's x and y.
  const auto place = [&](float x, float y) {
    return Vec2{p.x + x * cosine - y * sine, p.y + x * sine + y * cosine};
  };
  offsets_[kBottomLeft] = place(left, bottom);
  offsets_[kBottomRight] = place(right, bottom);
  offsets_[kTopLeft] = place(left, top);
  offsets_[kTopRight] = place(right, top);
}

}  // namespace eng
