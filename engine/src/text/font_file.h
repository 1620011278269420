#pragma once
// Reading font and font-description files: the one place the text module touches the file system.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::text_detail {

// The whole file, or nothing when it cannot be read (no log line; callers report).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path);

}  // namespace eng::text_detail
