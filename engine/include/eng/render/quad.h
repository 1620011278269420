#pragma once
// QuadVertex and Quad: the vertex format of everything the renderer batches.
// 16 bytes a vertex: position as two floats, texture coordinate as two normalised
// 16-bit integers, colour as four bytes.

#include <cmath>
#include <cstdint>

#include "eng/base/color.h"
#include "eng/base/rect.h"

namespace eng {

struct QuadVertex {
  float x = 0.0f;
  float y = 0.0f;
  std::uint16_t u = 0;  // 0 = left edge of the texture, 65535 = right edge
  std::uint16_t v = 0;  // 0 = first row of the texture, 65535 = last row
  Color4B color;        // premultiplied when blending with ALPHA_PREMULTIPLIED
};
static_assert(sizeof(QuadVertex) == 16, "the vertex format is 16 bytes");

// A texture coordinate in 0..1 as the vertex stores it; NaN stores as 0.
[[nodiscard]] inline std::uint16_t toTexCoord(float t) {
  const float clamped = !(t > 0.0f) ? 0.0f : (t > 1.0f ? 1.0f : t);
  return static_cast<std::uint16_t>(std::lround(clamped * 65535.0f));
}

// Four corners in world space, drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
  QuadVertex bl, br, tl, tr;

  // An axis-aligned quad over world rectangle `world` showing the part `uv` of the texture
  // (normalised, origin at the texture's first row) in one colour.
  [[nodiscard]] static Quad fromRect(const Rect& world, const Rect& uv, Color4B color);
};

}  // namespace eng
