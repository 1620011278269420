#pragma once
// GaussianBlur: a separable Gaussian blur through two render textures. The picture is
// copied into the middle of a padded target (room for the blur to spread), blurred
// across into the other target, then down into the first again: three draw calls,
// whatever the radius.

#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/custom_command.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/render_texture.h"
#include "eng/render/shader_uniforms.h"
#include "eng/render/texture_region.h"

namespace eng {

class GaussianBlur {
 public:
  static constexpr int kMaxRadius = 16;

  // The weights of the offsets 0..kMaxRadius for a radius (sigma = radius / 2, zero past
  // the radius), normalised so that the centre plus both sides sum to one.
  [[nodiscard]] static std::vector<float> weightsFor(int radius);

  // Targets for a picture of width x height pixels with `padding` clear pixels on every
  // side; false (logged) when a size is not positive or the GL cannot make them.
  [[nodiscard]] bool init(int width, int height, int padding);
  // Bounded to 0..kMaxRadius; 0 leaves the picture as it is.
  void setRadius(int radius);
  [[nodiscard]] int getRadius() const { return radius_; }
  [[nodiscard]] int getPadding() const { return padding_; }

  // Blurs the picture of source (stretched over width x height) into the result and returns
  // it; null before init. Draws at once, through the renderer's queue.
  Texture2D* apply(Renderer& renderer, const TextureRegion& source);
  // The blurred, padded picture; bottom row first, as every render texture holds it.
  [[nodiscard]] Texture2D* getResult() const { return result_ ? result_->getTexture() : nullptr; }

 private:
  // Draws texture (the part uv, upside down when flipped) over the target `into` at rect.
  void pass(Renderer& renderer, RenderTexture& into, const Texture2D* texture, const Rect& rect,
            const Rect& uv, bool flipped, ShaderProgram* program);
  void setStep(float x, float y);

  RefPtr<RenderTexture> result_;  // the padded copy, then the final picture
  RefPtr<RenderTexture> across_;  // after the horizontal pass
  int width_ = 0;
  int height_ = 0;
  int padding_ = 0;
  int radius_ = 0;
  ShaderUniforms uniforms_;
  ShaderProgram* blurProgram_ = nullptr;  // the shader cache's; not owned
  CustomCommand uniformCommand_;
  QuadCommand quadCommand_;
  Quad quad_;
};

}  // namespace eng
