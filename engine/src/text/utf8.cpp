/*
 * Decodes UTF-8 into code points and puts kReplacementCharacter where the input is malformed, so
 * decoding itself has no failure result. classifyLead() tells how many bytes follow and which
 * second bytes are allowed; decodeUtf8() then consumes them one at a time.
 */
#include "eng/text/utf8.h"

#include <cstdint>

namespace eng {
namespace {

struct LeadByte {
  int continuationCount;  // -1: not a valid lead byte
  char32_t initialBits;
  std::uint8_t minSecond;  // tighter range of the second byte rules out overlongs and surrogates
  std::uint8_t maxSecond;
};

LeadByte classifyLead(std::uint8_t byte) {
  if (byte < 0x80) return {0, byte, 0, 0};
  // 0xC0 and 0xC1 could only begin overlong forms, so they end up as -1, like stray continuation
  // bytes.
  if (byte >= 0xC2 && byte <= 0xDF) return {1, byte & 0x1Fu, 0x80, 0xBF};
  if (byte == 0xE0) return {2, byte & 0x0Fu, 0xA0, 0xBF};
  // Must be tested before the next range, which also contains 0xED.
  if (byte == 0xED) return {2, byte & 0x0Fu, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, byte & 0x0Fu, 0x80, 0xBF};
  if (byte == 0xF0) return {3, byte & 0x07u, 0x90, 0xBF};
  if (byte == 0xF4) return {3, byte & 0x07u, 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, byte & 0x07u, 0x80, 0xBF};
  return {-1, 0, 0, 0};
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string result;
  // Each code point uses at least one byte, so this is enough.
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const LeadByte lead = classifyLead(static_cast<std::uint8_t>(text[i++]));
    if (lead.continuationCount < 0) {
      result.push_back(kReplacementCharacter);
      continue;
    }
    char32_t codePoint = lead.initialBits;
    bool complete = true;
    for (int k = 0; k < lead.continuationCount; ++k) {
      const auto byte = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
      const std::uint8_t low = k == 0 ? lead.minSecond : 0x80;
      const std::uint8_t high = k == 0 ? lead.maxSecond : 0xBF;
      if (i >= text.size() || byte < low || byte > high) {
        complete = false;  // the offending byte is left to start the next sequence
        break;
      }
      // Each byte adds six bits: E6 B8 B8 goes from 0x6 to 0x1B8 to 0x6E38.
      codePoint = (codePoint << 6) | (byte & 0x3Fu);
      ++i;
    }
    result.push_back(complete ? codePoint : kReplacementCharacter);
  }
  return result;
}

}  // namespace eng
