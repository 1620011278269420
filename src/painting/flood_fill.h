#pragma once
// A scanline flood fill over RGBA pixels (rows top-down): the 4-connected region of pixels
// whose every channel is within tolerance of the seed pixel's takes the fill colour. A
// one-pixel gap in an outline lets the fill through; pixels touching only at a corner do not.
// The pixels just outside the region that are within kEdgeToleranceFactor times the tolerance
// take the colour too, without the fill spreading from them: the soft edge of a painted line
// leaves no pale seam around the fill.

#include <cstdint>
#include <span>

#include "eng/base/color.h"
#include "painting/pixel_rect.h"

inline constexpr int kEdgeToleranceFactor = 3;

struct FillResult {
  PixelRect changed;  // the bounding rectangle of the pixels that took the colour; empty when none
  std::int64_t filledPixels = 0;
};

// pixels holds width x height RGBA pixels; a seed outside them fills nothing.
FillResult floodFill(std::span<std::uint8_t> pixels, int width, int height, int seedX, int seedY,
                     eng::Color4B color, int tolerance);
