/*
 * Renders one quad over another with each blend mode and compares the resulting pixel with a value
 * worked out by hand. Each table row becomes a test of its own, named after the row.
 */
#include "eng/render/blend_mode.h"

#include <gtest/gtest.h>

#include "engine/render/render_test_support.h"

namespace {

using eng::BlendMode;
using eng::Color4B;

struct BlendCase {
  // Serves as test name and capture name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  BlendMode mode;
  Color4B source;  // premultiplied
  // For multiply_half, red is 50 * 100 / 255 + 100 * (1 - 128 / 255) = 19.6 + 49.8, about 69.
  Color4B expected;
};

// Over a destination of (100, 150, 200).
const BlendCase kCases[] = {
    {"normal", BlendMode::Normal, {100, 100, 100, 255}, {100, 100, 100, 255}},
    {"additive", BlendMode::Additive, {100, 100, 100, 255}, {200, 250, 255, 255}},
    {"multiply", BlendMode::Multiply, {100, 100, 100, 255}, {39, 59, 78, 255}},
    // Half transparent: the uncovered half of the destination shows through unchanged.
    {"multiply_half", BlendMode::Multiply, {50, 50, 50, 128}, {69, 104, 139, 255}},
    {"screen", BlendMode::Screen, {100, 100, 100, 255}, {161, 191, 222, 255}},
};

class BlendModeTest : public test::RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModeTest, BlendsKnownColours) {
  const BlendCase& c = GetParam();
  eng::Texture2D* white = test::solidTexture(1, 1, Color4B::WHITE);
  // Blending is off here so that the destination holds exactly its stated colour, whatever was
  // drawn before.
  draw({0, 0, 128, 128}, white, {100, 150, 200, 255}, 0, eng::BlendFunc::DISABLE);
  draw({32, 32, 64, 64}, white, c.source, 0, eng::blendFuncFor(c.mode));
  renderer_.render();
  eng::Image* image = capture(std::string("blend_") + c.name);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(64, 64), c.expected));
  // x = 8 lies left of the source quad, so the destination must be untouched there.
  EXPECT_TRUE(test::colorNear(image->getPixel(8, 8), {100, 150, 200, 255}));
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendModeTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
