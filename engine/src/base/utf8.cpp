#include "eng/base/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>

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
  if (byte >= 0xC2 && byte <= 0xDF) return {1, byte & 0x1Fu, 0x80, 0xBF};
  if (byte == 0xE0) return {2, byte & 0x0Fu, 0xA0, 0xBF};
  if (byte == 0xED) return {2, byte & 0x0Fu, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, byte & 0x0Fu, 0x80, 0xBF};
  if (byte == 0xF0) return {3, byte & 0x07u, 0x90, 0xBF};
  if (byte == 0xF4) return {3, byte & 0x07u, 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, byte & 0x07u, 0x80, 0xBF};
  return {-1, 0, 0, 0};
}

// The code point of the sequence at `at`, which moves past it; for an invalid sequence none,
// and `at` moves past its maximal invalid subsequence (the offending byte starts the next).
std::optional<char32_t> decodeNext(std::string_view text, std::size_t& at) {
  const LeadByte lead = classifyLead(static_cast<std::uint8_t>(text[at++]));
  if (lead.continuationCount < 0) return std::nullopt;
  char32_t codePoint = lead.initialBits;
  for (int k = 0; k < lead.continuationCount; ++k) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(text[at]);
    const std::uint8_t low = k == 0 ? lead.minSecond : 0x80;
    const std::uint8_t high = k == 0 ? lead.maxSecond : 0xBF;
    if (byte < low || byte > high) return std::nullopt;
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
    ++at;
  }
  return codePoint;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string result;
  decodeUtf8(text, result);
  return result;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    out.push_back(decodeNext(text, at).value_or(kReplacementCharacter));
  }
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (!decodeNext(text, at)) return false;
  }
  return true;
}

}  // namespace eng
