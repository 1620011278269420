/*
 * Checks scalable fonts from file lookup to finished layout: system font resolution, face loading,
 * glyph rendering into the atlas, outlines, kerning and fallback. A FontCache hands out fonts by
 * name or path, size and outline width, and owns the atlas their glyphs are drawn into. Laying
 * text out fills that atlas, and the resulting quads name their page by index, so the pixel checks
 * need the same cache that made the font. The tests use fonts installed on the machine, DejaVu
 * Sans and its Mono variant among them, and therefore compare measurements within tolerances
 * instead of exact pixels.
 */
#include "eng/text/true_type_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "eng/text/font_cache.h"
#include "eng/text/system_fonts.h"
#include "eng/text/text_layout.h"
#include "support/log_capture.h"

namespace {

// Number of pixels with some coverage in a page rectangle.
int inkIn(const eng::GlyphAtlasPage& page, const eng::PixelRect& rect) {
  // The right and bottom edges are exclusive, so an empty rectangle gives 0.
  int ink = 0;
  for (int y = rect.y; y < rect.bottom(); ++y) {
    for (int x = rect.x; x < rect.right(); ++x) ink += page.alphaAt(x, y) > 0 ? 1 : 0;
  }
  return ink;
}

// Every glyph of the text drew ink into its own atlas rectangle (so no character fell back
// to the shared missing-glyph box) and sits inside the label box.
void expectInkedGlyphsInsideBounds(eng::FontCache& cache, const eng::TextLayout& layout,
                                   std::size_t glyphCount) {
  // A failed assertion leaves this helper but not the calling test, which runs on.
  ASSERT_EQ(layout.quads.size(), glyphCount);
  // A character that occurs twice keeps one entry, so the two '2's of "+ 25 x 2" do not look like
  // two characters sharing a place.
  std::map<char32_t, std::pair<int, eng::PixelRect>> places;
  for (const eng::GlyphQuad& quad : layout.quads)
    places[quad.codePoint] = {quad.page, quad.texRect};
  std::set<std::pair<int, std::tuple<int, int>>> distinct;
  for (const auto& [c, place] : places)
    distinct.insert({place.first, {place.second.x, place.second.y}});
  // Two characters drawn as the same missing-glyph box would share a corner on the same page and
  // make the set smaller than the map.
  EXPECT_EQ(distinct.size(), places.size());
  for (const eng::GlyphQuad& quad : layout.quads) {
    SCOPED_TRACE(static_cast<unsigned>(quad.codePoint));
    // The page index has to be valid before the page is fetched below.
    ASSERT_LT(quad.page, cache.atlas().pageCount());
    const eng::GlyphAtlasPage& page = cache.atlas().page(quad.page);
    // More than a tenth of the rectangle must be covered; a 20 x 30 glyph, for example, needs over
    // 60 inked pixels.
    EXPECT_GT(inkIn(page, quad.texRect), quad.texRect.width * quad.texRect.height / 10);
    // Glyphs are laid out at one unit per atlas pixel, without scaling.
    EXPECT_EQ(quad.rect.size.width, static_cast<float>(quad.texRect.width));
    EXPECT_GE(quad.rect.getMinX(), 0.0f);
    EXPECT_GE(quad.rect.getMinY(), 0.0f);
    EXPECT_LE(quad.rect.getMaxX(), layout.size.width);
    EXPECT_LE(quad.rect.getMaxY(), layout.size.height);
  }
}

TEST(TrueTypeFont, ChineseTextRendersInkInsideEachGlyphQuad) {
  eng::FontCache cache;
  eng::TrueTypeFont* font = cache.systemFont("xxx", 32);
  ASSERT_NE(font, nullptr);
  const eng::TextLayout layout = eng::layoutText("游戏结束", *font);
  expectInkedGlyphsInsideBounds(cache, layout, 4);
  // CJK characters are about as wide as the font size, so four at size 32 should come to roughly
  // 128; the bound is 102.4.
  EXPECT_GT(layout.size.width, 4 * 32 * 0.8f);
  EXPECT_EQ(layout.lines.size(), 1u);
  // Glyphs follow one another left to right without overlapping.
  for (std::size_t i = 1; i < layout.quads.size(); ++i) {
    EXPECT_GE(layout.quads[i].rect.getMinX(), layout.quads[i - 1].rect.getMaxX());
  }
  // Nothing has cleared the page since the glyphs were drawn, so it still waits to be uploaded.
  EXPECT_TRUE(cache.atlas().page(0).isDirty());
}

TEST(TrueTypeFont, LatinFamiliesAndMissingFamiliesFallBackPerCharacterForChinese) {
  eng::FontCache cache;
  // A Latin family, an empty name and an unknown family must each resolve to a file that exists,
  // and the Chinese characters must still be drawn with their own glyphs.
  for (const char* family : {"Arial", "", "No Such Family Tovira"}) {
    SCOPED_TRACE(family);
    const auto file = eng::SystemFonts::getInstance().resolve(family);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(std::filesystem::exists(file->path));
    eng::TrueTypeFont* font = cache.systemFont(family, 25);
    ASSERT_NE(font, nullptr);
    eng::TextLayoutOptions boxed{
        {300, 120}, eng::TextHAlignment::kCenter, eng::TextVAlignment::kCenter, 0};
    // The spaces draw nothing, which leaves five Latin glyphs and four Chinese ones.
    expectInkedGlyphsInsideBounds(cache, eng::layoutText("+ 25 x 2 游戏结束", *font, boxed), 9);
  }
}

TEST(TrueTypeFont, GameFontNamesMapToTheChineseDefault) {
  const eng::FontQuery chineseSans{"sans-serif", "zh-cn"};
  EXPECT_EQ(eng::SystemFonts::queryFor("xxx"), chineseSans);
  EXPECT_EQ(eng::SystemFonts::queryFor(""), chineseSans);
  EXPECT_EQ(eng::SystemFonts::queryFor("Arial"), (eng::FontQuery{"Arial", ""}));
  auto& fonts = eng::SystemFonts::getInstance();
  // Both names produce the same query, so they must end at the same file and face.
  EXPECT_EQ(fonts.resolve("xxx"), fonts.resolve(""));
  // A named family is honoured.
  const auto mono = fonts.resolve("DejaVu Sans Mono");
  ASSERT_TRUE(mono.has_value());
  EXPECT_NE(mono->path.find("Mono"), std::string::npos);
  const auto cjk = fonts.cjkFallback();
  ASSERT_TRUE(cjk.has_value());
  // One font file can hold several faces, so the index found by the lookup has to go along with
  // the path.
  auto face = eng::FontFace::loadFile(cjk->path, 20, cjk->faceIndex);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->hasGlyph(U'\u6E38'));
}

TEST(TrueTypeFont, OutlineGlyphIsTheFillGrownByTheWidth) {
  eng::FontCache cache;
  eng::TrueTypeFont* fill = cache.systemFont("Arial", 40);
  eng::TrueTypeFont* outline = cache.systemFont("Arial", 40, 3);
  ASSERT_TRUE(fill != nullptr && outline != nullptr);
  // The outline width is part of what tells cached fonts apart.
  ASSERT_NE(fill, outline);
  const auto a = fill->glyph(U'O');
  const auto b = outline->glyph(U'O');
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(a->advance, b->advance);  // the outline does not move the pen
  // An outline of 3 adds 3 on the left and 3 on the right, 6 in width; the tolerances leave room
  // for rounding to whole pixels.
  EXPECT_NEAR(b->quad.size.width, a->quad.size.width + 6, 2);
  EXPECT_NEAR(b->quad.getMinX(), a->quad.getMinX() - 3, 1.5);
  EXPECT_NEAR(b->quad.getMaxY(), a->quad.getMaxY() + 3, 1.5);
  EXPECT_NE(a->texRect, b->texRect);
}

TEST(TrueTypeFont, UnloadableFontFileLogsOnceAndTheDefaultFontStandsIn) {
  test::LogCapture log;
  eng::FontCache cache;
  eng::TrueTypeFont* missing = cache.trueTypeFont("fonts/missing.ttf", 20);
  eng::TrueTypeFont* again = cache.trueTypeFont("fonts/missing.ttf", 20);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing, again);
  EXPECT_EQ(missing, cache.systemFont("", 20));
  EXPECT_EQ(log.count("fonts/missing.ttf: cannot load the font"), 1);
  // The failure is remembered: the second request for the path adds no line.
  EXPECT_EQ(log.lines().size(), 1u);
  expectInkedGlyphsInsideBounds(cache, eng::layoutText("游戏", *missing), 2);
}

TEST(FontFace, BytesThatAreNotAFontGiveNullAndOneLogLine) {
  test::LogCapture log;
  // A hundred equal bytes can be read but do not form a font, which separates this failure from
  // that of the missing file below.
  auto junk =
      std::make_shared<const eng::FontData>(std::vector<std::uint8_t>(100, std::uint8_t{7}));
  EXPECT_EQ(eng::FontFace::loadBytes(junk, 20, 0, "junk.ttf"), nullptr);
  EXPECT_EQ(eng::FontFace::loadFile("no/such/font.ttf", 20), nullptr);
  EXPECT_EQ(log.count("junk.ttf: not a font"), 1);
  EXPECT_EQ(log.count("no/such/font.ttf: cannot read the file"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(FontFace, LoadsAFaceFromAFileWithMetricsAtItsSize) {
  const auto file = eng::SystemFonts::getInstance().resolve("DejaVu Sans");
  ASSERT_TRUE(file.has_value());
  auto small = eng::FontFace::loadFile(file->path, 16, file->faceIndex);
  auto large = eng::FontFace::loadFile(file->path, 32, file->faceIndex);
  ASSERT_TRUE(small && large);
  EXPECT_NE(small->id(), large->id());
  // Twice the size should give about twice the line height; 1.8 allows for rounding.
  EXPECT_GT(large->metrics().lineHeight, small->metrics().lineHeight * 1.8f);
  EXPECT_GT(large->metrics().ascender, 0.0f);
  // The descender is measured from the baseline with up as positive, so it is negative.
  EXPECT_LT(large->metrics().descender, 0.0f);
  const auto glyph = large->render(large->glyphIndex(U'H'));
  ASSERT_TRUE(glyph.has_value());
  // The advance of 'H' is expected at 24, give or take 4.8.
  EXPECT_NEAR(glyph->advance, 32 * 0.75f, 32 * 0.15f);
  EXPECT_GT(glyph->top, 16);
  EXPECT_FALSE(large->hasGlyph(U'\u6E38'));
  EXPECT_TRUE(large->hasKerning());
  EXPECT_LT(large->kerning(large->glyphIndex(U'A'), large->glyphIndex(U'V')), 0.0f);
}

TEST(TrueTypeFont, LayoutAppliesTheFaceKerning) {
  eng::FontCache cache;
  eng::TrueTypeFont* font = cache.systemFont("DejaVu Sans", 40);
  ASSERT_NE(font, nullptr);
  const float kern = font->kerning(U'A', U'V');
  // A kerning of zero would let the position check below pass even if the layout ignored kerning.
  ASSERT_LT(kern, 0.0f);
  const auto a = font->glyph(U'A');
  const auto v = font->glyph(U'V');
  ASSERT_TRUE(a && v);
  const eng::TextLayout layout = eng::layoutText("AV", *font);
  ASSERT_EQ(layout.quads.size(), 2u);
  // Taking away the glyph's own left offset turns the quad's position back into the pen position.
  const float penOfV = layout.quads[1].rect.origin.x - v->quad.origin.x;
  EXPECT_FLOAT_EQ(penOfV, layout.quads[0].rect.origin.x - a->quad.origin.x + a->advance + kern);
  EXPECT_FLOAT_EQ(font->kerning(U'A', U'\u6E38'), 0.0f);  // glyphs from two faces never kern
}

}  // namespace
