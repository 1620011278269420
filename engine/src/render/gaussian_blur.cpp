/*
 * Blurs a picture in three render passes: apply copies it into the middle of a padded target,
 * blurs that along x into a second target, then blurs the second along y back into the first,
 * whose texture it returns. Splitting the blur by direction needs at most 33 samples a pixel in
 * each blur pass instead of a whole square of them. Without a successful init there are no targets
 * and apply returns null. The passes share one quad, one pair of commands and one set of uniforms.
 */
#include "eng/render/gaussian_blur.h"

#include <algorithm>
#include <cmath>

#include "eng/base/log.h"
#include "eng/render/shader_cache.h"
#include "eng/render/sprite_program.h"

namespace eng {

namespace {

constexpr const char* kBlurProgramKey = "ShaderGaussianBlur";

// One direction of the blur: u_step is one texel along it in texture coordinates.
constexpr const char* kBlurFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform float u_radius;
uniform float u_weights[17];
varying vec2 v_texCoord;
void main() {
  vec4 sum = texture2D(u_texture, v_texCoord) * u_weights[0];
  for (int i = 1; i <= 16; ++i) {
    if (float(i) > u_radius) break;
    vec2 offset = u_step * float(i);
    sum += (texture2D(u_texture, v_texCoord + offset) +
            texture2D(u_texture, v_texCoord - offset)) * u_weights[i];
  }
  gl_FragColor = sum;
}
)";

// Transparent, so the padding around the picture starts empty and the blur can fade out into it.
constexpr Color4F kClear(0.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// Fills one half of a symmetric Gaussian whose sigma is half the radius; entries past the radius
// stay 0. Radius 2 gives sigma 1 and raw weights 1, 0.607 and 0.135 with total 2.484, so the
// result starts 0.403, 0.244, 0.054.
std::vector<float> GaussianBlur::weightsFor(int radius) {
  radius = std::clamp(radius, 0, kMaxRadius);
  std::vector<float> weights(kMaxRadius + 1, 0.0f);
  weights[0] = 1.0f;
  // Sigma would be 0 here, and the exponent below divides by it.
  if (radius == 0) return weights;
  const double sigma = radius / 2.0;
  double total = 1.0;
  for (int i = 1; i <= radius; ++i) {
    const double w = std::exp(-(i * i) / (2.0 * sigma * sigma));
    weights[static_cast<std::size_t>(i)] = static_cast<float>(w);
    // The shader samples each off-centre weight on both sides, so it counts twice; dividing by the
    // total then keeps the brightness.
    total += 2.0 * w;
  }
  for (float& w : weights) w = static_cast<float>(w / total);
  return weights;
}

bool GaussianBlur::init(int width, int height, int padding) {
  if (width <= 0 || height <= 0 || padding < 0) {
    log("render", "%s: %s", "GaussianBlur::init", "the picture has no size");
    return false;
  }
  blurProgram_ = cachedSpriteProgram(kBlurProgramKey, kBlurFragment);
  result_ = RenderTexture::create(width + 2 * padding, height + 2 * padding);
  across_ = RenderTexture::create(width + 2 * padding, height + 2 * padding);
  if (blurProgram_ == nullptr || !result_ || !across_) {
    result_ = nullptr;
    across_ = nullptr;
    return false;
  }
  width_ = width;
  height_ = height;
  padding_ = padding;
  // The callback captures this, so the object must stay at its address while the command can still
  // run.
  uniformCommand_.setCallback([this] { uniforms_.apply(*blurProgram_); });
  setRadius(radius_);
  return true;
}

void GaussianBlur::setRadius(int radius) {
  radius_ = std::clamp(radius, 0, kMaxRadius);
  uniforms_.setFloat("u_radius", static_cast<float>(radius_));
  uniforms_.setFloatArray("u_weights", weightsFor(radius_));
}

void GaussianBlur::setStep(float x, float y) { uniforms_.setVec2("u_step", x, y); }

Texture2D* GaussianBlur::apply(Renderer& renderer, const TextureRegion& source) {
  if (!result_ || !source.isValid()) return nullptr;
  const Size size = result_->getTexture()->getContentSize();
  // Converts padding to the target's content units: width 100, padding 10 and a content width of
  // 60 give scale 0.5, inset 5 and a picture 50 wide.
  const float scale = size.width / static_cast<float>(width_ + 2 * padding_);
  const float inset = static_cast<float>(padding_) * scale;
  const Rect picture(inset, inset, size.width - 2 * inset, size.height - 2 * inset);
  ShaderProgram* copy = ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR);
  pass(renderer, *result_, source.texture.get(), picture, source.getUvRect(), false, copy);
  const Rect whole(0.0f, 0.0f, 1.0f, 1.0f);
  // The step must be one texel, so it comes from the pixel size, not the content size.
  const auto pixelsWide = static_cast<float>(result_->getTexture()->getPixelsWide());
  const auto pixelsHigh = static_cast<float>(result_->getTexture()->getPixelsHigh());
  setStep(1.0f / pixelsWide, 0.0f);
  pass(renderer, *across_, result_->getTexture(), {Vec2::ZERO, size}, whole, true, blurProgram_);
  setStep(0.0f, 1.0f / pixelsHigh);
  pass(renderer, *result_, across_->getTexture(), {Vec2::ZERO, size}, whole, true, blurProgram_);
  return result_->getTexture();
}

void GaussianBlur::pass(Renderer& renderer, RenderTexture& into, const Texture2D* texture,
                        const Rect& rect, const Rect& uv, bool flipped, ShaderProgram* program) {
  into.begin(renderer, kClear);
  quad_ = Quad::fromRect(rect, uv, Color4B(255, 255, 255, 255));
  // GL stores rendered rows bottom first, so a pass that samples a render texture swaps v to keep
  // the picture upright.
  if (flipped) {
    std::swap(quad_.bl.v, quad_.tl.v);
    std::swap(quad_.br.v, quad_.tr.v);
  }
  // Queued ahead of the quad so that the weights and step are set before it draws; the copy pass
  // has no such uniforms.
  if (program == blurProgram_) {
    uniformCommand_.init(0.0f);
    renderer.addCommand(&uniformCommand_);
  }
  quadCommand_.init(0.0f, texture, program, BlendFunc::DISABLE, {&quad_, 1});
  renderer.addCommand(&quadCommand_);
  into.end(renderer);
}

}  // namespace eng
