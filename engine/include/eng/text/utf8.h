#pragma once
// UTF-8 decoding for text shown on screen: never fails, never reads past the end.

#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8 into code points. Each maximal invalid subsequence (stray continuation
// byte, truncated or overlong sequence, surrogate, value above U+10FFFF) becomes one
// U+FFFD, as Unicode recommends, so decoding resumes at the next possible lead byte.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);

}  // namespace eng
