#include "io/brace_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

// The first `N` numbers of the text, skipping braces, commas and spaces; nothing when one of
// them is not finite.
template <std::size_t N>
std::optional<std::array<float, N>> numbers(std::string_view text) {
  std::array<float, N> values{};
  std::size_t found = 0;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (p < end && found < N) {
    float value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error == std::errc()) {
      if (!std::isfinite(value)) return std::nullopt;
      values[found++] = value;
      p = next;
    } else if (error == std::errc::result_out_of_range) {
      return std::nullopt;  // beyond float: as good as infinite
    } else {
      ++p;
    }
  }
  return values;
}

}  // namespace

std::optional<Vec2> parseBracePoint(std::string_view text) {
  const auto v = numbers<2>(text);
  if (!v) return std::nullopt;
  return Vec2{(*v)[0], (*v)[1]};
}

std::optional<Size> parseBraceSize(std::string_view text) {
  const auto v = numbers<2>(text);
  if (!v) return std::nullopt;
  return Size{(*v)[0], (*v)[1]};
}

std::optional<Rect> parseBraceRect(std::string_view text) {
  const auto v = numbers<4>(text);
  if (!v) return std::nullopt;
  return Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

}  // namespace eng
