/*
 * Checks how brace text such as {{x,y},{w,h}} becomes rects, points and sizes, and how a float
 * becomes a 16-bit texture coordinate.
 */
#include "io/brace_text.h"

#include <gtest/gtest.h>

#include "eng/render/quad.h"

namespace {

using eng::parseBraceRect;

TEST(BraceText, ReadsNumbersAndZeroesWhatIsMissing) {
  EXPECT_EQ(parseBraceRect("{{1,2},{30.5,40}}"), eng::Rect(1, 2, 30.5f, 40));
  EXPECT_EQ(parseBraceRect("{{-3,2}"), eng::Rect(-3, 2, 0, 0));
  EXPECT_EQ(parseBraceRect("garbage"), eng::Rect(0, 0, 0, 0));
  EXPECT_EQ(eng::parseBracePoint("{7,-8}"), eng::Vec2(7, -8));
  EXPECT_EQ(eng::parseBraceSize("{16,8}"), eng::Size(16, 8));
}

TEST(BraceText, ANumberThatIsNotFiniteReadsAsNothing) {
  for (const char* text :
       {"nan", "{{0,0},{nan,4}}", "{{inf,0},{4,4}}", "{{0,-infinity},{4,4}}", "{{0,0},{1e39,4}}"}) {
    // 1e39 looks finite but exceeds the float maximum of about 3.4e38, so it is refused like inf.
    EXPECT_EQ(parseBraceRect(text), std::nullopt) << text;
  }
  EXPECT_EQ(eng::parseBracePoint("{nan,0}"), std::nullopt);
  EXPECT_EQ(eng::parseBraceSize("{0,inf}"), std::nullopt);
}

TEST(TexCoord, NanAndOutOfRangeAreClamped) {
  EXPECT_EQ(eng::toTexCoord(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(eng::toTexCoord(-2.0f), 0);
  EXPECT_EQ(eng::toTexCoord(7.0f), 65535);
  // Half of 65535 is 32767.5, so this expects rounding up; truncation would give 32767.
  EXPECT_EQ(eng::toTexCoord(0.5f), 32768);
}

}  // namespace
