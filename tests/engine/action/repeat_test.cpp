/*
 * Steps repeat and speed actions by hand and checks where the target ends, how often callbacks ran
 * and whether the manager still holds the action. Tests that look at moments in between add the
 * action themselves and send update(0.0f) first: that step starts the action without using up
 * time, so the later steps add up to its elapsed time. The others leave the stepping to runToEnd,
 * which returns the number of steps taken.
 */
#include "eng/action/repeat.h"

#include <gtest/gtest.h>

#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/action/speed.h"
#include "engine/action/fake_target.h"

namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveBy;
using eng::Repeat;
using eng::RepeatForever;
using eng::Sequence;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, RepeatedMoveByEndsAtStartPlusNTimesDelta) {
  // The steps range from a small part of one 0.25 s run to one that swallows all 1.75 s. Each must
  // land on 1 + 7 * 10 = 71 and 2 - 7 * 3 = -19, so no run may be lost or cut short at a boundary.
  for (float dt : {1.0f / 60.0f, 0.07f, 0.5f, 100.0f}) {
    auto target = makeTarget({1.0f, 2.0f});
    auto* repeat = Repeat::create(MoveBy::create(0.25f, {10.0f, -3.0f}), 7);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.75f);
    runToEnd(repeat, target, dt);
    EXPECT_FLOAT_EQ(target->position.x, 71.0f) << "dt " << dt;
    EXPECT_FLOAT_EQ(target->position.y, -19.0f) << "dt " << dt;
  }
}

TEST_F(ActionTest, RepeatRunsInstantsOnceEveryRunEvenInOneHugeStep) {
  auto target = makeTarget();
  int calls = 0;
  auto* repeat = Repeat::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5);
  manager.addAction(repeat, target, false);
  manager.update(0.0f);
  // 0.25 s lies past the run ends at 0.1 s and 0.2 s but before the one at 0.3 s, hence two calls.
  manager.update(0.25f);
  EXPECT_EQ(calls, 2);
  // Only the three runs still due may happen, however long the step is.
  manager.update(1000.0f);
  EXPECT_EQ(calls, 5);
  // A repeated callback takes no time, so all three calls fall into a single step: 5 + 3 = 8.
  EXPECT_EQ(runToEnd(Repeat::create(CallFunc::create([&] { ++calls; }), 3), target, 0.1f), 1);
  EXPECT_EQ(calls, 8);
}

TEST_F(ActionTest, RepeatZeroTimesDoesNothingAndTheReverseRepeatsTheReverse) {
  auto target = makeTarget();
  runToEnd(Repeat::create(MoveBy::create(0.1f, {5.0f, 0.0f}), 0), target, 0.1f);
  EXPECT_EQ(target->position, Vec2());
  runToEnd(Repeat::create(MoveBy::create(0.1f, {5.0f, 0.0f}), 3)->reverse(), target, 0.1f);
  EXPECT_FLOAT_EQ(target->position.x, -15.0f);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
}

TEST_F(ActionTest, RepeatForeverCarriesOvershootIntoTheNextRun) {
  auto target = makeTarget();
  int runs = 0;
  auto* forever = RepeatForever::create(
      Sequence::create(MoveBy::create(0.5f, {10.0f, 0.0f}), CallFunc::create([&] { ++runs; })));
  manager.addAction(forever, target, false);
  manager.update(0.0f);
  // One full run gives 10, and the 0.2 s left over give 0.2 / 0.5 * 10 = 4 more. Dropping the
  // overshoot would leave x at 10.
  manager.update(0.7f);
  EXPECT_EQ(runs, 1);
  EXPECT_FLOAT_EQ(target->position.x, 14.0f);
  manager.update(1.1f);  // 1.8 s: three runs done, 0.3 s into the fourth
  EXPECT_EQ(runs, 3);
  EXPECT_FLOAT_EQ(target->position.x, 36.0f);
  EXPECT_FALSE(forever->isDone());
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 1u);
}

TEST_F(ActionTest, RepeatForeverStopsWhenItsOwnCallRemovesIt) {
  auto target = makeTarget();
  int runs = 0;
  auto* forever =
      RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                               // The callback removes the action that is calling
                                               // it. The 10 s step has room for about a hundred
                                               // runs, so a count of 2 shows that the loop stops
                                               // inside the step.
                                               if (++runs == 2)
                                                 manager.removeAllActionsFromTarget(target);
                                             })));
  manager.addAction(forever, target, false);
  manager.update(0.0f);
  manager.update(10.0f);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

TEST_F(ActionTest, SpeedScalesTheTimeOfItsAction) {
  auto target = makeTarget();
  auto* fast = eng::Speed::create(MoveBy::create(1.0f, {10.0f, 0.0f}), 2.0f);
  manager.addAction(fast, target, false);
  manager.update(0.0f);
  manager.update(0.25f);
  EXPECT_FLOAT_EQ(target->position.x, 5.0f);
  // The new speed applies from here on and keeps the progress made: 0.5 s at half speed adds 0.25
  // s to the 0.5 s already done, so x is 7.5.
  fast->setSpeed(0.5f);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(target->position.x, 7.5f);
  manager.update(0.5f);
  EXPECT_EQ(target->position.x, 10.0f);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

}  // namespace
