#include "render/view_cull.h"

#include <algorithm>
#include <limits>

namespace eng {
namespace {

bool isPlain2D(const Mat4& p) {
  const auto& m = p.m;
  return m[1] == 0.0f && m[4] == 0.0f && m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f &&
         m[15] == 1.0f && m[0] != 0.0f && m[5] != 0.0f;
}

// Whether world coordinates lo..hi map, through scale and offset, wholly outside -1..1.
bool outsideClipRange(float lo, float hi, float scale, float offset) {
  const float a = lo * scale + offset;
  const float b = hi * scale + offset;
  return std::max(a, b) < -1.0f || std::min(a, b) > 1.0f;
}

}  // namespace

bool isOutsideView(const Mat4& projection, std::span<const Quad> quads) {
  if (quads.empty() || !isPlain2D(projection)) return false;
  float minX = std::numeric_limits<float>::max();
  float minY = minX;
  float maxX = std::numeric_limits<float>::lowest();
  float maxY = maxX;
  for (const Quad& quad : quads) {
    for (const QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
      minX = std::min(minX, v->x);
      maxX = std::max(maxX, v->x);
      minY = std::min(minY, v->y);
      maxY = std::max(maxY, v->y);
    }
  }
  const auto& m = projection.m;
  return outsideClipRange(minX, maxX, m[0], m[12]) || outsideClipRange(minY, maxY, m[5], m[13]);
}

}  // namespace eng
