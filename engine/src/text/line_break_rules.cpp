#include "text/line_break_rules.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace eng::text_detail {
namespace {

// Closing marks that must not start a line.
constexpr std::u32string_view kNoLineStart =
    U",.;:!?)]}%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017"
    U"\u3019\u301B\u30FC\u3005\u309D\u309E\u30FD\u30FE\u30FB\uFF01\uFF09\uFF0C\uFF0E\uFF1A"
    U"\uFF1B\uFF1F\uFF3D\uFF5D\uFF05";
// Opening marks that must not end a line.
constexpr std::u32string_view kNoLineEnd =
    U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\uFF08\uFF3B\uFF5B";

constexpr std::array<std::pair<char32_t, char32_t>, 12> kCjkRanges{{
    {0x1100, 0x11FF},    // Hangul Jamo
    {0x2E80, 0x2FFF},    // radicals
    {0x3000, 0x303F},    // CJK symbols and punctuation
    {0x3040, 0x31FF},    // kana, bopomofo, Hangul compatibility
    {0x3200, 0x4DBF},    // enclosed, compatibility, extension A
    {0x4E00, 0x9FFF},    // unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7AF},    // Hangul syllables
    {0xF900, 0xFAFF},    // compatibility ideographs
    {0xFE30, 0xFE4F},    // compatibility forms
    {0xFF00, 0xFFEF},    // full-width forms
    {0x20000, 0x3FFFF},  // supplementary ideographs
}};

bool contains(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}

}  // namespace

bool isCjk(char32_t c) {
  return std::any_of(kCjkRanges.begin(), kCjkRanges.end(),
                     [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool canBreakBetween(char32_t before, char32_t after) {
  if (contains(kNoLineStart, after) || contains(kNoLineEnd, before)) return false;
  return isBreakingSpace(before) || isCjk(before) || isCjk(after);
}

}  // namespace eng::text_detail
