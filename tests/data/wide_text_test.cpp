/*
 * Checks two routes between wide strings and UTF-8. FontToUTF8 and WStrToUTF8 substitute a
 * replacement for what they cannot encode, while ws2s and s2ws give up on the whole string, log
 * once and return empty. Expected bytes are written as escapes, so they do not hang on the
 * encoding of the source.
 */
#include "data/wide_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/log_capture.h"

namespace {

TEST(WideText, Utf8EncodingAtEveryLengthBoundary) {
  const struct {
    char32_t codePoint;
    std::string bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x20AC, "\xe2\x82\xac"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
      {0x110000, "?"},
      // Surrogates have no UTF-8 form: both ends of the range and their neighbours.
      {0xD7FF, "\xed\x9f\xbf"},
      {0xD800, "\xef\xbf\xbd"},
      {0xDBFF, "\xef\xbf\xbd"},
      {0xDC00, "\xef\xbf\xbd"},
      {0xDFFF, "\xef\xbf\xbd"},
      {0xE000, "\xee\x80\x80"},
  };
  for (const auto& c : cases) {
    // The cast needs a wchar_t of 32 bits: with 16 bits, 0x10000 would be cut to 0 before it
    // reached the encoder.
    const std::wstring text(1, static_cast<wchar_t>(c.codePoint));
    EXPECT_EQ(FontToUTF8(text), c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
  }
}

TEST(WideText, EncoderReplacesItsOutput) {
  // Starting from text shows that the encoder overwrites instead of appending, and that empty
  // input clears the string too.
  std::string out = "old text";
  WStrToUTF8(out, L"\x5854!");
  EXPECT_EQ(out, "\xe5\xa1\x94!");
  WStrToUTF8(out, L"");
  EXPECT_EQ(out, "");
}

TEST(WideText, LocaleConversionsRoundTripChineseText) {
  const std::wstring wide = L"\x6258\x7ef4\x62c9 tower \x20ac";
  const std::string bytes = "\xe6\x89\x98\xe7\xbb\xb4\xe6\x8b\x89 tower \xe2\x82\xac";
  EXPECT_EQ(ws2s(wide), bytes);  // three bytes a character, more than twice the wide length
  EXPECT_EQ(s2ws(bytes), wide);
  EXPECT_EQ(ws2s(L""), "");
  EXPECT_EQ(s2ws(""), L"");
}

TEST(WideText, LocaleConversionsLeaveTheProcessLocaleAlone) {
  // A null locale only queries. The answer is copied into a string because later setlocale calls
  // may overwrite the buffer it points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  (void)ws2s(L"\x5854");
  (void)s2ws("\xe5\xa1\x94");
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(WideText, UnconvertibleTextLogsAndGivesEmpty) {
  test::LogCapture capture;
  // The bytes 0xff and 0xfe never occur in UTF-8. The valid "ok " before them is dropped as well,
  // so callers get no partial text.
  EXPECT_EQ(s2ws("ok \xff\xfe broken"), L"");
  EXPECT_EQ(ws2s(std::wstring(L"ok ") + static_cast<wchar_t>(0xD800)), "");  // a lone surrogate
  EXPECT_EQ(capture.count("s2ws: "), 1);
  EXPECT_EQ(capture.count("ws2s: "), 1);
}

}  // namespace
