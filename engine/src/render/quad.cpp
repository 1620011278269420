/*
 * Builds one quad from a world rectangle and a texture rectangle. Texture y grows downwards, so
 * the smallest v goes to the top corners; the corner order must match quadIndices in the renderer.
 */
#include "eng/render/quad.h"

namespace eng {

Quad Quad::fromRect(const Rect& world, const Rect& uv, Color4B color) {
  const std::uint16_t left = toTexCoord(uv.getMinX());
  const std::uint16_t right = toTexCoord(uv.getMaxX());
  const std::uint16_t top = toTexCoord(uv.getMinY());
  const std::uint16_t bottom = toTexCoord(uv.getMaxY());
  return {
      {world.getMinX(), world.getMinY(), left, bottom, color},
      {world.getMaxX(), world.getMinY(), right, bottom, color},
      {world.getMinX(), world.getMaxY(), left, top, color},
      {world.getMaxX(), world.getMaxY(), right, top, color},
  };
}

}  // namespace eng
