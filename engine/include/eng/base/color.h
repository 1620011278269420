/*
 * Defines three plain colour structs that default to opaque white and convert between byte and
 * float channels. Going from bytes to floats divides each channel by 255, and an RGB colour takes
 * its alpha from the caller because it has none. Conversions between the two RGBA forms are
 * explicit, so a change of scale is visible where it happens.
 */
#pragma once
// Colours: 8-bit RGB and RGBA, and float RGBA in 0..1.

#include <cstdint>

namespace eng {

struct Color4F;

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;

  // Only declared here, since a struct is incomplete inside its own body; the constexpr
  // definitions follow once all three types are complete.
  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  // Has no inline body because Color4F is still incomplete here and its channels cannot be read
  // yet.
  explicit Color4B(const Color4F& c);
  constexpr bool operator==(const Color4B&) const = default;

  static const Color4B WHITE, BLACK, TRANSPARENT;
};

struct Color4F {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr explicit Color4F(const Color4B& c)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  // Only the bytes are scaled; alpha is stored as given, so it must already be in 0..1. RED with
  // 0.5f gives {1, 0, 0, 0.5}.
  constexpr Color4F(const Color3B& c, float alpha)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
  constexpr bool operator==(const Color4F&) const = default;

  static const Color4F WHITE, BLACK, TRANSPARENT;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::TRANSPARENT{0, 0, 0, 0};

}  // namespace eng
