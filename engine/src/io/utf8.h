#pragma once
// UTF-8 validation for text that must be stored or written as UTF-8.

#include <string_view>

namespace eng {

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
[[nodiscard]] bool isValidUtf8(std::string_view text);

}  // namespace eng
