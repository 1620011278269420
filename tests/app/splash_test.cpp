/*
 * Checks how long the splash stays up and what follows it. Each test gives Splash a factory for
 * the main layer, runs frames until the host is told that the splash is done, and compares that
 * moment with the creation of the splash. The factories move the virtual clock themselves, so a
 * slow build costs no real time.
 */
#include "app/splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "game/main_scene.h"
#include "support/log_capture.h"

namespace {

using SplashTest = test::AppFixture;

constexpr std::int64_t kFrameMillis = 17;

// The main scene layer, built in `buildMillis` of clock time; builtAt is when it was done.
Splash::MainLayerFactory slowBuild(eng::VirtualClock& clock, std::int64_t buildMillis,
                                   std::int64_t& builtAt) {
  // Clock and builtAt are held by reference, so both have to outlive the splash that owns the
  // factory.
  return [&clock, buildMillis, &builtAt]() -> eng::Node* {
    clock.advanceMillis(buildMillis);
    // Counted from kStart, the same zero point as the times that runUntilRequest returns.
    builtAt = clock.nowMillis() - SplashTest::kStart;
    return MainScene::create(nullptr);
  };
}

TEST_F(SplashTest, HandsOverNoEarlierThan4000MsAfterItWasCreatedBuildingTimeIncluded) {
  const struct {
    std::int64_t buildMillis;
    std::int64_t waitAfterBuild;  // from the end of the building to the switch
  } cases[] = {{1500, 2500}, {4500, 0}};
  for (const auto& c : cases) {
    director().reset();
    host_.requests.clear();
    std::int64_t builtAt = -1;
    const std::int64_t createdAt = sinceStart();
    director().runWithScene(Splash::createScene(slowBuild(clock_, c.buildMillis, builtAt)));
    frame();  // the splash enters
    // Still -1 means that the factory has not run: the splash gets a frame of its own before the
    // slow build starts.
    EXPECT_EQ(builtAt, -1) << "built on the frame after the entry";
    frame();
    ASSERT_NE(builtAt, -1);

    const std::int64_t switchedAt = runUntilRequest(zo_host::kSplashDone, 5.0);
    EXPECT_GE(switchedAt, std::max(createdAt + Splash::kMinimumShowMillis, builtAt))
        << c.buildMillis;
    // Two frames of slack either way, because the switch can only fall on a frame and entering the
    // splash takes time too.
    EXPECT_GE(switchedAt - builtAt, c.waitAfterBuild - 2 * kFrameMillis) << c.buildMillis;
    EXPECT_LE(switchedAt - builtAt, c.waitAfterBuild + 2 * kFrameMillis) << c.buildMillis;
    EXPECT_EQ(switchedAt == builtAt, c.waitAfterBuild == 0) << "a late build switches at once";
    frame();
    const auto& children = director().getRunningScene()->getChildren();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NE(dynamic_cast<MainScene*>(children[0].get()), nullptr) << c.buildMillis;
  }
}

TEST_F(SplashTest, TheClockSetBackWhileBuildingDoesNotHoldTheSplash) {
  // Steady time is used because the factory moves the wall clock, which would spoil a difference
  // taken from it.
  const std::int64_t createdAt = clock_.steadyMillis();
  director().runWithScene(Splash::createScene([this]() -> eng::Node* {
    clock_.advanceMillis(1500);
    // One hour back: a splash timed by the wall clock would stay up for about an hour longer.
    clock_.shiftWallMillis(-3'600'000);
    return MainScene::create(nullptr);
  }));
  EXPECT_NE(runUntilRequest(zo_host::kSplashDone, 5.0), -1) << "handed over within 5 s";
  const std::int64_t shownFor = clock_.steadyMillis() - createdAt;
  EXPECT_GE(shownFor, Splash::kMinimumShowMillis);
  EXPECT_LE(shownFor, Splash::kMinimumShowMillis + 2 * kFrameMillis);
}

TEST_F(SplashTest, AMainSceneThatCannotBeBuiltIsLoggedAndTheSplashStillEnds) {
  test::LogCapture log;
  director().runWithScene(Splash::createScene([]() -> eng::Node* { return nullptr; }));
  // A null layer must not end the splash early either; the minimum time holds as for a good build.
  EXPECT_GE(runUntilRequest(zo_host::kSplashDone, 5.0), Splash::kMinimumShowMillis);
  EXPECT_EQ(log.count("Splash: the main scene could not be built"), 1);
}

}  // namespace
