// The engine's random generator: a seed fixes the sequence; ranges hold.

#include "eng/base/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reseeds the shared generator before drawing, so a result depends on the seed alone and not on
// earlier draws or on which argument of a comparison is evaluated first.
std::vector<float> draws(std::uint32_t seed) {
  eng::seedRandom(seed);
  std::vector<float> values;
  for (int i = 0; i < 8; ++i) values.push_back(eng::random01());
  return values;
}

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
  EXPECT_EQ(draws(3), draws(3));
  EXPECT_NE(draws(3), draws(4));
}

TEST(RandomTest, ValuesStayInTheirRanges) {
  eng::seedRandom(11);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const float unit = eng::random01();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LT(unit, 1.0f);
    const float signedUnit = eng::randomMinus1To1();
    EXPECT_GE(signedUnit, -1.0f);
    EXPECT_LT(signedUnit, 1.0f);
    const int die = eng::randomInt(1, 6);
    EXPECT_GE(die, 1);
    EXPECT_LE(die, 6);
    // The loop also records that both ends of the die turn up, which a range that left out its
    // upper bound would fail.
    sawLow = sawLow || die == 1;
    sawHigh = sawHigh || die == 6;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(eng::randomInt(5, 5), 5);
  // With the bounds reversed the first one is returned.
  EXPECT_EQ(eng::randomInt(5, 2), 5);
}

}  // namespace
