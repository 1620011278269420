#pragma once
// Bitmap-font descriptions for text tests; no page image is needed to lay text out.

#include <string>

namespace test {

// The shape of the game's number fonts: digits, "+", "-", "x", "/" and a space,
// with two kerning pairs ("11" and "/2").
inline const char* const kNumberFont = R"(info face="number" size=32 bold=0 padding=0,0,0,0
common lineHeight=40 base=32 scaleW=256 scaleH=64 pages=1 packed=0
page id=0 file="number.png"
chars count=16
char id=48 x=0   y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=49 x=20  y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=50 x=40  y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=51 x=60  y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=52 x=80  y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=53 x=100 y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=54 x=120 y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=55 x=140 y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=56 x=160 y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=57 x=180 y=0  width=18 height=28 xoffset=1 yoffset=4  xadvance=20 page=0 chnl=15
char id=43 x=200 y=0  width=16 height=16 xoffset=2 yoffset=10 xadvance=20 page=0 chnl=15
char id=45 x=220 y=0  width=14 height=4  xoffset=3 yoffset=16 xadvance=20 page=0 chnl=15
char id=120 x=0  y=30 width=16 height=16 xoffset=0 yoffset=12 xadvance=16 page=0 chnl=15
char id=47 x=20  y=30 width=12 height=30 xoffset=0 yoffset=2  xadvance=12 page=0 chnl=15
char id=32 x=0   y=0  width=0  height=0  xoffset=0 yoffset=0  xadvance=10 page=0 chnl=15
kernings count=2
kerning first=49 second=49 amount=-4
kerning first=47 second=50 amount=-3
)";

// Every glyph as wide as its advance and 16 high, standing on the baseline:
// letters 10, CJK characters and full-width punctuation 20, space 6, U+FFFD 10.
inline std::string fixedWidthFont() {
  std::string text =
      "common lineHeight=20 base=16 scaleW=512 scaleH=512 pages=1\n"
      "page id=0 file=\"fixed.png\"\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6\n";
  auto add = [&text](char32_t c, int advance) {
    text += "char id=" + std::to_string(static_cast<unsigned>(c)) +
            " x=0 y=0 width=" + std::to_string(advance) +
            " height=16 xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) + "\n";
  };
  for (char32_t c = U'a'; c <= U'z'; ++c) add(c, 10);
  for (char32_t c : std::u32string_view(U"游戏结束，。（）")) add(c, 20);
  add(U'\uFFFD', 10);
  return text;
}

}  // namespace test
