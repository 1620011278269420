/*
 * Turns bytes into Base64 text and back, shifting bits through a 32-bit group in both directions.
 * The reverse table is built from the encoder's alphabet at compile time, so the two cannot
 * disagree.
 */
#include "io/base64.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotBase64 = 0xFF;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kNotBase64;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  std::string text;
  // Four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u;
      group = (group << 8) | byte;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of count bytes fills count + 1 sextets and the rest is padding, so "M" gives
      // "TQ==".
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  int padding = 0;
  for (const char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const std::uint8_t sextet = kDecode[static_cast<unsigned char>(c)];
    if (sextet == kNotBase64 || padding > 0) return std::nullopt;  // no data after padding
    // Bits already emitted may run off the top; only the low `bits` bits are still unread.
    group = (group << 6) | sextet;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  // Leftover bits must be zero padding of a group of 2 or 3 sextets (with or without '=').
  const bool wholeGroups = bits == 0 || bits == 2 || bits == 4;
  // A lone sextet leaves 6 bits, too few for a byte. "TR==" fails because its 4 leftover bits are
  // 0001.
  if (!wholeGroups || padding > 2 || (group & ((1u << bits) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace eng
