/*
 * Converts a region's pixel rectangle to texture coordinates and to a size freed of the content
 * scale factor, and makes regions that span a whole texture.
 */
#include "eng/render/texture_region.h"

namespace eng {

Rect TextureRegion::getUvRect() const {
  if (!texture) return Rect::ZERO;
  // A left edge at pixel 32 of a 128-pixel-wide texture becomes 0.25.
  const Size pixels = texture->getContentSizeInPixels();
  return {rect.getMinX() / pixels.width, rect.getMinY() / pixels.height,
          rect.size.width / pixels.width, rect.size.height / pixels.height};
}

Size TextureRegion::getContentSize() const {
  return rect.size * (1.0f / Texture2D::getContentScaleFactor());
}

TextureRegion TextureRegion::whole(Texture2D* texture) {
  if (texture == nullptr) return {};
  return {texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()), false};
}

}  // namespace eng
