#pragma once
// Mat4: a 4x4 column-major matrix for projections and model-view transforms.

#include <array>

#include "eng/base/affine_transform.h"

namespace eng {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  [[nodiscard]] static Mat4 orthographic(float left, float right, float bottom, float top,
                                         float zNear, float zFar);
  [[nodiscard]] static Mat4 fromAffine(const AffineTransform& t);

  [[nodiscard]] Mat4 operator*(const Mat4& o) const;
  // *this * fromAffine(t), without the products by the zeros of a 2D map.
  [[nodiscard]] Mat4 timesAffine(const AffineTransform& t) const;
  // Transforms the point (x, y, 0, 1) and returns x and y.
  [[nodiscard]] Vec2 transformPoint(const Vec2& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
  }
  [[nodiscard]] AffineTransform toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }
  bool operator==(const Mat4& o) const = default;

  static const Mat4 IDENTITY;
};

inline const Mat4 Mat4::IDENTITY{};

}  // namespace eng
