/*
 * Picks numbers out of a text in order without checking its structure, so "{{1,2},{3,4}}" and "1 2
 * 3 4" read alike.
 */
#include "scene/brace_text.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace eng {
namespace {

// The first `N` numbers of the text, skipping braces, commas and spaces.
template <std::size_t N>
std::array<float, N> numbers(std::string_view text) {
  std::array<float, N> values{};
  std::size_t found = 0;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (p < end && found < N) {
    float value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error == std::errc()) {
      values[found++] = value;
      p = next;
    } else {
      // from_chars accepts no leading space, brace or comma, so one character is dropped and the
      // parse tried again; every pass advances, and the loop ends.
      ++p;
    }
  }
  return values;
}

}  // namespace

Vec2 parseBracePoint(std::string_view text) {
  const auto v = numbers<2>(text);
  return {v[0], v[1]};
}

Size parseBraceSize(std::string_view text) {
  const auto v = numbers<2>(text);
  return {v[0], v[1]};
}

Rect parseBraceRect(std::string_view text) {
  const auto v = numbers<4>(text);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace eng
