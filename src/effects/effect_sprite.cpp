/*
 * Draws a picture with a chosen colour effect. The setters bound their values and copy them into
 * one set of uniforms; drawing with an effect queues a command that applies these to the program,
 * then the quad that uses them. The effect and its program change together, so they match at all
 * times.
 */
#include "effects/effect_sprite.h"

#include <algorithm>
#include <cmath>

#include "effects/node_quad.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"

namespace {

constexpr float kMaxContrast = 4.0f;

}  // namespace

bool EffectSprite::init(const std::string& file) {
  return init(eng::TextureCache::getInstance().getRegionForFile(file));
}

bool EffectSprite::init(const eng::TextureRegion& region) {
  if (!region.isValid() || !Node::init()) return false;
  region_ = region;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(region.getContentSize());
  program_ = colorEffectProgram(ColorEffect::None);
  // The callback reads program_ and uniforms_ when the command runs, not now, so a later change of
  // effect needs no new callback. It holds this, so the sprite must outlive a queued command.
  uniformCommand_.setCallback([this] {
    if (program_ != nullptr) uniforms_.apply(*program_);
  });
  updateUniforms();
  return program_ != nullptr;
}

void EffectSprite::setColorEffect(ColorEffect effect) {
  if (effect == effect_) return;
  // The program is fetched before any field changes, so a failure leaves the old effect with its
  // own program.
  eng::ShaderProgram* program = colorEffectProgram(effect);
  if (program == nullptr) return;  // logged; the sprite keeps its look
  effect_ = effect;
  program_ = program;
  updateUniforms();
}

void EffectSprite::setEffectAmount(float amount) {
  // Clamping would let a value that is not a number through to the shader. Infinity is ignored as
  // well, not bounded.
  if (!std::isfinite(amount)) return;
  amount_ = std::clamp(amount, 0.0f, 1.0f);
  updateUniforms();
}

void EffectSprite::setTintColor(const eng::Color3B& color) {
  tint_ = color;
  updateUniforms();
}

void EffectSprite::setBrightness(float brightness) {
  if (!std::isfinite(brightness)) return;
  brightness_ = std::clamp(brightness, -1.0f, 1.0f);
  updateUniforms();
}

void EffectSprite::setContrast(float contrast) {
  if (!std::isfinite(contrast)) return;
  contrast_ = std::clamp(contrast, 0.0f, kMaxContrast);
  updateUniforms();
}

// Sets every value whichever effect is on, so switching effects needs no other setter to be called
// again.
void EffectSprite::updateUniforms() {
  // Brightness and contrast apply in full: they have their own neutral values.
  uniforms_.setFloat("u_amount", effect_ == ColorEffect::BrightnessContrast ? 1.0f : amount_);
  // The shader reads only the tint's rgb; the default white makes a tint look the same as
  // greyscale.
  const eng::Color4F tint(tint_, 1.0f);
  uniforms_.setVec4("u_tint", tint.r, tint.g, tint.b, 1.0f);
  uniforms_.setFloat("u_brightness", brightness_);
  uniforms_.setFloat("u_contrast", contrast_);
}

void EffectSprite::draw(eng::Renderer* renderer, const eng::Mat4& transform,
                        std::uint32_t /*flags*/) {
  if (renderer == nullptr) return;
  quad_ = nodeQuad(transform, {eng::Vec2::ZERO, getContentSize()}, region_.getUvRect(),
                   premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
  if (renderer->cullQuads({&quad_, 1})) return;
  if (effect_ != ColorEffect::None) {
    // Both commands take the same global z, and this one is added first so that the values are in
    // place for the quad.
    uniformCommand_.init(getGlobalZOrder());
    renderer->addCommand(&uniformCommand_);
  }
  command_.init(getGlobalZOrder(), region_.texture.get(), program_, eng::blendFuncFor(blendMode_),
                {&quad_, 1});
  renderer->addCommand(&command_);
}
