#pragma once
// Scale9Sprite: a nine-slice sprite. The image is cut by its cap insets into corners
// that keep their size, edges that stretch along one axis and a centre that stretches
// along both, so a panel or button keeps its corners at any (preferred) size. Caps wider
// than the size shrink in proportion.
//
// Cap insets are the centre part of the image as a rectangle in image points, origin at
// the top-left; Rect::ZERO picks the middle third. The nine quads are rebuilt only when
// the size, insets, image, transform or displayed colour changed.

#include <array>
#include <cstdint>
#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/render/blend_func.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

class ShaderProgram;

class Scale9Sprite : public Node {
 public:
  // Null (logged) when the file or frame cannot be loaded.
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                             const Rect& capInsets = Rect::ZERO) {
    return createAutoreleased<Scale9Sprite>(frame, capInsets);
  }
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                 const Rect& capInsets = Rect::ZERO);

  Scale9Sprite();
  using Node::init;
  bool init(SpriteFrame* frame, const Rect& capInsets);

  void setSpriteFrame(SpriteFrame* frame);
  [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  void setCapInsets(const Rect& capInsets);
  [[nodiscard]] const Rect& getCapInsets() const { return capInsets_; }
  // The size the slices fill (the content size); the image's own size until set.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  [[nodiscard]] const Size& getPreferredSize() const { return getContentSize(); }
  [[nodiscard]] Size getOriginalSize() const;
  void setContentSize(const Size& size) override;

  void setBlendFunc(BlendFunc blend);
  [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }
  // Greyed: drawn with the greyscale program.
  void setGrey(bool grey);
  [[nodiscard]] bool isGrey() const { return grey_; }

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
  [[nodiscard]] DrawBounds getOwnDrawBounds() const override { return contentDrawBounds(); }

 private:
  void rebuildQuads(const Mat4& transform, Color4B color);

  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
  BlendFunc blend_;
  bool grey_ = false;
  ShaderProgram* program_ = nullptr;  // the shader cache's; not owned

  std::array<Quad, 9> quads_;
  QuadCommand command_;
  bool quadsDirty_ = true;
  Color4B lastColor_;
  Size texturePixels_;  // the texture's size when the quads were built (an atlas page grows)
};

}  // namespace eng
