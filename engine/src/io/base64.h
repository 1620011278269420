#pragma once
// Base64 (RFC 4648, standard alphabet, '=' padding) for the data element of property lists.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

[[nodiscard]] std::string encodeBase64(std::string_view bytes);
// Decodes text with whitespace anywhere in it; nothing when it is not base64.
[[nodiscard]] std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace eng
