/*
 * Checks the engine's 2D geometry and colour types against values worked out by hand. Results that
 * involve rotation or projection are compared with a tolerance of 1e-4, since floats cannot hold
 * fractions of pi or square roots exactly. Exact comparison serves results such as IDENTITY,
 * Rect::ZERO and rectangles with whole-number sides.
 */
#include <gtest/gtest.h>

#include "eng/base/affine_transform.h"
#include "eng/base/color.h"
#include "eng/base/mat4.h"

namespace {

using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Math, TransformsComposeInOrderAndInvert) {
  // scale, then rotate 90 degrees counter-clockwise, then translate
  const auto t = AffineTransform::translation(10, 20)
                     .after(AffineTransform::rotation(eng::kPi / 2))
                     .after(AffineTransform::scaling(2, 3));
  // The transform written last in the chain acts first: (1, 1) scales to (2, 3), rotates to (-3,
  // 2) and moves to (7, 22).
  expectNear(t.apply(Vec2(1, 1)), Vec2(10 - 3, 20 + 2));
  expectNear(t.inverted().apply(t.apply(Vec2(5, -7))), Vec2(5, -7));
  // A scale of zero has no inverse; the identity comes back instead of infinities.
  EXPECT_EQ(AffineTransform::scaling(0, 0).inverted(), AffineTransform::IDENTITY);
}

TEST(Math, RectBoundingBoxOfRotatedRect) {
  // The corners land on (0, 0), (√2, √2), (0, 2√2) and (-√2, √2), and the result is the upright
  // box around them.
  const Rect box = AffineTransform::rotation(eng::kPi / 4).apply(Rect(0, 0, 2, 2));
  const float diag = std::sqrt(2.0f);
  EXPECT_NEAR(box.getMinX(), -diag, 1e-4f);
  EXPECT_NEAR(box.getMaxX(), diag, 1e-4f);
  EXPECT_NEAR(box.getMinY(), 0.0f, 1e-4f);
  EXPECT_NEAR(box.getMaxY(), 2 * diag, 1e-4f);
}

TEST(Math, RectContainmentIsInclusiveAndUnionCoversBoth) {
  const Rect r(0, 0, 10, 5);
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {{{0, 0}, true}, {{10, 5}, true}, {{10.01f, 2}, false}, {{5, -0.01f}, false}};
  for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  // The second rectangle spans x -5 to -2 and y 2 to 12, so the union spans x -5 to 10 and y 0 to
  // 12.
  EXPECT_EQ(r.unionWithRect(Rect(-5, 2, 3, 10)), Rect(-5, 0, 15, 12));
  EXPECT_EQ(r.intersection(Rect(8, 4, 10, 10)), Rect(8, 4, 2, 1));
  EXPECT_EQ(r.intersection(Rect(20, 20, 1, 1)), Rect::ZERO);
}

TEST(Math, OrthographicMapsTheViewToClipSpace) {
  const auto projection = eng::Mat4::orthographic(0, 768, 0, 1363, -1024, 1024);
  expectNear(projection.transformPoint(Vec2(0, 0)), Vec2(-1, -1));
  expectNear(projection.transformPoint(Vec2(768, 1363)), Vec2(1, 1));
  const auto t = AffineTransform::translation(3, 4).after(AffineTransform::scaling(2, 2));
  expectNear((eng::Mat4::fromAffine(t) * eng::Mat4::IDENTITY).transformPoint(Vec2(1, 1)),
             Vec2(5, 6));
}

TEST(Math, VectorHelpers) {
  expectNear(Vec2(3, 4).normalized(), Vec2(0.6f, 0.8f));
  EXPECT_EQ(Vec2::ZERO.normalized(), Vec2::ZERO);
  expectNear(Vec2(1, 0).rotated(eng::kPi / 2), Vec2(0, 1));
  EXPECT_FLOAT_EQ(Vec2(0, 0).distance(Vec2(3, 4)), 5.0f);
}

TEST(Math, ColourConversionsRoundAndClamp) {
  // 0.5 * 255 is 127.5, which rounds up to 128; 2.0 and -1.0 clamp to 255 and 0.
  EXPECT_EQ(eng::Color4B(eng::Color4F(0.5f, 2.0f, -1.0f, 1.0f)), eng::Color4B(128, 255, 0, 255));
  EXPECT_FLOAT_EQ(eng::Color4F(eng::Color4B(51, 0, 0, 255)).r, 0.2f);
}

}  // namespace
