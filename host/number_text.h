#pragma once
// Whole-text number reading for the command line and scripts: "12x" or "" is no number.

#include <charconv>
#include <optional>
#include <string_view>

namespace host {

template <class T>
[[nodiscard]] std::optional<T> parseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  return value;
}

}  // namespace host
