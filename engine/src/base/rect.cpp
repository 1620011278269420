/*
 * Combines rectangles by their edges and turns the result back into origin and size. A union
 * counts an empty rectangle's position too.
 */
#include "eng/base/rect.h"

#include <algorithm>

namespace eng {

Rect Rect::unionWithRect(const Rect& o) const {
  const float minX = std::min(getMinX(), o.getMinX());
  const float minY = std::min(getMinY(), o.getMinY());
  const float maxX = std::max(getMaxX(), o.getMaxX());
  const float maxY = std::max(getMaxY(), o.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& o) const {
  const float minX = std::max(getMinX(), o.getMinX());
  const float minY = std::max(getMinY(), o.getMinY());
  const float maxX = std::min(getMaxX(), o.getMaxX());
  const float maxY = std::min(getMaxY(), o.getMaxY());
  // The comparison is strict, so rectangles that merely touch give a zero-width or zero-height
  // result at the shared edge.
  if (maxX < minX || maxY < minY) return Rect::ZERO;
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
