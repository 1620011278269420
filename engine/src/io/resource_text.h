#pragma once
// The text of a resource file for the readers of file formats.

#include <optional>
#include <string>

namespace eng {

struct ResourceText {
  std::string path;  // the full path it was found at
  std::string text;
};

// Finds the file through FileUtils and reads it; when missing, logs
// "<tag>: <operation>: no file <filename>" and gives nothing.
[[nodiscard]] std::optional<ResourceText> readResourceText(const char* tag, const char* operation,
                                                           const std::string& filename);

}  // namespace eng
