/*
 * Inverts a projection's scale and offset on each axis to get the rectangle it shows, then tests
 * quads against the edges of that rectangle.
 */
#include "render/view_cull.h"

#include <algorithm>

namespace eng {
namespace {

bool isPlain2D(const Mat4& p) {
  const auto& m = p.m;
  // Elements 0 and 5 scale x and y. The zeros rule out rotation, shear and perspective, and the
  // nonzero scales keep clipRange() from dividing by zero.
  return m[1] == 0.0f && m[4] == 0.0f && m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f &&
         m[15] == 1.0f && m[0] != 0.0f && m[5] != 0.0f;
}

// The world coordinates lo..hi (in either order) that scale and offset map to -1..1.
void clipRange(float scale, float offset, float& lo, float& hi) {
  // Solves scale * v + offset = -1 and = 1: scale 0.5 with offset -1 gives 0 and 4. A negative
  // scale swaps the two.
  const float a = (-1.0f - offset) / scale;
  const float b = (1.0f - offset) / scale;
  lo = std::min(a, b);
  hi = std::max(a, b);
}

// Comparisons that stop at the first corner inside: cheap for the common far-off quad.
bool allBelow(float a, float b, float c, float d, float limit) {
  return a < limit && b < limit && c < limit && d < limit;
}
bool allAbove(float a, float b, float c, float d, float limit) {
  return a > limit && b > limit && c > limit && d > limit;
}

// All four corners must lie beyond the same edge. A quad that passes a view corner diagonally
// therefore counts as visible, and so does one that just touches an edge.
bool isOutside(const Rect& view, const Quad& q) {
  return allBelow(q.bl.x, q.br.x, q.tl.x, q.tr.x, view.getMinX()) ||
         allAbove(q.bl.x, q.br.x, q.tl.x, q.tr.x, view.getMaxX()) ||
         allBelow(q.bl.y, q.br.y, q.tl.y, q.tr.y, view.getMinY()) ||
         allAbove(q.bl.y, q.br.y, q.tl.y, q.tr.y, view.getMaxY());
}

}  // namespace

std::optional<Rect> viewRectOf(const Mat4& projection) {
  if (!isPlain2D(projection)) return std::nullopt;
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  clipRange(projection.m[0], projection.m[12], left, right);
  clipRange(projection.m[5], projection.m[13], bottom, top);
  return Rect(left, bottom, right - left, top - bottom);
}

bool isOutsideView(const Rect& view, std::span<const Quad> quads) {
  if (quads.empty()) return false;
  return std::ranges::all_of(quads, [&view](const Quad& q) { return isOutside(view, q); });
}

}  // namespace eng
