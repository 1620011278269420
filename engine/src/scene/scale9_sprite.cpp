/*
 * Draws a sprite frame as a 3 x 3 grid of quads, whose corner slices keep their size while the
 * edges and the centre stretch to the content size. Setters that affect geometry or colour raise
 * quadsDirty_, and draw rebuilds all nine quads when that flag, the transform, the displayed
 * colour or the texture's size calls for it. The vertices are already transformed when they reach
 * the render command.
 */
#include "eng/scene/scale9_sprite.h"

#include "eng/render/renderer.h"
#include "eng/scene/sprite_frame_cache.h"
#include "scene/quad_geometry.h"

namespace eng {
namespace {

// Cut positions along one axis: the caps a and b of a length `length` image stretched
// to `size`, as the four edges of the three slices (image and node).
struct Cuts {
  std::array<float, 4> image;
  std::array<float, 4> node;
};

// A length of 30 with caps of 10 stretched to 100 gives image cuts 0, 10, 20, 30 and node cuts 0,
// 10, 90, 100. At size 10 the caps no longer fit, so shrink is 10 / 20 = 0.5 and the node cuts are
// 0, 5, 5, 10: the caps meet and the centre has no width.
Cuts cutAxis(float length, float capA, float capB, float size) {
  const float caps = capA + capB;
  const float shrink = caps > size && caps > 0 ? size / caps : 1.0f;
  return {{0, capA, length - capB, length}, {0, capA * shrink, size - capB * shrink, size}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  SpriteFrame* frame = SpriteFrame::create(file);
  return frame == nullptr ? nullptr : createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  return frame == nullptr ? nullptr : createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
  if (frame == nullptr) return false;
  program_ = texturedProgram(false);
  capInsets_ = capInsets;
  setSpriteFrame(frame);
  return true;
}

// Null keeps the present frame. A new frame resets both the blend and the content size, so a
// stretched size or a blend of the caller's own has to be set after it. The quads become dirty
// through setContentSize.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return;
  frame_ = frame;
  blend_ = defaultBlendFor(frame->getTexture()->hasPremultipliedAlpha());
  setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
  return frame_ == nullptr ? Size::ZERO : frame_->getRectSize();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  capInsets_ = capInsets;
  quadsDirty_ = true;
}

void Scale9Sprite::setContentSize(const Size& size) {
  Node::setContentSize(size);
  quadsDirty_ = true;
}

void Scale9Sprite::setBlendFunc(BlendFunc blend) {
  blend_ = blend;
  quadsDirty_ = true;
}

// No rebuild is needed, because draw hands the program to the command each time and the vertices
// do not depend on it.
void Scale9Sprite::setGrey(bool grey) {
  grey_ = grey;
  program_ = texturedProgram(grey);
}

void Scale9Sprite::rebuildQuads(const Mat4& transform, Color4B color) {
  const Size image = getOriginalSize();
  Rect centre = capInsets_;
  // Insets without an area fall back to thirds: a 90 x 60 image gets side caps of 30 and top and
  // bottom caps of 20.
  if (centre.size.width <= 0 || centre.size.height <= 0) {
    centre = Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
  }
  const Size& size = getContentSize();
  const Cuts xs =
      cutAxis(image.width, centre.getMinX(), image.width - centre.getMaxX(), size.width);
  // Up from the bottom: the bottom cap is the image below the centre.
  const Cuts ys =
      cutAxis(image.height, image.height - centre.getMaxY(), centre.getMinY(), size.height);
  // The cuts are in points but the placement is in texture pixels, so image slices are multiplied
  // by the scale factor while node slices are not.
  const float scale = Texture2D::getContentScaleFactor();
  // Remembered for draw: the coordinates are normalised by this size, so they go stale when the
  // texture's size changes.
  texturePixels_ = frame_->getTexture()->getContentSizeInPixels();
  const ImagePlacement placement{texturePixels_, frame_->getRectInPixels(), frame_->isRotated()};
  std::size_t q = 0;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      const Rect local(xs.node[col], ys.node[row], xs.node[col + 1] - xs.node[col],
                       ys.node[row + 1] - ys.node[row]);
      // The same slice in image pixels, y down from the image's top.
      const Rect part(xs.image[col] * scale, (image.height - ys.image[row + 1]) * scale,
                      (xs.image[col + 1] - xs.image[col]) * scale,
                      (ys.image[row + 1] - ys.image[row]) * scale);
      quads_[q++] = transformedQuad(transform, local, texCoordsFor(placement, part), color);
    }
  }
  lastColor_ = color;
  quadsDirty_ = false;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  if (renderer == nullptr || frame_ == nullptr) return;
  const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), blend_);
  // Colour is compared by value because the displayed colour and opacity can change without
  // passing through a setter here that marks the quads.
  if (quadsDirty_ || (flags & kFlagTransformDirty) != 0 || color != lastColor_ ||
      frame_->getTexture()->getContentSizeInPixels() != texturePixels_) {
    rebuildQuads(transform, color);
  }
  command_.init(getGlobalZOrder(), frame_->getTexture(), program_, blend_, quads_);
  renderer->addCommand(&command_);
}

}  // namespace eng
