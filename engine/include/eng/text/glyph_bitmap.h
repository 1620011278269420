#pragma once
// GlyphBitmap: the 8-bit coverage of one rasterised glyph, rows top to bottom.

#include <cstdint>
#include <vector>

namespace eng {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // width * height bytes
};

}  // namespace eng
