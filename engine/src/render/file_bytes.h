#pragma once
// Reads a whole file into memory (until the file service of the io module takes over).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The file's bytes, or nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path);

}  // namespace eng
