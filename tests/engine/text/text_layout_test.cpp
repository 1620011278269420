/*
 * Checks how text becomes positioned glyph quads and lines: pen movement, kerning, wrapping,
 * alignment, bad input and reuse of a layout. The fonts are parsed from the fixture descriptions,
 * so the expected positions follow from known advances and can be worked out by hand. Coordinates
 * grow upwards from the bottom of the box, which is why the first line has the greatest baseline.
 * In the options, a width or height of 0 leaves that side unbounded, and a line height of 0 takes
 * the font's own.
 */
#include "eng/text/text_layout.h"

#include <gtest/gtest.h>

#include "eng/text/bitmap_font.h"
#include "engine/text/bitmap_font_fixture.h"
#include "support/log_capture.h"

namespace {

using eng::TextHAlignment;
using eng::TextVAlignment;

// Each call parses a new font. Missing characters are reported once per font, so sharing one
// between tests could hide a message that a later test counts.
std::unique_ptr<eng::BitmapFont> fixedFont() {
  auto font = eng::BitmapFont::parse(test::fixedWidthFont(), "fixed.fnt");
  EXPECT_NE(font, nullptr);
  return font;
}

// The visible characters of each line (spaces draw nothing).
std::vector<std::u32string> lineTexts(const eng::TextLayout& layout) {
  // The list is sized from the lines and not from the quads, so a blank line shows up as an empty
  // string and the number of lines is compared as well.
  std::vector<std::u32string> lines(layout.lines.size());
  for (const auto& quad : layout.quads)
    lines[static_cast<std::size_t>(quad.line)] += quad.codePoint;
  return lines;
}

TEST(TextLayout, NumberFontPlacesDigitsAndSignsByAdvanceAndKerning) {
  auto font = eng::BitmapFont::parse(test::kNumberFont, "number.fnt");
  ASSERT_NE(font, nullptr);
  const eng::TextLayout layout = eng::layoutText("+11 x/2-", *font);

  // Pens: '+' 0, '1' 20, '1' 40-4, ' ' 56, 'x' 66, '/' 82, '2' 94-3, '-' 111.
  const float expectedX[] = {0 + 2, 20 + 1, 36 + 1, 66 + 0, 82 + 0, 91 + 1, 111 + 3};
  // Eight characters give seven quads because the space moves the pen without drawing.
  ASSERT_EQ(layout.quads.size(), 7u);
  for (std::size_t i = 0; i < layout.quads.size(); ++i) {
    EXPECT_FLOAT_EQ(layout.quads[i].rect.origin.x, expectedX[i]) << "glyph " << i;
  }
  // '-' starts at pen 111 and advances 20, so the width is 131; the height is one line of 40.
  EXPECT_EQ(layout.size, eng::Size(131, 40));  // the last pen; '-' ink ends at 128
  // Baseline 40 - base 32 = 8; '+' sits base - yoffset - height = 6 above it.
  EXPECT_EQ(layout.quads[0].rect, eng::Rect(2, 8 + 6, 16, 16));
  // '1' has yoffset 4 and height 28, so 32 - 4 - 28 = 0 and it stands right on the baseline at 8.
  EXPECT_EQ(layout.quads[1].rect, eng::Rect(21, 8, 18, 28));
  EXPECT_EQ(layout.quads[5].texRect, (eng::PixelRect{40, 0, 18, 28}));
  EXPECT_EQ(layout.quads[5].page, 0);
}

TEST(TextLayout, WrapsLatinAtSpacesCjkAnywhereAndHonoursNewlines) {
  auto font = fixedFont();
  struct Case {
    const char* text;
    float width;
    std::vector<std::u32string> lines;
  };
  // "hello world" measures 50 + 6 + 50 = 106, so it fits in 106 and breaks in 105. Spaces at a
  // break are dropped, and a word wider than the box is split between letters. A closing mark may
  // not start a line: at width 45 the comma does not fit after two characters, so the second moves
  // down with it. An opening bracket may not end one: it would fit at 60 of 65, yet it goes down
  // with the character it opens.
  const Case cases[] = {
      {"hello world", 0, {U"helloworld"}},
      {"hello world", 60, {U"hello", U"world"}},
      {"hello world", 106, {U"helloworld"}},
      {"hello world", 105, {U"hello", U"world"}},
      {"aaa   bbb ccc", 75, {U"aaa", U"bbbccc"}},
      {"abcdefgh", 30, {U"abc", U"def", U"gh"}},
      {"a\nb", 0, {U"a", U"b"}},
      {"a\n\nb\n", 0, {U"a", U"", U"b", U""}},
      {"ab cd\nef", 30, {U"ab", U"cd", U"ef"}},
      {"游戏结束", 45, {U"游戏", U"结束"}},
      {"游戏结束", 0, {U"游戏结束"}},
      {"游戏结束", 10, {U"游", U"戏", U"结", U"束"}},
      {"ab游戏", 35, {U"ab", U"游", U"戏"}},
      {"游戏，结束。", 45, {U"游", U"戏，", U"结", U"束。"}},
      {"游戏（结", 65, {U"游戏", U"（结"}},
  };
  for (const Case& c : cases) {
    eng::TextLayoutOptions options;
    options.dimensions = {c.width, 0};
    // Comparing whole lists also catches a line too many or too few.
    EXPECT_EQ(lineTexts(eng::layoutText(c.text, *font, options)), c.lines)
        << '"' << c.text << "\" in width " << c.width;
  }
}

TEST(TextLayout, LinesStayInsideTheWrapWidthAndStackByLineHeight) {
  auto font = fixedFont();
  eng::TextLayoutOptions options;
  options.dimensions = {45, 0};
  const eng::TextLayout layout = eng::layoutText("ab cd ef 游戏结束", *font, options);
  // "ab cd" needs 20 + 6 + 20 = 46, one more than the width, so the three words take a line each;
  // the four CJK characters go in pairs of 40.
  ASSERT_EQ(layout.lines.size(), 5u);
  EXPECT_EQ(layout.size, eng::Size(45, 100));
  for (std::size_t n = 0; n < layout.lines.size(); ++n) {
    EXPECT_LE(layout.lines[n].width, 45.0f);
    // The five baselines run from 84 for the first line down to 4 for the last.
    EXPECT_FLOAT_EQ(layout.lines[n].baseline, 100 - 16 - 20.0f * static_cast<float>(n));
  }
  for (const auto& quad : layout.quads) EXPECT_LE(quad.rect.getMaxX(), 45.0f);

  // The option replaces the font's line height of 20, so two lines are 60 high and the second
  // baseline is 60 - 16 - 30 = 14.
  options.lineHeight = 30;
  const eng::TextLayout spaced = eng::layoutText("a\nb", *font, options);
  EXPECT_EQ(spaced.size.height, 60.0f);
  EXPECT_FLOAT_EQ(spaced.lines[1].baseline, 60 - 16 - 30.0f);
}

TEST(TextLayout, AlignsLinesInTheBox) {
  auto font = fixedFont();
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    float x;
    float baseline;
  };
  // "ab" is 20 wide and one 20-high line in a 100 x 60 box; glyphs stand on the baseline.
  const Case cases[] = {
      {TextHAlignment::kLeft, TextVAlignment::kTop, 0, 60 - 16},
      {TextHAlignment::kCenter, TextVAlignment::kCenter, 40, 40 - 16},
      {TextHAlignment::kRight, TextVAlignment::kBottom, 80, 20 - 16},
  };
  for (const Case& c : cases) {
    eng::TextLayoutOptions options{{100, 60}, c.h, c.v, 0};
    const eng::TextLayout layout = eng::layoutText("ab", *font, options);
    ASSERT_EQ(layout.quads.size(), 2u);
    EXPECT_EQ(layout.size, eng::Size(100, 60));
    EXPECT_FLOAT_EQ(layout.quads[0].rect.origin.x, c.x);
    EXPECT_FLOAT_EQ(layout.quads[1].rect.origin.x, c.x + 10);
    // The glyphs have yoffset 0 and a height equal to base, so their bottom edge is the baseline
    // itself.
    EXPECT_FLOAT_EQ(layout.quads[0].rect.origin.y, c.baseline);
  }

  // Each line is aligned on its own.
  eng::TextLayoutOptions centred{{100, 0}, TextHAlignment::kCenter, TextVAlignment::kTop, 0};
  const eng::TextLayout two = eng::layoutText("ab\nabcd", *font, centred);
  // The lines are 20 and 40 wide, which gives (100 - 20) / 2 = 40 and (100 - 40) / 2 = 30.
  EXPECT_FLOAT_EQ(two.lines[0].x, 40);
  EXPECT_FLOAT_EQ(two.lines[1].x, 30);
}

TEST(TextLayout, InvalidUtf8ShowsReplacementAndMissingCharsAreSkipped) {
  auto font = fixedFont();
  test::LogCapture log;
  // The literal is split because a hex escape takes in each hex digit that follows; "\xFFb" would
  // otherwise be read as one escape.
  const eng::TextLayout layout = eng::layoutText(
      "a\xFF"
      "b\xE6\xB8"
      "Z\x01"
      "c",
      *font);
  // The lone FF byte and the cut-off pair E6 B8 each become one replacement character.
  EXPECT_EQ(lineTexts(layout), (std::vector<std::u32string>{U"a\uFFFDb\uFFFDc"}));
  EXPECT_EQ(layout.size.width, 50.0f);  // 'Z' (not in the font) and the control byte take no room
  EXPECT_EQ(log.count("no char U+005A"), 1);
}

TEST(TextLayout, EmptyTextHasNoLinesAndTheBoxSizeWhenGiven) {
  auto font = fixedFont();
  EXPECT_EQ(eng::layoutText("", *font).size, eng::Size(0, 0));
  EXPECT_TRUE(eng::layoutText("", *font).lines.empty());
  eng::TextLayoutOptions boxed{{200, 50}, TextHAlignment::kLeft, TextVAlignment::kTop, 0};
  // Without text the box still sets the size, while an unbounded layout shrinks to zero.
  EXPECT_EQ(eng::layoutText("", *font, boxed).size, eng::Size(200, 50));
}

// Laying out into a layout that held other text gives what a fresh layout gives: nothing of
// the earlier text is left.
TEST(TextLayout, ALayoutFilledAgainHoldsOnlyTheNewText) {
  auto font = fixedFont();
  const eng::TextLayoutOptions wrapped{{60, 0}, TextHAlignment::kCenter, TextVAlignment::kTop, 0};
  // The pairs go from long to short, from short to long, from text to nothing and from nothing to
  // text, so both leftover entries and missing ones would show.
  const struct {
    const char* before;
    const char* after;
    eng::TextLayoutOptions options;
  } cases[] = {
      {"ab cd ef gh\nij", "a", wrapped},
      {"ab", "ab cd ef gh\nij", wrapped},
      {"ab cd", "", {}},
      {"", "abcd", {}},
  };
  for (const auto& c : cases) {
    eng::TextLayout reused;
    eng::layoutText(c.before, *font, c.options, reused);
    eng::layoutText(c.after, *font, c.options, reused);
    const eng::TextLayout fresh = eng::layoutText(c.after, *font, c.options);
    EXPECT_EQ(lineTexts(reused), lineTexts(fresh)) << c.before << " then " << c.after;
    EXPECT_EQ(reused.size, fresh.size) << c.after;
    // The counts must match before the loop indexes both lists.
    ASSERT_EQ(reused.quads.size(), fresh.quads.size()) << c.after;
    for (std::size_t i = 0; i < fresh.quads.size(); ++i) {
      EXPECT_EQ(reused.quads[i].rect, fresh.quads[i].rect) << c.after << " glyph " << i;
    }
  }
}

}  // namespace
