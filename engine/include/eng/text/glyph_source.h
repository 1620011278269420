#pragma once
// GlyphSource: what text layout asks of a font, whether TrueType or bitmap.

#include <optional>

#include "eng/base/rect.h"
#include "eng/text/pixel_rect.h"

namespace eng {

// One glyph ready to be placed: its quad relative to the pen on the baseline (y up)
// and where its pixels are in the font's page images.
struct GlyphInfo {
  Rect quad;          // empty for blank glyphs such as a space
  float advance = 0;  // pen movement after the glyph
  int page = 0;       // index of the page image holding the pixels
  PixelRect texRect;  // pixels in that page, top-left origin
};

// Vertical metrics of a font in pixels.
struct LineMetrics {
  float lineHeight = 0;  // baseline to baseline
  float ascent = 0;      // top of the line box to the baseline
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  // The glyph for a code point, or nothing when the font cannot show it.
  [[nodiscard]] virtual std::optional<GlyphInfo> glyph(char32_t codePoint) = 0;
  // Extra pen movement between two adjacent code points (usually negative or zero).
  [[nodiscard]] virtual float kerning(char32_t left, char32_t right) = 0;
  [[nodiscard]] virtual LineMetrics lineMetrics() const = 0;
};

}  // namespace eng
