#pragma once
// The one UTF-8 codec. Well-formed means what Unicode says: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence. Text shown on screen is decoded with each
// maximal invalid subsequence replaced by one U+FFFD; text that is stored or written must be
// well-formed and is checked with isValidUtf8.

#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Code points of the text; never fails, never reads past the end. After an invalid
// subsequence decoding resumes at the next byte that may start a sequence.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);
// The same into `out` (replaced, its storage reused).
void decodeUtf8(std::string_view text, std::u32string& out);

// True when the bytes are well-formed UTF-8 (the empty text is).
[[nodiscard]] bool isValidUtf8(std::string_view text);

}  // namespace eng
