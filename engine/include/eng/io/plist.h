#pragma once
// Property lists in their XML form, read into values and written from them.
// Elements: dict, array, string, integer (int, or int64 when it does not fit),
// real (double), true, false, date (kept as its text) and data (base64,
// decoded into a string of bytes). A malformed list gives one log line and an
// empty result.

#include <string>
#include <string_view>

#include "eng/base/value.h"

namespace eng {

// The root value of a property list of any kind; null when malformed.
[[nodiscard]] Value parsePlist(std::string_view text);
// A property list whose root is a dict; empty when malformed or another kind.
[[nodiscard]] ValueMap readPlistData(std::string_view text);
// Reads a file found through FileUtils; empty when missing or malformed.
[[nodiscard]] ValueMap readPlistFile(const std::string& filename);

// The XML text of a dict: keys sorted, null entries left out, texts that are
// not valid XML text (binary bytes) written as data.
[[nodiscard]] std::string writePlist(const ValueMap& dict);
// Writes the dict atomically to a full path; false (logged) on failure.
bool writePlistFile(const ValueMap& dict, const std::string& path);

}  // namespace eng
