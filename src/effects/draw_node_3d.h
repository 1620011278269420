#pragma once
// DrawNode3D: lines and points in depth, drawn through a perspective (a card's, to draw on
// and around it). Lines keep their width on screen and points are squares of their size;
// everything is one draw call of vertex colours.

#include <vector>

#include "effects/perspective.h"
#include "eng/base/color.h"
#include "eng/render/quad_command.h"
#include "eng/scene/node.h"

class DrawNode3D : public eng::Node {
 public:
  static DrawNode3D* create() { return eng::createAutoreleased<DrawNode3D>(); }

  void setPerspective(const Perspective& view) { view_ = view; }
  [[nodiscard]] const Perspective& getPerspective() const { return view_; }

  // width in points on screen.
  void drawLine(const Vec3& from, const Vec3& to, const eng::Color4F& color, float width = 2.0f);
  // size: the side of the square on screen.
  void drawPoint(const Vec3& at, const eng::Color4F& color, float size = 6.0f);
  // Forgets every line and point.
  void clear() { shapes_.clear(); }
  [[nodiscard]] std::size_t getShapeCount() const { return shapes_.size(); }

  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t flags) override;

 private:
  // A point is a line from a place to itself.
  struct Shape {
    Vec3 from, to;
    eng::Color4F color;
    float width;
  };
  void addQuad(const eng::Mat4& transform, const Shape& shape);

  Perspective view_;
  std::vector<Shape> shapes_;
  std::vector<eng::Quad> quads_;
  eng::QuadCommand command_;
};
