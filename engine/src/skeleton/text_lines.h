#pragma once
// Line-by-line reading of a text buffer without copying, for the atlas parser.

#include <optional>
#include <string_view>

namespace eng {

// Text without leading and trailing spaces, tabs and carriage returns.
[[nodiscard]] inline std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {}

  // The next line without its newline; nullopt at the end.
  std::optional<std::string_view> next() {
    if (done_) return std::nullopt;
    const std::size_t newline = rest_.find('\n');
    const std::string_view line = rest_.substr(0, newline);
    if (newline == std::string_view::npos) {
      done_ = true;
    } else {
      rest_ = rest_.substr(newline + 1);
    }
    return line;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

}  // namespace eng
