/*
 * Helpers that place a textured quad in the world, turn its picture upside down and premultiply
 * its colour.
 */
#include "effects/node_quad.h"

#include <utility>

eng::Quad nodeQuad(const eng::Mat4& modelView, const eng::Rect& local, const eng::Rect& uv,
                   eng::Color4B color) {
  eng::Quad quad = eng::Quad::fromRect(local, uv, color);
  for (eng::QuadVertex* vertex : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
    const eng::Vec2 world = modelView.transformPoint({vertex->x, vertex->y});
    vertex->x = world.x;
    vertex->y = world.y;
  }
  return quad;
}

void flipQuadRows(eng::Quad& quad) {
  std::swap(quad.bl.v, quad.tl.v);
  std::swap(quad.br.v, quad.tr.v);
}

eng::Color4B premultipliedColor(const eng::Color3B& color, std::uint8_t opacity) {
  const auto times = [opacity](std::uint8_t c) {
    // Adding 127 rounds to the nearest instead of down: 201 at opacity 128 is 25728 / 255, about
    // 100.9, and gives 101.
    return static_cast<std::uint8_t>((c * opacity + 127) / 255);
  };
  return {times(color.r), times(color.g), times(color.b), opacity};
}
