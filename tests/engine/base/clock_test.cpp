#include <gtest/gtest.h>

#include "eng/base/clock.h"

namespace {

TEST(Clock, VirtualClockAdvancesFrameStepsWithoutDrift) {
  eng::VirtualClock clock(1000);
  eng::ScopedClock scoped(clock);
  EXPECT_EQ(eng::Clock::current().nowMillis(), 1000);
  for (int frame = 0; frame < 60; ++frame) clock.advanceSeconds(1.0 / 60.0);
  EXPECT_EQ(eng::Clock::current().nowMillis(), 2000);
  clock.advanceMillis(5);
  EXPECT_EQ(eng::Clock::current().nowMillis(), 2005);
}

TEST(Clock, ScopedClockRestoresTheRealClock) {
  {
    eng::VirtualClock clock(7);
    eng::ScopedClock scoped(clock);
    EXPECT_EQ(eng::Clock::current().nowMillis(), 7);
  }
  // The real clock is wall-clock time: well past the year 2020.
  EXPECT_GT(eng::Clock::current().nowMillis(), 1577836800000LL);
}

}  // namespace
