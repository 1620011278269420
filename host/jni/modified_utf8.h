#pragma once
// Java's "modified UTF-8" (what JNI's string functions speak) and standard
// UTF-8: characters beyond U+FFFF are surrogate pairs of three bytes each and
// NUL is two bytes. Bytes that are not UTF-8 become U+FFFD on the way in, as the engine's
// decoder replaces them.

#include <string>
#include <string_view>

namespace host {

[[nodiscard]] std::string toModifiedUtf8(std::string_view utf8);
[[nodiscard]] std::string fromModifiedUtf8(std::string_view modified);

}  // namespace host
