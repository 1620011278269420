#pragma once
// Text layout: places the glyphs of a UTF-8 string in a label's box, with
// wrapping, alignment and line height. Coordinates are y up, origin at the
// bottom-left of the label box.

#include <string_view>
#include <vector>

#include "eng/base/rect.h"
#include "eng/base/vec2.h"
#include "eng/text/glyph_source.h"

namespace eng {

enum class TextHAlignment { kLeft, kCenter, kRight };
enum class TextVAlignment { kTop, kCenter, kBottom };

struct TextLayoutOptions {
  // The label's box. Width 0: no wrapping, the box is as wide as the longest line.
  // Height 0: the box is as tall as the lines.
  Size dimensions;
  TextHAlignment hAlignment = TextHAlignment::kLeft;
  TextVAlignment vAlignment = TextVAlignment::kTop;
  float lineHeight = 0;  // baseline to baseline; 0 uses the font's
};

// One visible glyph.
struct GlyphQuad {
  Rect rect;          // in the label box
  int page = 0;       // the font's page image (an atlas page for TrueType fonts)
  PixelRect texRect;  // pixels in that page, top-left origin
  char32_t codePoint = 0;
  int line = 0;  // index of the line it is on
};

struct TextLine {
  float width =
      0;        // from the line's left edge to its last ink or advance, trailing spaces excluded
  float x = 0;  // left edge after alignment
  float baseline = 0;  // y of the baseline
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  Size size;  // the label's content size: its dimensions where given, else the text's extent
};

// Lays out text. Wraps at spaces and between CJK characters (never putting closing
// punctuation first on a line nor opening punctuation last) and at '\n'; a word wider
// than the box breaks between letters. Invalid UTF-8 shows as U+FFFD; code points the
// font lacks are skipped.
[[nodiscard]] TextLayout layoutText(std::string_view utf8, GlyphSource& font,
                                    const TextLayoutOptions& options = {});
// The same into `out` (replaced, its vectors' storage reused): a label whose text changes
// often allocates nothing once they have grown.
void layoutText(std::string_view utf8, GlyphSource& font, const TextLayoutOptions& options,
                TextLayout& out);

}  // namespace eng
