/*
 * Keeps a list of lines and points in depth and draws them as flat quads. Shapes stay in the list
 * until cleared; every draw projects them afresh, so a change of perspective, transform or opacity
 * shows at once, and queues all the quads as one untextured command.
 */
#include "effects/draw_node_3d.h"

#include <cmath>

#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"

namespace {

// Premultiplied, as the renderer blends.
eng::Color4B vertexColorOf(const eng::Color4F& c, std::uint8_t opacity) {
  // Opacity scales the alpha, and the alpha then scales the channels: full red at alpha 0.5 and
  // opacity 128 gives about 0.25 for both red and alpha.
  const float alpha = c.a * static_cast<float>(opacity) / 255.0f;
  return eng::Color4B(eng::Color4F(c.r * alpha, c.g * alpha, c.b * alpha, alpha));
}

}  // namespace

void DrawNode3D::drawLine(const Vec3& from, const Vec3& to, const eng::Color4F& color,
                          float width) {
  shapes_.push_back({from, to, color, width});
}

void DrawNode3D::drawPoint(const Vec3& at, const eng::Color4F& color, float size) {
  shapes_.push_back({at, at, color, size});
}

void DrawNode3D::addQuad(const eng::Mat4& transform, const Shape& shape) {
  // The ends are projected before the width is added, so depth does not thin a line, while the
  // node's own scale, applied to the corners last, still does.
  const auto a = view_.project(shape.from);
  const auto b = view_.project(shape.to);
  // A line with one end behind the eye is dropped whole, not cut. The negated test also drops a
  // width that is not a number.
  if (!a || !b || !(shape.width > 0.0f)) return;  // behind the eye, or nothing to see
  // With width 4, a line from (0, 0) to (10, 0) gets side (0, 2) and covers y from -2 to 2. A
  // point adds ahead (2, 0) and becomes a 4 by 4 square.
  const float half = shape.width * 0.5f;
  const eng::Vec2 along = *b - *a;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // A point (or a line seen end on) is a square; a line is a band of its width.
  const eng::Vec2 side =
      length > 0.0f ? eng::Vec2(-along.y, along.x) * (half / length) : eng::Vec2(0.0f, half);
  const eng::Vec2 ahead = length > 0.0f ? eng::Vec2::ZERO : eng::Vec2(half, 0.0f);
  const eng::Color4B color = vertexColorOf(shape.color, getDisplayedOpacity());
  const auto vertex = [&](const eng::Vec2& local) {
    const eng::Vec2 world = transform.transformPoint(local);
    return eng::QuadVertex{world.x, world.y, 0, 0, color};
  };
  quads_.push_back({vertex(*a - side - ahead), vertex(*b - side + ahead), vertex(*a + side - ahead),
                    vertex(*b + side + ahead)});
}

void DrawNode3D::draw(eng::Renderer* renderer, const eng::Mat4& transform,
                      std::uint32_t /*flags*/) {
  if (renderer == nullptr) return;
  quads_.clear();
  for (const Shape& shape : shapes_) addQuad(transform, shape);
  if (quads_.empty() || renderer->cullQuads(quads_)) return;
  eng::ShaderProgram* program =
      eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_COLOR);
  command_.init(getGlobalZOrder(), nullptr, program, eng::BlendFunc::ALPHA_PREMULTIPLIED, quads_);
  renderer->addCommand(&command_);
}
