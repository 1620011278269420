#pragma once
// Reading font and font-description files: the one place the text module touches the file system.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "eng/text/font_face.h"

namespace eng::text_detail {

// The whole file, or nothing when it cannot be read (no log line; callers report).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path);
// The whole file mapped read-only (read into memory where it cannot be mapped); null when it
// cannot be read or is empty (no log line; callers report).
[[nodiscard]] FontBytes mapFontFile(const std::string& path);

}  // namespace eng::text_detail
