#pragma once
// TrueTypeFont: a face at a size drawing its glyphs into a GlyphAtlas, with a
// second face for the code points the first lacks (Chinese in a Latin face).

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "eng/text/font_face.h"
#include "eng/text/glyph_atlas.h"
#include "eng/text/glyph_source.h"

namespace eng {

class TrueTypeFont : public GlyphSource {
 public:
  // Non-owning: the faces and the atlas must outlive the font (FontCache owns all three).
  // `fallback` may be null; `outlineWidth` > 0 makes every glyph the outline stroke.
  TrueTypeFont(FontFace& primary, FontFace* fallback, GlyphAtlas& atlas, float outlineWidth = 0);

  [[nodiscard]] std::optional<GlyphInfo> glyph(char32_t codePoint) override;
  [[nodiscard]] float kerning(char32_t left, char32_t right) override;
  [[nodiscard]] LineMetrics lineMetrics() const override;

  [[nodiscard]] GlyphAtlas& atlas() const { return *atlas_; }
  [[nodiscard]] float outlineWidth() const { return outlineWidth_; }

 private:
  // The face that shows a code point and its glyph there; the primary's missing-glyph box
  // when neither face has it.
  struct Choice {
    FontFace* face;
    std::uint32_t glyphIndex;
  };
  [[nodiscard]] Choice choose(char32_t codePoint) const;
  std::optional<GlyphInfo> rasterise(char32_t codePoint);

  FontFace* primary_;   // non-owning
  FontFace* fallback_;  // non-owning, may be null
  GlyphAtlas* atlas_;   // non-owning
  float outlineWidth_;
  std::unordered_map<char32_t, std::optional<GlyphInfo>> glyphs_;
};

}  // namespace eng
