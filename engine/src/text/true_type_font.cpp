/*
 * Supplies glyphs, kerning and line metrics from a primary face and an optional fallback. glyph()
 * answers from its cache or calls rasterise(), which picks a face with choose(), renders the glyph
 * and places its bitmap in the atlas. The faces and the atlas are held by plain pointer, so they
 * must outlive the font.
 */
#include "eng/text/true_type_font.h"

#include <cmath>

namespace eng {

TrueTypeFont::TrueTypeFont(FontFace& primary, FontFace* fallback, GlyphAtlas& atlas,
                           float outlineWidth)
    : primary_(&primary), fallback_(fallback), atlas_(&atlas), outlineWidth_(outlineWidth) {}

TrueTypeFont::Choice TrueTypeFont::choose(char32_t codePoint) const {
  const std::uint32_t index = primary_->glyphIndex(codePoint);
  if (index != 0 || fallback_ == nullptr) return {primary_, index};
  const std::uint32_t fallbackIndex = fallback_->glyphIndex(codePoint);
  if (fallbackIndex != 0) return {fallback_, fallbackIndex};
  // With neither face covering the character, glyph 0 of the primary face is drawn.
  return {primary_, 0};
}

std::optional<GlyphInfo> TrueTypeFont::glyph(char32_t codePoint) {
  if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
  std::optional<GlyphInfo> info = rasterise(codePoint);
  // A failure is cached too, so the character is not tried again.
  glyphs_.emplace(codePoint, info);
  return info;
}

std::optional<GlyphInfo> TrueTypeFont::rasterise(char32_t codePoint) {
  const Choice choice = choose(codePoint);
  std::optional<RenderedGlyph> rendered = choice.face->render(choice.glyphIndex, outlineWidth_);
  if (!rendered) return std::nullopt;
  const GlyphAtlas::Key key{choice.face->id(), choice.glyphIndex,
                            static_cast<std::uint32_t>(std::lround(outlineWidth_ * 64.0f))};
  std::optional<GlyphAtlas::Entry> entry = atlas_->find(key);
  // Characters that map to the same glyph share one atlas entry.
  if (!entry) entry = atlas_->insert(key, rendered->bitmap);
  if (!entry) return std::nullopt;

  GlyphInfo info;
  info.advance = rendered->advance;
  info.page = entry->page;
  info.texRect = entry->rect;
  const auto w = static_cast<float>(rendered->bitmap.width);
  const auto h = static_cast<float>(rendered->bitmap.height);
  // The quad is relative to the baseline: top 9 and height 12 put its lower edge at -3.
  info.quad = Rect(static_cast<float>(rendered->left), static_cast<float>(rendered->top) - h, w, h);
  return info;
}

float TrueTypeFont::kerning(char32_t left, char32_t right) {
  const Choice a = choose(left);
  const Choice b = choose(right);
  // Glyph indices mean nothing across faces, so a mixed pair gets no kerning.
  return a.face == b.face ? a.face->kerning(a.glyphIndex, b.glyphIndex) : 0.0f;
}

LineMetrics TrueTypeFont::lineMetrics() const {
  const FaceMetrics& metrics = primary_->metrics();
  return {metrics.lineHeight, metrics.ascender};
}

}  // namespace eng
