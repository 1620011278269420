#pragma once
// Sprite: a node that shows one image — a file, a rectangle of a file, a sprite frame
// or a texture. Files go through the texture cache, so small images share atlas pages
// and batch; rectangles stay relative to the file either way.
//
// The content size is the image's (untrimmed) size; the anchor defaults to the centre.
// Each part of the quad is recomputed only when what it depends on changed: the corners
// with the transform or the image rectangle, the texture coordinates with the image or
// the flips, the vertex colour with the displayed colour, opacity or blend function. A
// frame submits one quad command and allocates nothing. A parent may keep that quad while
// the sprite does not change (every change marks it dirty below); only a plain sprite
// offers it, as a kind derived from it may draw more.

#include <cstdint>
#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/render/blend_func.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture2d.h"
#include "eng/render/texture_region.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

class ShaderProgram;

class Sprite : public Node {
 public:
  // An empty sprite (draws nothing until given an image).
  static Sprite* create() { return createAutoreleased<Sprite>(); }
  // Null with a log line when the file cannot be loaded.
  static Sprite* create(const std::string& file) { return createAutoreleased<Sprite>(file); }
  // rect: pixels of the file, origin top-left.
  static Sprite* create(const std::string& file, const Rect& rect) {
    return createAutoreleased<Sprite>(file, rect);
  }
  static Sprite* createWithTexture(Texture2D* texture) {
    return createAutoreleased<Sprite>(texture);
  }
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleased<Sprite>(texture, rect);
  }
  static Sprite* createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>(frame);
  }
  // A frame of the sprite frame cache; null (logged) when no sheet defined it.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  bool init() override;
  bool init(const std::string& file);
  bool init(const std::string& file, const Rect& rect);
  bool init(Texture2D* texture);
  bool init(Texture2D* texture, const Rect& rect);
  bool init(SpriteFrame* frame);

  // --- image -------------------------------------------------------------------
  // The whole texture (or file); null clears the image.
  void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  // The image of a region: a whole texture or a file packed into an atlas page. An invalid
  // region clears the image.
  void setTextureRegion(const TextureRegion& region);
  // What the sprite draws from (an atlas page when the file was packed into one).
  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
  // The part of the image to show, in the image's pixels (origin top-left).
  void setTextureRect(const Rect& rect);
  [[nodiscard]] const Rect& getTextureRect() const { return rect_; }
  void setSpriteFrame(SpriteFrame* frame);
  // The frame of the sprite frame cache by name; does nothing (logged) when unknown.
  void setSpriteFrame(const std::string& name);
  // What the sprite shows, as a new frame (auto-released): its part of the texture, the
  // rotation, the trim offset and the untrimmed size. Null without an image.
  [[nodiscard]] SpriteFrame* getSpriteFrame() const;

  // --- look --------------------------------------------------------------------
  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  [[nodiscard]] bool isFlippedX() const { return flipX_; }
  [[nodiscard]] bool isFlippedY() const { return flipY_; }
  // Premultiplied alpha by default (straight alpha for a texture loaded without it).
  void setBlendFunc(BlendFunc blend);
  [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }
  // Greyed: drawn with the greyscale program (the UI greys disabled nodes).
  void setGrey(bool grey);
  [[nodiscard]] bool isGrey() const { return grey_; }

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
  [[nodiscard]] DrawBounds getOwnDrawBounds() const override;
  [[nodiscard]] KeepableQuads getKeepableQuads() const override;

 protected:
  // The node has told its parent already.
  void onDisplayedColorChanged() override { colorDirty_ = true; }
  // The one quad command the last draw() queued, for a kind that draws nothing more.
  [[nodiscard]] KeepableQuads ownQuad() const {
    return texture_ == nullptr ? KeepableQuads{} : KeepableQuads{&command_, texture_.get()};
  }

 private:
  // Shows rect (image pixels) of the image at region of the texture.
  void setImage(Texture2D* texture, const Rect& region, const Rect& rect, bool rotated,
                const Vec2& frameOffset, const Size& originalSize);
  // Where the shown part is stored in the texture, as a frame's rectangle gives it.
  [[nodiscard]] Rect shownPartInTexture() const;
  // Every change of what the quad shows comes through these two.
  void markImageDirty() {
    imageDirty_ = true;
    markDrawChanged();
  }
  void markColorDirty() {
    colorDirty_ = true;
    markDrawChanged();
  }
  void updateTexCoords();
  void updateColor();

  RefPtr<Texture2D> texture_;
  Rect region_;  // the image in the texture: pixels, its unrotated size
  Rect rect_;    // shown part of the image, image pixels
  bool rotated_ = false;
  Vec2 frameOffset_;   // of a trimmed frame, points
  Size originalSize_;  // untrimmed size of the image, points
  Rect quadRect_;      // where the shown part sits in the content box (trimmed frames move it)
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_;
  bool blendSet_ = false;  // set by the caller: kept across image changes
  bool grey_ = false;
  ShaderProgram* program_ = nullptr;  // the shader cache's; not owned

  // The texture's size in pixels when the coordinates were taken (a page grows).
  int texCoordsWidth_ = 0;
  int texCoordsHeight_ = 0;

  Quad quad_;
  QuadCommand command_;
  bool imageDirty_ = true;  // texture coordinates and corners
  bool colorDirty_ = true;
};

}  // namespace eng
