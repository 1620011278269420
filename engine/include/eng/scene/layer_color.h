#pragma once
// LayerColor: a layer filled with one colour (the design size unless given a size),
// drawn with the position-colour program. LayerGradient derives from it.

#include <cstdint>

#include "eng/render/blend_func.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/scene/layer.h"

namespace eng {

class ShaderProgram;

class LayerColor : public Layer {
 public:
  static LayerColor* create() { return createAutoreleased<LayerColor>(Color4B::TRANSPARENT); }
  static LayerColor* create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }
  static LayerColor* create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
  }

  using Layer::init;
  bool init(const Color4B& color);
  bool init(const Color4B& color, float width, float height);

  void setContentSize(const Size& size) override;
  void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
  void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
  void setBlendFunc(BlendFunc blend);
  [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
  [[nodiscard]] DrawBounds getOwnDrawBounds() const override { return contentDrawBounds(); }

 protected:
  // The colours of the corners bl, br, tl, tr at the displayed colour and opacity.
  virtual void cornerColors(Color4B (&corners)[4]) const;
  // The corner colours must be recomputed at the next draw.
  void markColorsDirty() { quadDirty_ = true; }

 private:
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
  ShaderProgram* program_ = nullptr;  // the shader cache's, looked up once; not owned
  Quad quad_;
  QuadCommand command_;
  bool quadDirty_ = true;
  Color3B lastColor_;
  std::uint8_t lastOpacity_ = 0;
};

// LayerGradient: a layer whose colour runs from a start colour to an end colour along a
// vector (default (0, -1): start at the top, end at the bottom).
class LayerGradient : public LayerColor {
 public:
  static LayerGradient* create(const Color4B& start, const Color4B& end) {
    return createAutoreleased<LayerGradient>(start, end, Vec2(0, -1));
  }
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return createAutoreleased<LayerGradient>(start, end, vector);
  }

  using LayerColor::init;
  bool init(const Color4B& start, const Color4B& end, const Vec2& vector);

  void setStartColor(const Color3B& color);
  void setEndColor(const Color3B& color);
  void setStartOpacity(std::uint8_t opacity);
  void setEndOpacity(std::uint8_t opacity);
  void setVector(const Vec2& vector);
  [[nodiscard]] Color3B getStartColor() const { return {start_.r, start_.g, start_.b}; }
  [[nodiscard]] Color3B getEndColor() const { return {end_.r, end_.g, end_.b}; }
  [[nodiscard]] std::uint8_t getStartOpacity() const { return start_.a; }
  [[nodiscard]] std::uint8_t getEndOpacity() const { return end_.a; }
  [[nodiscard]] const Vec2& getVector() const { return vector_; }

 protected:
  void cornerColors(Color4B (&corners)[4]) const override;

 private:
  Color4B start_;
  Color4B end_;
  Vec2 vector_;
};

}  // namespace eng
