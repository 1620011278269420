/*
 * Checks that decoding UTF-8 bytes gives the right code points and puts one replacement character
 * for each invalid piece.
 */
#include "eng/text/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

TEST(Utf8, DecodesValidTextAndReplacesEachInvalidSubsequenceOnce) {
  const std::u32string r(1, eng::kReplacementCharacter);
  // E6 B8 is a valid start of a character, so the cut-off pair gives one replacement. 80 may not
  // follow E0, so E0 80 AF gives three.
  const Case cases[] = {
      {"ascii", "a+1", U"a+1"},
      {"two three four bytes", "\xC3\xA9\xE6\xB8\xB8\xF0\x9F\x98\x80", U"\u00E9\u6E38\U0001F600"},
      {"stray continuation",
       "a\x80"
       "b",
       U"a" + r + U"b"},
      {"truncated at end", "a\xE6\xB8", U"a" + r},
      {"truncated before ascii", "\xE6z", r + U"z"},
      {"overlong slash", "\xC0\xAF", r + r},
      {"overlong three byte", "\xE0\x80\xAF", r + r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"invalid lead bytes", "\xFF\xFE", r + r},
      {"lead interrupted by lead", "\xE6\xE6\xB8\xB8", r + U"\u6E38"},
      {"empty", "", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::decodeUtf8(c.bytes), c.expected) << c.name;
}

}  // namespace
