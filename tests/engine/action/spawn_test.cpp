/*
 * Runs actions side by side on one target and checks that each keeps its own duration inside the
 * longest one. Parts that finish early must hold their result, relative moves must add up, and a
 * reversed spawn must shift its shorter parts to the end.
 */
#include "eng/action/spawn.h"

#include <gtest/gtest.h>

#include "eng/action/color_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/transform_actions.h"
#include "engine/action/fake_target.h"

namespace {

using eng::MoveBy;
using eng::Spawn;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestActionAndEndsEachOnItsOwnTime) {
  auto target = makeTarget();
  target->opacity = 0;
  int calls = 0;
  auto* spawn = Spawn::create(MoveBy::create(0.3f, {30.0f, 0.0f}), eng::FadeIn::create(1.0f),
                              eng::CallFunc::create([&] { ++calls; }));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
  manager.addAction(spawn, target, false);
  manager.update(0.0f);
  EXPECT_EQ(calls, 1);
  // 0.37 s is past the end of the 0.3 s move while the fade still has 0.63 s to go. The same check
  // after the next step shows that the finished move isn't applied again.
  manager.update(0.37f);
  EXPECT_EQ(target->position, Vec2(30.0f, 0.0f));
  manager.update(0.37f);
  EXPECT_EQ(target->position, Vec2(30.0f, 0.0f));
  manager.update(0.37f);
  EXPECT_EQ(target->opacity, 255);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

TEST_F(ActionTest, SpawnOfTwoRelativeMovesMovesByTheirSum) {
  auto target = makeTarget();
  // 0.13 s divides neither 0.5 s nor 1 s, so both moves end in the middle of a step.
  runToEnd(Spawn::create(MoveBy::create(0.5f, {10.0f, 0.0f}), MoveBy::create(1.0f, {0.0f, 20.0f})),
           target, 0.13f);
  EXPECT_EQ(target->position, Vec2(10.0f, 20.0f));
}

TEST_F(ActionTest, ReversedSpawnDelaysTheShorterActionsSoAllEndTogether) {
  auto target = makeTarget({10.0f, 20.0f});
  auto* back =
      Spawn::create(MoveBy::create(0.5f, {10.0f, 0.0f}), eng::RotateBy::create(1.0f, 90.0f))
          ->reverse();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), 1.0f);
  manager.addAction(back, target, false);
  manager.update(0.0f);
  manager.update(0.5f);
  EXPECT_EQ(target->position, Vec2(10.0f, 20.0f));  // the move waits for its turn
  EXPECT_FLOAT_EQ(target->rotation, -45.0f);
  // The reversed move uses the second half only, taking x from 10 to 0 while the rotation covers
  // its last 45 degrees.
  manager.update(0.5f);
  EXPECT_EQ(target->position, Vec2(0.0f, 20.0f));
  EXPECT_FLOAT_EQ(target->rotation, -90.0f);
}

}  // namespace
