#pragma once
// EffectSprite: a picture drawn with a colour effect and a blend mode. Without an effect it
// draws with the standard program and batches like any sprite; with one, the effect's
// values are set in a command of their own just before its quad, so each such sprite is
// one draw call of its own and never changes how another sprite looks.

#include <string>

#include "effects/color_effect.h"
#include "eng/render/blend_mode.h"
#include "eng/render/custom_command.h"
#include "eng/render/quad_command.h"
#include "eng/render/shader_uniforms.h"
#include "eng/render/texture_region.h"
#include "eng/scene/node.h"

class EffectSprite : public eng::Node {
 public:
  // Null with a log line when the file cannot be loaded.
  static EffectSprite* create(const std::string& file) {
    return eng::createAutoreleased<EffectSprite>(file);
  }
  static EffectSprite* createWithRegion(const eng::TextureRegion& region) {
    return eng::createAutoreleased<EffectSprite>(region);
  }
  using Node::init;
  bool init(const std::string& file);
  bool init(const eng::TextureRegion& region);

  void setColorEffect(ColorEffect effect);
  [[nodiscard]] ColorEffect getColorEffect() const { return effect_; }
  // Values out of range are bounded; a value that is not a number is ignored.
  // How far the tint, greyscale or sepia goes: 0 none, 1 all the way.
  void setEffectAmount(float amount);
  [[nodiscard]] float getEffectAmount() const { return amount_; }
  void setTintColor(const eng::Color3B& color);
  // Added to every channel: -1 black .. 1 white.
  void setBrightness(float brightness);
  [[nodiscard]] float getBrightness() const { return brightness_; }
  // Stretch about mid-grey: 0 flat grey, 1 unchanged, up to 4.
  void setContrast(float contrast);
  [[nodiscard]] float getContrast() const { return contrast_; }
  void setBlendMode(eng::BlendMode mode) { blendMode_ = mode; }
  [[nodiscard]] eng::BlendMode getBlendMode() const { return blendMode_; }

  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t flags) override;

 private:
  void updateUniforms();

  eng::TextureRegion region_;
  ColorEffect effect_ = ColorEffect::None;
  float amount_ = 1.0f;
  eng::Color3B tint_ = eng::Color3B::WHITE;
  float brightness_ = 0.0f;
  float contrast_ = 1.0f;
  eng::BlendMode blendMode_ = eng::BlendMode::Normal;
  eng::ShaderProgram* program_ = nullptr;  // the shader cache's; not owned
  eng::ShaderUniforms uniforms_;
  eng::CustomCommand uniformCommand_;
  eng::QuadCommand command_;
  eng::Quad quad_;
};
