/*
 * Computes a round white alpha mask pixel by pixel and uploads it as a texture.
 */
#include "painting/brush_tip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "eng/render/image.h"
#include "eng/render/texture2d.h"

namespace {

constexpr int kTipSize = 64;
constexpr float kEdgeWidth = 3.0f;  // tip pixels of fading edge

}  // namespace

eng::Texture2D* createBrushTip() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTipSize) * kTipSize * 4);
  const float centre = kTipSize * 0.5f;
  for (int y = 0; y < kTipSize; ++y) {
    for (int x = 0; x < kTipSize; ++x) {
      const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
      // The alpha falls over the last three pixels before the rim: at distance 30.5 from the
      // centre, (32 - 30.5) / 3 gives 0.5 and alpha 128; up to 29 it is full, from 32 on zero.
      const float coverage = std::clamp((centre - distance) / kEdgeWidth, 0.0f, 1.0f);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kTipSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return eng::Texture2D::createWithImage(
      eng::Image::createWithPixels(kTipSize, kTipSize, std::move(pixels)));
}
