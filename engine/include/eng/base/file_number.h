#pragma once
// Numbers read from files are untrusted: an integer is taken only from a finite value inside
// the integer type's range, and a size, position or rectangle only from finite values.

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>

#include "eng/base/log.h"

namespace eng {

// value truncated toward zero, or nothing when it is NaN, infinite or outside T.
template <std::integral T>
[[nodiscard]] std::optional<T> integralFrom(double value) {
  constexpr int kBits = std::numeric_limits<T>::digits;  // value bits, without the sign
  const double limit = std::ldexp(1.0, kBits);           // 2^bits: the first value beyond max
  const double lowest = std::numeric_limits<T>::is_signed ? -limit : 0.0;
  // NaN fails both comparisons; the range check is on the truncated value.
  const double whole = std::trunc(value);
  if (!(whole >= lowest && whole < limit)) return std::nullopt;
  return static_cast<T>(whole);
}

// The same, with fallback and one log line "<tag>: <what>: <value> is out of range" instead
// of nothing.
template <std::integral T>
[[nodiscard]] T integralOr(double value, T fallback, const char* tag, const std::string& what) {
  if (const std::optional<T> converted = integralFrom<T>(value)) return *converted;
  log(tag, "%s: %g is out of range", what.c_str(), value);
  return fallback;
}

}  // namespace eng
