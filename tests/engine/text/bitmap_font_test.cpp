/*
 * Exercises the parser for text bitmap-font descriptions, from input string to metrics, page
 * paths, char records, kerning and baseline-relative glyph quads. Good input must give a font that
 * answers lookups; rejected input must give null and a single log line that names the source. Most
 * tests pass the description as a string together with a name, which the parser uses both in its
 * messages and to find the folder of the page images. Where messages matter, the log capture is
 * created before the call whose lines it counts.
 */
#include "eng/text/bitmap_font.h"

#include <gtest/gtest.h>

#include "engine/text/bitmap_font_fixture.h"
#include "support/log_capture.h"

namespace {

TEST(BitmapFont, ReadsCommonPagesCharsAndKernings) {
  auto font = eng::BitmapFont::parse(test::kNumberFont, "game/images/UI/number.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->fontSize(), 32);
  EXPECT_EQ(font->lineHeight(), 40);
  EXPECT_EQ(font->base(), 32);
  ASSERT_EQ(font->pageCount(), 1);
  // The page file name is joined to the folder of the description's own path.
  EXPECT_EQ(font->pagePath(0), "game/images/UI/number.png");

  const eng::BitmapFont::Char* slash = font->findChar(U'/');
  ASSERT_NE(slash, nullptr);
  // The values come from the row with id=47, the code of '/': x=20, y=30, width=12, height=30.
  EXPECT_EQ(slash->rect, (eng::PixelRect{20, 30, 12, 30}));
  EXPECT_EQ(slash->yOffset, 2);
  EXPECT_EQ(slash->xAdvance, 12);
  EXPECT_FLOAT_EQ(font->kerning(U'1', U'1'), -4.0f);
  EXPECT_FLOAT_EQ(font->kerning(U'/', U'2'), -3.0f);
  // Kerning pairs are ordered. The font lists 47 before 50, so '/' then '2' gives -3 while '2'
  // then '/' has no entry and gives 0.
  EXPECT_FLOAT_EQ(font->kerning(U'2', U'/'), 0.0f);

  // The glyph quad stands relative to the baseline: base - yoffset - height above it.
  const auto plus = font->glyph(U'+');
  ASSERT_TRUE(plus.has_value());
  // The left edge is xoffset 2, and the bottom edge is 32 - 10 - 16 = 6 above the baseline.
  EXPECT_EQ(plus->quad, eng::Rect(2, 32 - 10 - 16, 16, 16));
}

TEST(BitmapFont, MissingCharIsReportedOncePerFontAndChar) {
  test::LogCapture log;
  auto font = eng::BitmapFont::parse(test::kNumberFont, "number.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->glyph(U'A').has_value());
  // The repeated lookup still fails but must add no second message.
  EXPECT_FALSE(font->glyph(U'A').has_value());
  EXPECT_FALSE(font->glyph(U'\u6E38').has_value());
  EXPECT_EQ(log.count("number.fnt: no char U+0041"), 1);
  EXPECT_EQ(log.count("number.fnt: no char U+6E38"), 1);
  // The total guards against extra lines with other wording, which the two counts above would
  // miss.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(BitmapFont, MalformedDescriptionsGiveNullAndOneLogLine) {
  const std::string common = "common lineHeight=20 base=16 pages=1\n";
  const std::string page = "page id=0 file=\"a.png\"\n";
  const std::string goodChar =
      "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6\n";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The limit cases sit one step outside what MetricsAtTheLimitAreRead accepts, or far beyond it:
  // 65537 against 65536, and id 1114112 against 1114111, which is U+10FFFF. The case with the huge
  // negative base has no chars either, so it also shows that the common line is checked first.
  const Case cases[] = {
      {"empty", "", "no common line"},
      {"no common", page + goodChar, "page before common"},
      {"binary", "BMF\x03rest", "binary descriptions are not supported"},
      {"zero line height", "common lineHeight=0 base=0 pages=1\n" + page + goodChar,
       "impossible lineHeight"},
      {"page id out of range", common + "page id=1 file=\"a.png\"\n" + goodChar,
       "page needs an id below the page count"},
      {"page without file", common + "page id=0\n" + goodChar, "page needs"},
      {"missing page line", "common lineHeight=20 base=16 pages=2\n" + page + goodChar,
       "a page has no file"},
      {"no chars", common + page, "no chars"},
      {"char without xadvance",
       common + page + "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0\n",
       "line 3: char needs"},
      {"char with garbage number",
       common + page + "char id=6x5 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6\n",
       "line 3: char needs"},
      {"char with negative size",
       common + page + "char id=65 x=0 y=0 width=-5 height=5 xoffset=0 yoffset=0 xadvance=6\n",
       "negative"},
      {"char on a missing page",
       common + page +
           "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 page=3\n",
       "missing page"},
      {"kerning without amount", common + page + goodChar + "kerning first=65 second=65\n",
       "kerning needs"},
      // base - yoffset and x + width must not overflow.
      {"base beyond the metric limit", "common lineHeight=20 base=-2147483648 pages=1\n" + page,
       "impossible lineHeight"},
      {"yoffset beyond the metric limit",
       common + page + "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=65537 xadvance=6\n",
       "out of range"},
      {"x beyond the metric limit",
       common + page +
           "char id=65 x=2147483647 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6\n",
       "out of range"},
      {"id beyond unicode",
       common + page + "char id=1114112 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6\n",
       "out of range"},
      {"kerning amount beyond the metric limit",
       common + page + goodChar + "kerning first=65 second=65 amount=-65537\n", "kerning needs"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the messages of earlier cases out of the count.
    test::LogCapture log;
    EXPECT_EQ(eng::BitmapFont::parse(c.text, "bad.fnt"), nullptr) << c.name;
    // This is an assertion because the last check reads the first log line when it prints a
    // failure.
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(log.count("BitmapFont::load bad.fnt"), 1) << c.name;
    EXPECT_EQ(log.count(c.message), 1) << c.name << ": " << log.lines()[0];
  }
}

TEST(BitmapFont, MetricsAtTheLimitAreRead) {
  const auto font = eng::BitmapFont::parse(
      "common lineHeight=65536 base=-65536 pages=1\npage id=0 file=\"a.png\"\n"
      "char id=1114111 x=65536 y=65536 width=65536 height=65536 xoffset=-65536 yoffset=65536 "
      "xadvance=65536\nkerning first=1114111 second=1114111 amount=-65536\n",
      "limit.fnt");
  ASSERT_NE(font, nullptr);
  const auto glyph = font->glyph(U'\U0010FFFF');
  ASSERT_TRUE(glyph.has_value());
  // base - yoffset - height is -65536 three times over, -196608, which a float holds exactly.
  EXPECT_EQ(glyph->quad.origin.y, -65536.0f - 65536.0f - 65536.0f);
  EXPECT_EQ(font->kerning(U'\U0010FFFF', U'\U0010FFFF'), -65536.0f);
}

TEST(BitmapFont, MissingFileGivesNullAndOneLogLine) {
  test::LogCapture log;
  // The message from loadFile carries the path, and the missing file must not lead to a second
  // message from the parser.
  EXPECT_EQ(eng::BitmapFont::loadFile("no/such/number.fnt"), nullptr);
  EXPECT_EQ(log.count("no/such/number.fnt: cannot read the file"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(BitmapFont, ToleratesCrLfQuotedSpacesAndUnknownTags) {
  // Carriage returns, spaces inside quotes and a line with an unknown tag must all pass without
  // spoiling the values around them.
  const std::string text =
      "info face=\"Game Numbers\" size=24\r\n"
      "common lineHeight=30 base=24 pages=1\r\n"
      "page id=0 file=\"page one.png\"\r\n"
      "chars count=1\r\n"
      "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\r\n"
      "future key=value\r\n";
  auto font = eng::BitmapFont::parse(text, "fonts/n.fnt");
  ASSERT_NE(font, nullptr);
  // The space inside the quotes belongs to the file name and does not end the value.
  EXPECT_EQ(font->pagePath(0), "fonts/page one.png");
  ASSERT_NE(font->findChar(U'A'), nullptr);
  // xadvance is the last value on its line, so reading 7 shows that the carriage return after it
  // is not taken as part of the number.
  EXPECT_EQ(font->findChar(U'A')->xAdvance, 7);
}

}  // namespace
