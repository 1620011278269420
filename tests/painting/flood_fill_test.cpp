#include "painting/flood_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 20;
constexpr eng::Color4B kPaper(250, 250, 250, 255);
constexpr eng::Color4B kInk(20, 20, 30, 255);
constexpr eng::Color4B kRed(230, 40, 40, 255);

// A kSize x kSize sheet of paper with pixels set by the test.
class Sheet {
 public:
  Sheet() : pixels_(kSize * kSize * 4) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) set(x, y, kPaper);
    }
  }
  void set(int x, int y, eng::Color4B c) {
    std::uint8_t* p = &pixels_[(y * kSize + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  [[nodiscard]] eng::Color4B at(int x, int y) const {
    const std::uint8_t* p = &pixels_[(y * kSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // The outline of the square from (5, 5) to (14, 14) inclusive.
  void square() {
    for (int i = 5; i <= 14; ++i) {
      set(i, 5, kInk), set(i, 14, kInk), set(5, i, kInk), set(14, i, kInk);
    }
  }
  FillResult fill(int x, int y, int tolerance = 40) {
    return floodFill(pixels_, kSize, kSize, x, y, kRed, tolerance);
  }

 private:
  std::vector<std::uint8_t> pixels_;
};

TEST(FloodFill, AClosedOutlineHoldsTheFillInsideAndIsLeftAsItWas) {
  Sheet sheet;
  sheet.square();
  // The soft inner edge of the line: beyond the tolerance, within the edge's.
  sheet.set(6, 9, {160, 160, 165, 255});
  sheet.set(6, 10, {160, 160, 165, 255});
  sheet.set(7, 10, {160, 160, 165, 255});
  const FillResult result = sheet.fill(9, 9);
  EXPECT_EQ(result.filledPixels, 8 * 8);
  EXPECT_EQ(result.changed, (PixelRect{6, 6, 8, 8}));
  EXPECT_EQ(sheet.at(6, 6), kRed);
  EXPECT_EQ(sheet.at(13, 13), kRed);
  EXPECT_EQ(sheet.at(6, 9), kRed) << "the soft edge takes the colour";
  EXPECT_EQ(sheet.at(6, 10), kRed);
  EXPECT_EQ(sheet.at(5, 9), kInk);
  EXPECT_EQ(sheet.at(4, 9), kPaper);
  EXPECT_EQ(sheet.at(0, 0), kPaper);
}

// An outline around (9, 9) with or without a gap at its top, and whether the fill gets out.
struct GapCase {
  const char* name;
  bool diamond;           // drawn as diagonal lines whose pixels touch only at corners
  bool open;              // the outline's pixel at (9, 5) (square) is gapColor instead
  eng::Color4B gapColor;  // when open
  bool leaks;
};

class FloodFillGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(FloodFillGap, TheFillGetsThroughOnlyAnEdgeWiseGapLikeTheSeed) {
  const GapCase& c = GetParam();
  Sheet sheet;
  if (c.diamond) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (std::abs(x - 9) + std::abs(y - 9) == 6) sheet.set(x, y, kInk);
      }
    }
  } else {
    sheet.square();
  }
  if (c.open) sheet.set(9, 5, c.gapColor);
  sheet.fill(9, 9);
  EXPECT_EQ(sheet.at(0, 0) == kRed, c.leaks) << c.name;
  EXPECT_EQ(sheet.at(9, 9), kRed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, FloodFillGap,
    ::testing::Values(
        GapCase{"closed", false, false, kPaper, false},
        GapCase{"paper gap", false, true, kPaper, true},
        GapCase{"gap of a shade within tolerance", false, true, {230, 232, 228, 255}, true},
        GapCase{"gap of a shade beyond tolerance", false, true, {180, 180, 180, 255}, false},
        GapCase{"corner touching outline", true, false, kPaper, false}),
    [](const ::testing::TestParamInfo<GapCase>& gap) {
      std::string name = gap.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(FloodFill, ASeedOutsideOrAFillInItsOwnColourEndsAtOnce) {
  Sheet sheet;
  EXPECT_EQ(sheet.fill(-1, 3).filledPixels, 0);
  EXPECT_EQ(sheet.fill(3, kSize).filledPixels, 0);
  EXPECT_EQ(sheet.fill(3, 3).filledPixels, kSize * kSize);
  // Red on red: every pixel is visited once and the fill ends.
  EXPECT_EQ(sheet.fill(3, 3).filledPixels, kSize * kSize);
  std::vector<std::uint8_t> tooSmall(16);
  EXPECT_EQ(floodFill(tooSmall, kSize, kSize, 0, 0, kRed, 0).filledPixels, 0);
}

}  // namespace
