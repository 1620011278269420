#pragma once
// Perspective: the view of an eye straight in front of a node's plane. A point of the plane
// (z = 0) stays where it is; a point nearer the eye (z > 0) moves out from the centre and a
// farther one moves in, as seen from eyeDistance points away.

#include <cmath>
#include <optional>

#include "eng/base/vec2.h"

// A point in a node's space with a depth towards the eye.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// The point turned by `degrees` about the vertical line through x = 0 (positive turns the
// right side away from the eye).
[[nodiscard]] inline Vec3 turnedAboutVertical(const Vec3& p, float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {p.x * c + p.z * s, p.y, p.z * c - p.x * s};
}

struct Perspective {
  // About the height of the design screen (1363 points) seen at a 60 degree field of view.
  static constexpr float kDefaultEyeDistance = 1180.0f;

  eng::Vec2 centre;  // in the node's space: where the eye looks
  float eyeDistance = kDefaultEyeDistance;

  // Where p (in the node's space) shows in its plane; nothing at or behind the eye.
  [[nodiscard]] std::optional<eng::Vec2> project(const Vec3& p) const {
    const float depth = eyeDistance - p.z;
    if (!(depth > 0.0f)) return std::nullopt;
    const float scale = eyeDistance / depth;
    return centre + (eng::Vec2(p.x, p.y) - centre) * scale;
  }
};
