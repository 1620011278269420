/*
 * Provides the small 2D value types used for geometry, with arithmetic done component by
 * component. Vec2 and Size stay separate types, and toVec2 is the explicit way from a size to a
 * vector. Angles taken and returned by Vec2 are counter-clockwise radians, so engine rotations
 * need both a unit change and a sign change first.
 */
#pragma once
// Vec2 (a point or direction) and Size (a width and height), in points.

#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked: zero yields infinities or NaN, not an error.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares exactly, so results that differ only by rounding are unequal; fuzzyEquals takes a
  // tolerance.
  constexpr bool operator==(const Vec2& o) const = default;

  [[nodiscard]] float length() const { return std::hypot(x, y); }
  // Avoids the root when only comparing distances; compare it with a squared limit. For (3, 4) it
  // is 25, where length() is 5.
  [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
  [[nodiscard]] float distance(const Vec2& o) const { return (*this - o).length(); }
  [[nodiscard]] constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Positive when o lies counter-clockwise from this vector, negative when clockwise, zero when
  // parallel: (1, 0) with (0, 1) gives 1.
  [[nodiscard]] constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
  // Unit vector in the same direction; the zero vector stays zero.
  [[nodiscard]] Vec2 normalized() const;
  // Angle of the vector from the x axis, radians, counter-clockwise.
  [[nodiscard]] float angle() const { return std::atan2(y, x); }
  // Rotated counter-clockwise by radians about the origin.
  [[nodiscard]] Vec2 rotated(float radians) const;
  // t is not clamped, so values outside 0..1 extrapolate along the line. From (0, 0) to (10, 20),
  // t = 0.25 gives (2.5, 5).
  [[nodiscard]] constexpr Vec2 lerp(const Vec2& to, float t) const {
    return *this + (to - *this) * t;
  }
  [[nodiscard]] bool fuzzyEquals(const Vec2& o, float tolerance) const;

  static const Vec2 ZERO;
  static const Vec2 ONE;
  static const Vec2 ANCHOR_MIDDLE;
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  // May go negative when o is larger; nothing clamps it.
  constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  constexpr bool operator==(const Size& o) const = default;
  [[nodiscard]] constexpr Vec2 toVec2() const { return {width, height}; }

  static const Size ZERO;
};

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Size Size::ZERO{0.0f, 0.0f};

// Degrees and radians; the engine's rotations are degrees, clockwise.
constexpr float kPi = 3.14159265358979323846f;
// Changes the unit only and keeps the sign, so a clockwise engine rotation of 90 becomes about
// 1.571 and must be negated before it is passed to Vec2::rotated.
constexpr float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
constexpr float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

}  // namespace eng
