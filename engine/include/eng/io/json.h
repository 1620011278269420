#pragma once
// JSON documents read into values and written from them. Objects become
// ValueMap, arrays ValueVector, integers int (int64 when they do not fit),
// other numbers double. Malformed text gives one log line and null.

#include <string>
#include <string_view>

#include "eng/base/value.h"

namespace eng {

[[nodiscard]] Value parseJson(std::string_view text);
// Reads a file found through FileUtils; null when missing or malformed.
[[nodiscard]] Value readJsonFile(const std::string& filename);

// Compact JSON text of a value, object keys sorted. Bytes that are not UTF-8
// are replaced by U+FFFD; an int-keyed map is written with decimal keys.
[[nodiscard]] std::string writeJson(const Value& value);

}  // namespace eng
