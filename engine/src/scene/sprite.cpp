/*
 * Draws one textured quad for an image that may be a part of a larger texture, stored rotated, or
 * trimmed. The image-changing paths meet in setImage, which stores the placement, works out where
 * the quad lies inside the content and marks image and colour dirty. draw then refreshes just the
 * stale parts of quad_: colour on its own flag, texture coordinates on the image flag, corners on
 * the image flag or a moved transform. region_ is the image's place in the texture and rect_ the
 * part of it that is shown, both in pixels.
 */
#include "eng/scene/sprite.h"

#include <typeinfo>

#include "eng/base/log.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/sprite_frame_cache.h"
#include "scene/quad_geometry.h"

namespace eng {
namespace {

// Pixels to points: at a content scale factor of 2, 100 pixels are 50 points.
Size pointsOf(const Size& pixels) { return pixels * (1.0f / Texture2D::getContentScaleFactor()); }

}  // namespace

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  return frame == nullptr ? nullptr : createWithSpriteFrame(frame);
}

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool Sprite::init() {
  program_ = texturedProgram(false);
  return true;
}

bool Sprite::init(const std::string& file) {
  const TextureRegion region = TextureCache::getInstance().getRegionForFile(file);
  if (!region.isValid() || !init()) return false;
  setTextureRegion(region);
  return true;
}

// The base init shows the whole region first; setTextureRect then needs that region, since rect is
// measured inside it and not inside the texture.
bool Sprite::init(const std::string& file, const Rect& rect) {
  if (!init(file)) return false;
  setTextureRect(rect);
  return true;
}

bool Sprite::init(Texture2D* texture) {
  if (texture == nullptr) return false;
  return init(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()));
}

bool Sprite::init(Texture2D* texture, const Rect& rect) {
  if (texture == nullptr || !init()) return false;
  setImage(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()), rect, false, Vec2::ZERO,
           pointsOf(rect.size));
  return true;
}

bool Sprite::init(SpriteFrame* frame) {
  if (frame == nullptr || !init()) return false;
  setSpriteFrame(frame);
  return true;
}

// --- image -----------------------------------------------------------------------

void Sprite::setImage(Texture2D* texture, const Rect& region, const Rect& rect, bool rotated,
                      const Vec2& frameOffset, const Size& originalSize) {
  texture_ = texture;
  region_ = region;
  rect_ = rect;
  rotated_ = rotated;
  frameOffset_ = frameOffset;
  originalSize_ = originalSize;
  // A blend chosen through setBlendFunc survives texture changes. Without a texture the
  // premultiplied default applies.
  if (!blendSet_) blend_ = defaultBlendFor(texture == nullptr || texture->hasPremultipliedAlpha());
  const Size shown = pointsOf(rect.size);
  // The shown part is centred in the original size and then moved by the frame offset. With an
  // original width of 100, a shown width of 60 and an offset of 5, x is (100 - 60) / 2 + 5 = 25.
  quadRect_ =
      Rect((originalSize.width - shown.width) / 2 + frameOffset.x,
           (originalSize.height - shown.height) / 2 + frameOffset.y, shown.width, shown.height);
  setContentSize(originalSize);
  invalidateDrawBounds();
  markImageDirty();
  markColorDirty();  // the blend (premultiplied or not) may have changed with the texture
}

void Sprite::setTexture(Texture2D* texture) {
  const Size pixels = texture == nullptr ? Size::ZERO : texture->getContentSizeInPixels();
  setImage(texture, Rect(Vec2::ZERO, pixels), Rect(Vec2::ZERO, pixels), false, Vec2::ZERO,
           pointsOf(pixels));
}

void Sprite::setTexture(const std::string& file) {
  const TextureRegion region = TextureCache::getInstance().getRegionForFile(file);
  if (!region.isValid()) return;  // logged by the cache
  setTextureRegion(region);
}

void Sprite::setTextureRegion(const TextureRegion& region) {
  setImage(region.texture.get(), region.rect, Rect(Vec2::ZERO, region.rect.size), region.rotated,
           Vec2::ZERO, pointsOf(region.rect.size));
}

// Keeps the region and its rotation but drops the frame offset and original size, so the content
// size becomes that of the new part.
void Sprite::setTextureRect(const Rect& rect) {
  setImage(texture_.get(), region_, rect, rotated_, Vec2::ZERO, pointsOf(rect.size));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    log("Sprite", "%s: %s", "setSpriteFrame", "null frame");
    return;
  }
  const Rect& r = frame->getRectInPixels();
  // The frame's rectangle becomes the region, so a later setTextureRect counts from the frame's
  // own corner. Offset and original size are passed on unconverted, as the frame holds them in
  // points.
  setImage(frame->getTexture(), r, Rect(Vec2::ZERO, r.size), frame->isRotated(), frame->getOffset(),
           frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
  if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
    setSpriteFrame(frame);
  }
}

// Builds a new frame on each call from the current state, so compare its contents and not its
// pointer with the frame that was set.
SpriteFrame* Sprite::getSpriteFrame() const {
  if (texture_ == nullptr) return nullptr;
  return SpriteFrame::createWithTexture(texture_.get(), shownPartInTexture(), rotated_,
                                        frameOffset_, originalSize_);
}

Rect Sprite::shownPartInTexture() const {
  if (!rotated_) return {region_.origin + rect_.origin, rect_.size};
  // Stored turned clockwise: the part's top row is a column counted from the block's right,
  // its left column a row counted from the block's top.
  return {region_.getMinX() + region_.size.height - rect_.getMaxY(),
          region_.getMinY() + rect_.getMinX(), rect_.size.width, rect_.size.height};
}

// --- look ------------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
  if (flipX_ == flipped) return;
  flipX_ = flipped;
  markImageDirty();
}

void Sprite::setFlippedY(bool flipped) {
  if (flipY_ == flipped) return;
  flipY_ = flipped;
  markImageDirty();
}

void Sprite::setBlendFunc(BlendFunc blend) {
  // Set before the early return, so that choosing the blend already in use also pins it against
  // later texture changes.
  blendSet_ = true;
  if (blend_ == blend) return;
  blend_ = blend;
  markColorDirty();  // the vertex colour follows the blend's premultiplication
}

void Sprite::setGrey(bool grey) {
  grey_ = grey;
  program_ = texturedProgram(grey);
  markDrawChanged();
}

// --- drawing ---------------------------------------------------------------------

void Sprite::updateTexCoords() {
  // Noted so that draw can tell when the texture has changed size, which makes the normalised
  // coordinates stale.
  texCoordsWidth_ = texture_->getPixelsWide();
  texCoordsHeight_ = texture_->getPixelsHigh();
  QuadTexCoords coords =
      texCoordsFor({texture_->getContentSizeInPixels(), region_, rotated_}, rect_);
  // Flips swap texture corners and leave the quad's position alone, so a trimmed image keeps its
  // offset when mirrored.
  flipTexCoords(coords, flipX_, flipY_);
  setQuadTexCoords(quad_, coords);
}

void Sprite::updateColor() {
  setQuadColor(quad_, vertexColor(getDisplayedColor(), getDisplayedOpacity(), blend_));
  colorDirty_ = false;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  if (renderer == nullptr || texture_ == nullptr) return;
  if (colorDirty_) updateColor();
  // The page grew: coordinates are taken again (a parent's kept quad sees the growth itself).
  if (texture_->getPixelsWide() != texCoordsWidth_ ||
      texture_->getPixelsHigh() != texCoordsHeight_) {
    imageDirty_ = true;
  }
  if (imageDirty_ || (flags & kFlagTransformDirty) != 0) {
    if (imageDirty_) updateTexCoords();
    // Runs for a dirty image too, since setImage may have moved quadRect_ while the transform
    // stayed the same.
    placeQuadCorners(quad_, transform, quadRect_);
    imageDirty_ = false;
  }
  command_.init(getGlobalZOrder(), texture_.get(), program_, blend_, {&quad_, 1});
  // The quad lies within the own bounds the visit has judged already.
  if ((flags & kFlagInView) != 0) {
    renderer->addCommandInView(&command_);
  } else {
    renderer->addCommand(&command_);
  }
}

Node::KeepableQuads Sprite::getKeepableQuads() const {
  // The exact type is compared, so a subclass, which may draw differently, reports no keepable
  // quad.
  return typeid(*this) == typeid(Sprite) ? ownQuad() : KeepableQuads{};
}

DrawBounds Sprite::getOwnDrawBounds() const {
  if (texture_ == nullptr) return DrawBounds::nothing();
  DrawBounds bounds = contentDrawBounds();
  // A frame offset can push the quad past the content rectangle, so both are joined. An original
  // width of 100 with 60 shown and an offset of 30 puts the quad at 50 to 110.
  bounds.add(DrawBounds::within(quadRect_));
  return bounds;
}

}  // namespace eng
