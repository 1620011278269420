/*
 * Tests a Gaussian blur twice over: first the weights as plain numbers, then the rendered result
 * of blurring one white pixel. The picture is padded so that the spread has room, and the blurred
 * texture is drawn unscaled so that each framebuffer pixel can be compared with its neighbours.
 */
#include "eng/render/gaussian_blur.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "eng/render/image.h"
#include "engine/render/render_test_support.h"

namespace {

using eng::Color4B;
using eng::GaussianBlur;

TEST(GaussianBlurWeights, SumToOneAndStopAtTheRadius) {
  // Radii outside the range are clamped: -2 must behave as 0, and kMaxRadius + 5 as kMaxRadius.
  for (int radius : {0, 1, 3, 8, GaussianBlur::kMaxRadius, GaussianBlur::kMaxRadius + 5, -2}) {
    SCOPED_TRACE(radius);
    const std::vector<float> w = GaussianBlur::weightsFor(radius);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(GaussianBlur::kMaxRadius + 1));
    const float sides = std::accumulate(w.begin() + 1, w.end(), 0.0f);
    // Only the centre and one side are stored, so each weight but w[0] counts twice towards the
    // sum of one.
    EXPECT_NEAR(w[0] + 2.0f * sides, 1.0f, 1e-5f);
    const int used = std::clamp(radius, 0, GaussianBlur::kMaxRadius);
    for (int i = 1; i <= GaussianBlur::kMaxRadius; ++i) {
      if (i <= used) {
        EXPECT_GT(w[i], 0.0f);
        EXPECT_LT(w[i], w[i - 1]);
      } else {
        EXPECT_EQ(w[i], 0.0f);
      }
    }
  }
}

class GaussianBlurTest : public test::RenderTest {
 protected:
  static constexpr int kPicture = 9;
  static constexpr int kPadding = 8;
  // 9 + 2 * 8 = 25, an odd side, so the dot has a true middle pixel at index 12.
  static constexpr int kSide = kPicture + 2 * kPadding;

  // A single white pixel in the middle of a clear picture, blurred, drawn 1:1 at the
  // lower left of the framebuffer and read back (rows top down).
  eng::Image* blurredDot(int radius, const char* name) {
    std::vector<std::uint8_t> pixels(kPicture * kPicture * 4, 0);
    // Byte offset of column 4 in row 4: (4 * 9 + 4) * 4 = 160.
    const std::size_t centre = (kPicture / 2 * kPicture + kPicture / 2) * 4;
    for (std::size_t i = 0; i < 4; ++i) pixels[centre + i] = 255;
    eng::Texture2D* dot = eng::Texture2D::createWithImage(
        eng::Image::createWithPixels(kPicture, kPicture, std::move(pixels)),
        {true, eng::TextureFilter::Nearest});
    GaussianBlur blur;
    EXPECT_TRUE(blur.init(kPicture, kPicture, kPadding));
    blur.setRadius(radius);
    eng::Texture2D* result = blur.apply(renderer_, eng::TextureRegion::whole(dot));
    EXPECT_NE(result, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and null is passed on for the caller to assert.
    if (result == nullptr) return nullptr;
    draw({0, 0, kSide, kSide}, result, Color4B::WHITE, 0, eng::BlendFunc::DISABLE);
    renderer_.render();
    return capture(name);
  }
  // The red channel at (dx, dy) from the middle of the blurred picture.
  static int at(const eng::Image& image, int dx, int dy) {
    const int middle = kSide / 2;
    // The picture sits at the bottom of the target while rows count from the top, hence the
    // kTargetSize - kSide offset.
    return image.getPixel(middle + dx, test::kTargetSize - kSide + middle + dy).r;
  }
};

TEST_F(GaussianBlurTest, SingleWhitePixelSpreadsSymmetricallyKeepingItsEnergy) {
  eng::Image* image = blurredDot(3, "blur_dot");
  ASSERT_NE(image, nullptr);
  int total = 0;
  // -25 / 2 truncates to -12, so both loops run from -12 to 12 and cover the whole padded picture.
  for (int dy = -kSide / 2; dy <= kSide / 2; ++dy) {
    for (int dx = -kSide / 2; dx <= kSide / 2; ++dx) {
      const int v = at(*image, dx, dy);
      total += v;
      EXPECT_NEAR(v, at(*image, -dx, dy), 1) << dx << "," << dy;
      EXPECT_NEAR(v, at(*image, dx, -dy), 1) << dx << "," << dy;
      // Swapping dx and dy shows that the horizontal and vertical spread are the same.
      EXPECT_NEAR(v, at(*image, dy, dx), 1) << dx << "," << dy;
    }
  }
  // Eight-bit targets round every pass: a few percent may go.
  EXPECT_NEAR(total, 255, 255 * 0.05);
  EXPECT_LT(at(*image, 0, 0), 255 / 4);
  EXPECT_GT(at(*image, 0, 0), at(*image, 1, 0));
  EXPECT_GT(at(*image, 1, 0), at(*image, 2, 0));
  EXPECT_GT(at(*image, 3, 0), 0);
  EXPECT_EQ(at(*image, 4, 0), 0);  // past the radius
}

TEST_F(GaussianBlurTest, RadiusZeroLeavesThePicture) {
  eng::Image* image = blurredDot(0, "blur_dot_zero");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(at(*image, 0, 0), 255);
  EXPECT_EQ(at(*image, 1, 0), 0);
  EXPECT_EQ(at(*image, 0, 1), 0);
}

TEST_F(GaussianBlurTest, RefusesAPictureWithoutSize) {
  GaussianBlur blur;
  EXPECT_FALSE(blur.init(0, 10, 4));
  EXPECT_FALSE(blur.init(10, 10, -1));
  // The last init() failed, so apply() has nothing to work with and must return null.
  EXPECT_EQ(blur.apply(renderer_, eng::TextureRegion::whole(test::solidTexture(1, 1, {}))),
            nullptr);
}

}  // namespace
