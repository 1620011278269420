/*
 * Checks that the virtual clock moves only when told to, that shifting its wall time leaves the
 * steady reading alone, and that a scoped clock gives the current clock back.
 */
#include "eng/base/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, VirtualClockAdvancesFrameStepsWithoutDrift) {
  eng::VirtualClock clock(1000);
  eng::ScopedClock scoped(clock);
  EXPECT_EQ(eng::Clock::current().nowMillis(), 1000);
  // One frame is 16.67 ms. Cutting each step to whole milliseconds would add 960 and rounding it
  // 1020, so the fractions must be carried over to reach 1000.
  for (int frame = 0; frame < 60; ++frame) clock.advanceSeconds(1.0 / 60.0);
  EXPECT_EQ(eng::Clock::current().nowMillis(), 2000);
  clock.advanceMillis(5);
  EXPECT_EQ(eng::Clock::current().nowMillis(), 2005);
}

TEST(Clock, SettingTheWallClockLeavesTheSteadyReadingGoingOn) {
  eng::VirtualClock clock(1000);
  clock.shiftWallMillis(-3'600'000);
  EXPECT_EQ(clock.nowMillis(), 1000 - 3'600'000);
  EXPECT_EQ(clock.steadyMillis(), 1000);
  clock.advanceMillis(250);
  clock.advanceSeconds(0.5);
  EXPECT_EQ(clock.nowMillis(), 1750 - 3'600'000);
  EXPECT_EQ(clock.steadyMillis(), 1750);

  const eng::RealClock real;
  const std::int64_t before = real.steadyMillis();
  EXPECT_GE(real.steadyMillis(), before);
}

TEST(Clock, ScopedClockRestoresTheRealClock) {
  {
    eng::VirtualClock clock(7);
    // Declared after the clock and so destroyed before it: the current clock never refers to a
    // dead object.
    eng::ScopedClock scoped(clock);
    EXPECT_EQ(eng::Clock::current().nowMillis(), 7);
  }
  // The real clock is wall-clock time: well past the year 2020.
  EXPECT_GT(eng::Clock::current().nowMillis(), 1577836800000LL);
}

}  // namespace
