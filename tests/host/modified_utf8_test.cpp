/*
 * Converts strings to modified UTF-8 and back through a table, checking both directions on each
 * row. The third column is separate because malformed input does not come back: it has already
 * become replacement characters.
 */
#include "modified_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModifiedUtf8, StandardTextRoundTripsAndOddBytesBecomeReplacements) {
  struct Case {
    std::string utf8;
    std::string modified;
    std::string back;  // fromModifiedUtf8(modified)
  };
  const std::string kReplacement = "\xEF\xBF\xBD";
  const std::string r2 = kReplacement + kReplacement;
  const std::string r3 = r2 + kReplacement;
  // U+1F600 less 0x10000 is 0xF600, which splits into the surrogates D83D and DE00, three bytes
  // each: ED A0 BD and ED B8 80. A NUL becomes C0 80, and its strings need an explicit length or
  // they would end at the NUL.
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"\xC3\xA9\xE4\xB8\xAD", "\xC3\xA9\xE4\xB8\xAD", "\xC3\xA9\xE4\xB8\xAD"},  // é中
      {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80"},      // U+1F600
      {std::string("a\0b", 3),
       "a\xC0\x80"
       "b",
       std::string("a\0b", 3)},
      {"\xFF", kReplacement, kReplacement},
      {"a\xE4\xB8", "a" + kReplacement, "a" + kReplacement},  // one truncated sequence
      {"\xC0\xAF", r2, r2},                                   // an overlong "/" is not a "/"
      {"\xED\xA0\x80", r3, r3},                               // a lone surrogate is not UTF-8
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::toModifiedUtf8(c.utf8), c.modified) << c.utf8;
    EXPECT_EQ(host::fromModifiedUtf8(c.modified), c.back) << c.utf8;
  }
  EXPECT_EQ(host::fromModifiedUtf8("\xED\xA0\xBD"
                                   "x"),
            kReplacement + "x")
      << "unpaired high half";
}

}  // namespace
