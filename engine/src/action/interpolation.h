#pragma once
// Interpolation that lands exactly on both ends: a*(1-t) + b*t gives a at
// t = 0 and b at t = 1 without rounding, which a + (b-a)*t does not.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "eng/base/color.h"
#include "eng/base/vec2.h"

namespace eng::detail {

[[nodiscard]] inline float mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

[[nodiscard]] inline Vec2 mix(const Vec2& a, const Vec2& b, float t) {
  return {mix(a.x, b.x, t), mix(a.y, b.y, t)};
}

// Rounds to the nearest byte; easing that overshoots is held to 0..255.
[[nodiscard]] inline std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

[[nodiscard]] inline std::uint8_t mixByte(std::uint8_t a, std::uint8_t b, float t) {
  return toByte(mix(static_cast<float>(a), static_cast<float>(b), t));
}

[[nodiscard]] inline Color3B mix(const Color3B& a, const Color3B& b, float t) {
  return {mixByte(a.r, b.r, t), mixByte(a.g, b.g, t), mixByte(a.b, b.b, t)};
}

// Cubic Bezier through p0..p3 at t; exact at both ends.
[[nodiscard]] inline float bezier(float p0, float p1, float p2, float p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

[[nodiscard]] inline Vec2 bezier(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                                 float t) {
  return {bezier(p0.x, p1.x, p2.x, p3.x, t), bezier(p0.y, p1.y, p2.y, p3.y, t)};
}

}  // namespace eng::detail
