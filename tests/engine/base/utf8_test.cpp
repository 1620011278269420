/*
 * Runs one table of byte sequences through both the UTF-8 decoder and the validator, so the two
 * cannot drift apart on what counts as well formed. Decoding does not fail on bad input; it puts
 * replacement characters in place of the broken parts, and the number of them is checked too.
 */
#include "eng/base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  std::string bytes;
  std::u32string decoded;  // each maximal invalid subsequence as one U+FFFD
  // Cannot be derived from decoded: a correctly encoded U+FFFD in the input is valid.
  bool valid;
};

TEST(Utf8, OneRuleForDecodingAndValidation) {
  const std::u32string r(1, eng::kReplacementCharacter);
  // A cut-off but plausible prefix such as E6 B8 gives one replacement. In ED A0 80 the second
  // byte may not follow ED, so each of the three bytes is replaced by itself. The "a\x80" literal
  // is split before "b" because a hex escape would otherwise take the b as another digit.
  const Case cases[] = {
      {"empty", "", U"", true},
      {"ascii", "a+1", U"a+1", true},
      {"two three four bytes", "\xC3\xA9\xE6\xB8\xB8\xF0\x9F\x98\x80", U"\u00E9\u6E38\U0001F600",
       true},
      {"edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80",
       U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000", true},
      {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
      {"a literal replacement character", "\xEF\xBF\xBD", r, true},
      {"stray continuation",
       "a\x80"
       "b",
       U"a" + r + U"b", false},
      {"truncated at end", "a\xE6\xB8", U"a" + r, false},
      {"truncated four byte", "\xF0\x9F\x98", r, false},
      {"truncated before ascii", "\xE6z", r + U"z", false},
      {"overlong slash", "\xC0\xAF", r + r, false},
      {"overlong three byte", "\xE0\x80\xAF", r + r + r, false},
      {"overlong four byte", "\xF0\x8F\xBF\xBF", r + r + r + r, false},
      {"surrogate", "\xED\xA0\x80", r + r + r, false},
      {"last surrogate", "\xED\xBF\xBF", r + r + r, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r, false},
      {"five byte lead", "\xF8\x88\x80\x80\x80", r + r + r + r + r, false},
      {"invalid lead bytes", "\xFF\xFE", r + r, false},
      {"lead interrupted by lead", "\xE6\xE6\xB8\xB8", r + U"\u6E38", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::decodeUtf8(c.bytes), c.decoded) << c.name;
    EXPECT_EQ(eng::isValidUtf8(c.bytes), c.valid) << c.name;
  }
}

}  // namespace
