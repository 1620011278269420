#pragma once
// A scanline flood fill over RGBA pixels (rows top-down): the 4-connected region of pixels
// whose every channel is within tolerance of the seed pixel's takes the fill colour. A
// one-pixel gap in an outline lets the fill through; pixels touching only at a corner do not.

#include <cstdint>
#include <span>

#include "eng/base/color.h"
#include "painting/pixel_rect.h"

struct FillResult {
  PixelRect changed;  // the bounding rectangle of the filled pixels; empty when none
  std::int64_t filledPixels = 0;
};

// pixels holds width x height RGBA pixels; a seed outside them fills nothing.
FillResult floodFill(std::span<std::uint8_t> pixels, int width, int height, int seedX, int seedY,
                     eng::Color4B color, int tolerance);
