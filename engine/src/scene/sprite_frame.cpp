/*
 * Describes an image inside a texture: a rectangle in texture pixels, a rotation flag, and an
 * offset and original size in points. The factories end in an init overload, and the one taking a
 * file resolves it to a texture region first.
 */
#include "eng/scene/sprite_frame.h"

#include "eng/render/texture_cache.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

// The rectangle is in pixels and stays so; the original size is derived from it in points.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  const float scale = Texture2D::getContentScaleFactor();
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size * (1.0f / scale));
}

SpriteFrame* SpriteFrame::create(const std::string& file) {
  return createAutoreleased<SpriteFrame>(file);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  if (texture == nullptr) return false;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

bool SpriteFrame::init(const std::string& file) {
  const TextureRegion region = TextureCache::getInstance().getRegionForFile(file);
  if (!region.isValid()) return false;
  return init(region.texture.get(), region.rect, region.rotated, Vec2::ZERO,
              region.getContentSize());
}

// The size of the stored part in points and before rotation, which for a trimmed frame can be
// smaller than the original size.
Size SpriteFrame::getRectSize() const {
  return rect_.size * (1.0f / Texture2D::getContentScaleFactor());
}

}  // namespace eng
