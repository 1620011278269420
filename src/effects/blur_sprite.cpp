/*
 * Draws a texture region through a Gaussian blur. Initialising sizes the blur from the region's
 * pixels, changing the radius marks the result stale, and drawing reruns a stale blur before it
 * queues one quad, wider than the content by the blur's padding on every side.
 */
#include "effects/blur_sprite.h"

#include <algorithm>
#include <cmath>

#include "effects/node_quad.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/render/texture_cache.h"

bool BlurSprite::init(const std::string& file) {
  return init(eng::TextureCache::getInstance().getRegionForFile(file));
}

bool BlurSprite::init(const eng::TextureRegion& region) {
  if (!region.isValid() || !Node::init()) return false;
  const auto pixelsWide = static_cast<int>(std::lround(region.rect.size.width));
  const auto pixelsHigh = static_cast<int>(std::lround(region.rect.size.height));
  if (!blur_.init(pixelsWide, pixelsHigh, eng::GaussianBlur::kMaxRadius)) return false;
  region_ = region;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(region.getContentSize());
  return true;
}

void BlurSprite::setBlurRadius(int radius) {
  const int before = blur_.getRadius();
  blur_.setRadius(radius);
  // The radius is compared after blur_ has bounded it, so asking for more than the largest when
  // already there keeps the result.
  blurDirty_ = blurDirty_ || blur_.getRadius() != before;
}

void BlurSprite::draw(eng::Renderer* renderer, const eng::Mat4& transform,
                      std::uint32_t /*flags*/) {
  if (renderer == nullptr) return;
  if (blurDirty_) {
    // A failed blur leaves the flag set, so the next draw tries again.
    if (blur_.apply(*renderer, region_) == nullptr) return;
    blurDirty_ = false;
  }
  const eng::Size size = getContentSize();
  // The padding is in the region's pixels and the quad in node units: 20 pixels on a region 200
  // wide shown 100 wide become 10.
  const float padding =
      static_cast<float>(blur_.getPadding()) * size.width / std::max(1.0f, region_.rect.size.width);
  const eng::Rect padded(-padding, -padding, size.width + 2 * padding, size.height + 2 * padding);
  quad_ = nodeQuad(transform, padded, {0.0f, 0.0f, 1.0f, 1.0f},
                   premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
  flipQuadRows(quad_);
  if (renderer->cullQuads({&quad_, 1})) return;
  eng::ShaderProgram* program =
      eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_TEXTURE_COLOR);
  command_.init(getGlobalZOrder(), blur_.getResult(), program, eng::BlendFunc::ALPHA_PREMULTIPLIED,
                {&quad_, 1});
  renderer->addCommand(&command_);
}
