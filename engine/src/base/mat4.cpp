/*
 * Builds and multiplies 4x4 matrices stored column by column, with row r of column c at m[c * 4 +
 * r]. In a product the right-hand matrix acts on a point first.
 */
#include "eng/base/mat4.h"

namespace eng {

// Maps the box to -1..1 on each axis: with left 0 and right 800, x = 200 gives 200 * 0.0025 - 1 =
// -0.5. Opposite bounds must differ, as their difference is a divisor.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r;
  r.m = {2.0f / (right - left),
         0,
         0,
         0,
         0,
         2.0f / (top - bottom),
         0,
         0,
         0,
         0,
         -2.0f / (zFar - zNear),
         0,
         -(right + left) / (right - left),
         -(top + bottom) / (top - bottom),
         -(zFar + zNear) / (zFar - zNear),
         1};
  return r;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
  Mat4 r;
  r.m = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      r.m[col * 4 + row] = sum;
    }
  }
  return r;
}

// Equals multiplying by fromAffine(t), without the products by its fixed zeros and ones.
Mat4 Mat4::timesAffine(const AffineTransform& t) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    const float x = m[row];
    const float y = m[4 + row];
    r.m[row] = x * t.a + y * t.b;
    r.m[4 + row] = x * t.c + y * t.d;
    r.m[8 + row] = m[8 + row];
    r.m[12 + row] = (x * t.tx + y * t.ty) + m[12 + row];
  }
  return r;
}

}  // namespace eng
