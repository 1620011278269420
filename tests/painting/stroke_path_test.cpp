#include "painting/stroke_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float distance(const eng::Vec2& a, const eng::Vec2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

float nearest(const std::vector<eng::Vec2>& dabs, const eng::Vec2& point) {
  float best = 1e9f;
  for (const eng::Vec2& dab : dabs) best = std::min(best, distance(dab, point));
  return best;
}

TEST(StrokePath, AFastMoveIsFilledWithEvenlySpacedDabsUpToItsEnd) {
  constexpr float kSpacing = 3.0f;
  StrokePath path(kSpacing);
  std::vector<eng::Vec2> dabs;
  path.begin({10, 10}, dabs);
  path.moveTo({700, 10}, dabs);  // one touch event across the screen
  path.moveTo({700, 600}, dabs);
  path.end(dabs);
  ASSERT_GT(dabs.size(), 400u);
  for (std::size_t i = 1; i < dabs.size(); ++i) {
    EXPECT_LE(distance(dabs[i - 1], dabs[i]), kSpacing + 0.01f) << "dab " << i;
  }
  EXPECT_LE(distance(dabs.back(), {700, 600}), kSpacing);
  // The sharp turn is rounded no further than the corner reach.
  EXPECT_LE(nearest(dabs, {700, 10}), StrokePath::kCornerReach * 0.5f);
}

TEST(StrokePath, ATapIsOneDabAndARestingFingerAddsNone) {
  StrokePath path(2.0f);
  std::vector<eng::Vec2> dabs;
  path.begin({50, 60}, dabs);
  path.moveTo({50, 60}, dabs);
  path.end(dabs);
  EXPECT_EQ(dabs, std::vector<eng::Vec2>{eng::Vec2(50, 60)});
}

TEST(StrokePath, SpacingCarriesAcrossShortMoves) {
  StrokePath path(4.0f);
  std::vector<eng::Vec2> dabs;
  path.begin({0, 0}, dabs);
  for (int x = 1; x <= 40; ++x) path.moveTo({static_cast<float>(x), 0}, dabs);
  path.end(dabs);
  // Moves of one point each still give a dab every 4 points, not one per move.
  EXPECT_EQ(dabs.size(), 11u);
}

}  // namespace
