/*
 * Checks the landing rules against fixed numbers: how a stop is judged, how tolerances shrink on
 * narrow floors, how speed grows and what a landing pays. The rules are free functions of plain
 * values, so no scene or clock is set up. The judgement rows share one parameterized body, and
 * each row runs as its own test.
 */
#include "tower/landing_rules.h"

#include <gtest/gtest.h>

namespace {

using tower::LandingOutcome;

struct JudgementCase {
  float width;
  float offset;  // stop x minus the x of the floor below
  LandingOutcome expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JudgementCase.
void PrintTo(const JudgementCase& c, std::ostream* out) {
  *out << c.width << " wide, " << c.offset << " off";
}

class JudgementTable : public ::testing::TestWithParam<JudgementCase> {};

TEST_P(JudgementTable, JudgesTheStopAgainstTheFloorBelow) {
  const JudgementCase& c = GetParam();
  // The judge takes absolute positions, so each offset is added to a floor at 224. Offsets are
  // multiples of 0.5 and stay exact in float, so a row at 6 tests the limit itself.
  const float below = 224.0f;
  EXPECT_EQ(tower::judgeLanding(c.width, below + c.offset, below, 32.0f), c.expected)
      << "width " << c.width << " offset " << c.offset;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, JudgementTable,
    ::testing::Values(
        // Wide floors: perfect within 6, good within 12, a miss beyond width - 12.
        JudgementCase{320, 0, LandingOutcome::Perfect},
        JudgementCase{320, 6, LandingOutcome::Perfect},
        JudgementCase{320, -6, LandingOutcome::Perfect},
        JudgementCase{320, 6.5f, LandingOutcome::Good},
        JudgementCase{320, -12, LandingOutcome::Good},
        JudgementCase{320, 12.5f, LandingOutcome::Cut},
        JudgementCase{320, -308, LandingOutcome::Cut}, JudgementCase{320, 308, LandingOutcome::Cut},
        JudgementCase{320, -309, LandingOutcome::Miss},
        JudgementCase{320, 400, LandingOutcome::Miss},
        // 16 < width <= 32: perfect within width / 4 (at most 6), else a cut or a miss.
        JudgementCase{24, 6, LandingOutcome::Perfect}, JudgementCase{24, 10, LandingOutcome::Cut},
        JudgementCase{24, 12, LandingOutcome::Cut}, JudgementCase{24, 12.5f, LandingOutcome::Miss},
        JudgementCase{32, 7, LandingOutcome::Cut}, JudgementCase{32, -20.5f, LandingOutcome::Miss},
        // Width <= 16: never cut.
        JudgementCase{12, 0, LandingOutcome::Perfect},
        JudgementCase{12, 3, LandingOutcome::Perfect}, JudgementCase{12, 5, LandingOutcome::Good},
        JudgementCase{12, -6, LandingOutcome::Good}, JudgementCase{12, 7, LandingOutcome::Miss},
        JudgementCase{16, 8, LandingOutcome::Good}));

// A perfect landing allows a quarter of the width, capped at 6: 12 gives 3, 24 gives 6, and 320
// stays at 6 instead of 80.
TEST(LandingTolerance, NarrowFloorsScaleWithTheirWidth) {
  EXPECT_FLOAT_EQ(tower::landingTolerance(320).perfect, 6);
  EXPECT_FLOAT_EQ(tower::landingTolerance(320).good, 12);
  EXPECT_FLOAT_EQ(tower::landingTolerance(24).perfect, 6);
  EXPECT_FLOAT_EQ(tower::landingTolerance(12).perfect, 3);
  EXPECT_FLOAT_EQ(tower::landingTolerance(12).good, 6);
}

// The rows fit 180 plus 6 per unit of the first argument and 8 per unit of the second, whose share
// stops at 200: (3, 2) gives 180 + 18 + 16 = 214.
TEST(FlyingSpeed, GrowsWithFloorsAndCutsUpToTheirCaps) {
  EXPECT_DOUBLE_EQ(tower::flyingSpeed(0, 0), 180);
  EXPECT_DOUBLE_EQ(tower::flyingSpeed(0, 25), 380);
  EXPECT_DOUBLE_EQ(tower::flyingSpeed(0, 90), 380);
  EXPECT_DOUBLE_EQ(tower::flyingSpeed(20, 30), 500);
  EXPECT_DOUBLE_EQ(tower::flyingSpeed(3, 2), 214);
}

// The base pay of 10, 5 or 1 is multiplied by index / 10 + 1 in whole numbers: 9 still pays once,
// 35 pays 3 + 1 = 4 times.
TEST(LandingCoins, GrowEveryTenFloors) {
  struct Row {
    int index;
    int perfect, good, cut;
  };
  for (const Row& row :
       {Row{0, 10, 5, 1}, Row{9, 10, 5, 1}, Row{10, 20, 10, 2}, Row{35, 40, 20, 4}}) {
    EXPECT_EQ(tower::landingCoins(LandingOutcome::Perfect, row.index), row.perfect) << row.index;
    EXPECT_EQ(tower::landingCoins(LandingOutcome::Good, row.index), row.good) << row.index;
    EXPECT_EQ(tower::landingCoins(LandingOutcome::Cut, row.index), row.cut) << row.index;
    EXPECT_EQ(tower::landingCoins(LandingOutcome::Miss, row.index), 0) << row.index;
  }
}

}  // namespace
