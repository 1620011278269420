/*
 * Converts text both ways between standard UTF-8 and the form JNI uses, going through code points.
 * Outward, a character above U+FFFF is split into two surrogates of three bytes each; inward, such
 * pairs are joined again and a half without its partner becomes U+FFFD. Malformed input is
 * replaced, not reported, so both directions always give a string.
 */
#include "modified_utf8.h"

#include <cstdint>

#include "eng/base/utf8.h"

namespace host {
namespace {

constexpr char32_t kReplacement = eng::kReplacementCharacter;

// Also encodes surrogates, which standard UTF-8 forbids: D83D becomes ED A0 BD.
void appendThreeBytes(std::string& out, char32_t unit) {
  out += static_cast<char>(0xE0 | (unit >> 12));
  out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (unit & 0x3F));
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    appendThreeBytes(out, c);
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one modified-UTF-8 character at `at` (advanced past it): the two-byte NUL and the
// halves of surrogate pairs come as they are; U+FFFD for a malformed or overlong sequence.
char32_t decodeModified(std::string_view text, std::size_t& at) {
  // Plain char may be signed, so the bytes are made unsigned before the lead byte is compared.
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  int length = 0;
  char32_t c = 0;
  // The smallest value that needs this length; anything below it is overlong, as C1 81 is for 'A'
  // (41).
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // A sequence cut off by the end costs one byte at a time: a final E2 82 gives two U+FFFD.
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const std::uint8_t next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its own:
      // C3 41 gives U+FFFD, then 'A'.
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  const bool modifiedNul = length == 2 && c == 0;
  if ((c < minimum && !modifiedNul) || c > 0x10FFFF) return kReplacement;
  return c;
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string toModifiedUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t c : eng::decodeUtf8(utf8)) {
    if (c == 0) {
      out += "\xC0\x80";
    } else if (c >= 0x10000) {
      // For U+1F600, v is F600: the upper ten bits give D83D and the lower ten DE00.
      const char32_t v = c - 0x10000;
      appendThreeBytes(out, 0xD800 + (v >> 10));
      appendThreeBytes(out, 0xDC00 + (v & 0x3FF));
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::string fromModifiedUtf8(std::string_view modified) {
  std::string out;
  out.reserve(modified.size());
  for (std::size_t at = 0; at < modified.size();) {
    char32_t c = decodeModified(modified, at);
    if (isHighSurrogate(c)) {
      // Looks ahead on a copy of the position, so a character that is not a low surrogate stays
      // unread and is decoded in the next round.
      std::size_t next = at;
      const char32_t low = next < modified.size() ? decodeModified(modified, next) : 0;
      if (isLowSurrogate(low)) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        at = next;
      } else {
        c = kReplacement;
      }
    } else if (isLowSurrogate(c)) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace host
