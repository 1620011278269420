/*
 * Checks that a sequence hands its elapsed time to its parts in order, whatever the step size, and
 * that each part starts from the state the previous one left. Callbacks append to a list or raise
 * a counter, which shows both their order and that none runs twice. Most tests begin with
 * update(0.0f), which starts the sequence without using time. The last test uses a delay whose
 * length changes at each start, so the sequence can't rely on durations read at creation.
 */
#include "eng/action/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "engine/action/fake_target.h"
#include "support/log_capture.h"

namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveBy;
using eng::MoveTo;
using eng::Sequence;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, SequenceDurationIsTheSumAndEachPartGetsItsShare) {
  auto target = makeTarget();
  auto* sequence = Sequence::create(MoveBy::create(0.3f, {30.0f, 0.0f}), DelayTime::create(0.2f),
                                    MoveBy::create(0.5f, {0.0f, 50.0f}));
  EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
  manager.addAction(sequence, target, false);
  manager.update(0.0f);
  // 0.15 s is half of the first move's 0.3 s, so x is half of 30.
  manager.update(0.15f);
  EXPECT_FLOAT_EQ(target->position.x, 15.0f);
  manager.update(0.25f);  // 0.4 s: the first move is done, the delay is running
  EXPECT_EQ(target->position, Vec2(30.0f, 0.0f));
  manager.update(0.35f);  // 0.75 s: half way through the last move
  EXPECT_FLOAT_EQ(target->position.y, 25.0f);
}

TEST_F(ActionTest, SequenceWithOddStepsEndsExactlyAndOnTime) {
  auto target = makeTarget({0.1f, 0.3f});
  const Vec2 end{0.7f, -0.9f};
  // The first move leads to (1.1, 2.3), and the second must start there and still finish on the
  // given point. The comparison below is exact, so an end position built up from rounded steps
  // would not do.
  auto* sequence = Sequence::create(MoveBy::create(0.35f, {1.0f, 2.0f}), MoveTo::create(0.4f, end));
  const float dt = 1.0f / 60.0f;
  const int steps = runToEnd(sequence, target, dt);
  EXPECT_EQ(target->position, end);
  // One first step plus the duration in frames (45), give or take rounding of the sum.
  EXPECT_GE(steps, 46);
  EXPECT_LE(steps, 47);
}

TEST_F(ActionTest, OneHugeStepRunsEveryPartOnceInOrderAndEndsInTheFinalState) {
  auto target = makeTarget();
  std::vector<std::string> events;
  auto record = [&](std::string name) {
    // The name is captured by value because the parameter is gone by the time the callback runs;
    // the list outlives the sequence's run and is captured by reference.
    return CallFunc::create([&, name] { events.push_back(name); });
  };
  auto* sequence = Sequence::create(record("start"), MoveBy::create(0.5f, {10.0f, 0.0f}),
                                    record("after first move"), record("right after"),
                                    eng::Place::create({100.0f, 100.0f}),
                                    MoveBy::create(0.5f, {0.0f, 5.0f}), record("end"));
  manager.addAction(sequence, target, false);
  // A callback at the very front is due at time zero, so the starting step already runs it.
  manager.update(0.0f);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  // The step passes the whole second of the sequence. The last move must count from where Place
  // put the target, giving (100, 100 + 5); counted from the end of the first move it would give
  // (10, 5).
  manager.update(100.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "after first move", "right after", "end"}));
  EXPECT_EQ(target->position, Vec2(100.0f, 105.0f));
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

TEST_F(ActionTest, InstantsBetweenStepsRunWhenTheirMomentIsPassed) {
  auto target = makeTarget();
  int calls = 0;
  auto* sequence = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }),
                                    DelayTime::create(0.5f));
  manager.addAction(sequence, target, false);
  manager.update(0.0f);
  manager.update(0.49f);
  EXPECT_EQ(calls, 0);
  // The total goes from 0.49 s to 0.51 s and so crosses the callback's moment at 0.5 s.
  manager.update(0.02f);
  EXPECT_EQ(calls, 1);
  manager.update(0.2f);
  manager.update(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, SequenceCloneAndReverse) {
  auto target = makeTarget();
  auto* forth =
      Sequence::create(MoveBy::create(0.2f, {10.0f, 0.0f}), MoveBy::create(0.3f, {0.0f, 5.0f}));
  // The clone is run in place of the original, and it leaves the target at (10, 5), where the
  // reversed sequence below begins.
  runToEnd(forth->clone(), target, 0.1f);
  EXPECT_EQ(target->position, Vec2(10.0f, 5.0f));
  auto* back = forth->reverse();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), 0.5f);
  manager.addAction(back, target, false);
  manager.update(0.0f);
  manager.update(0.3f);  // the reversed second move is done first
  EXPECT_FLOAT_EQ(target->position.x, 10.0f);
  EXPECT_FLOAT_EQ(target->position.y, 0.0f);
  manager.update(0.2f);
  EXPECT_EQ(target->position, Vec2(0.0f, 0.0f));
  // A MoveTo has no reverse, so neither has a sequence holding one.
  EXPECT_EQ(Sequence::create(MoveTo::create(1.0f, {}))->reverse(), nullptr);
}

TEST_F(ActionTest, SequenceWithANullActionIsRefusedWithALogLine) {
  test::LogCapture log;
  // The cast gives the null the type of an action pointer.
  EXPECT_EQ(Sequence::create(DelayTime::create(1.0f), static_cast<eng::FiniteTimeAction*>(nullptr)),
            nullptr);
  EXPECT_EQ(log.count("Sequence::create: an action is null"), 1);
  auto target = makeTarget();
  // An empty list is not refused as a null entry is: it gives a sequence that is over after one
  // step.
  EXPECT_EQ(runToEnd(Sequence::create(std::vector<eng::FiniteTimeAction*>{}), target, 0.1f), 1);
}

// A delay that takes its next duration from a list each time it starts, as a random delay does.
struct VaryingDelay : DelayTime {
  // The 1 s set here is only a placeholder, replaced by a draw at each start. The delay comes back
  // autoreleased, so the caller doesn't delete it. The list must not be empty, since its size is
  // the divisor when a draw is picked.
  static VaryingDelay* create(std::vector<float> draws) {
    auto* delay = new VaryingDelay();
    delay->init(1.0f);
    delay->draws = std::move(draws);
    delay->autorelease();
    return delay;
  }
  void startWithTarget(eng::ActionTarget* target) override {
    DelayTime::startWithTarget(target);
    // Draws are taken in order and wrap around: with two entries the third start uses the first
    // one again.
    setDuration(draws[started++ % draws.size()]);
  }
  std::vector<float> draws;
  // Counts on over all starts of this object, so a repeated sequence gets a new wait on each run.
  std::size_t started = 0;
};

TEST_F(ActionTest, SequenceFollowsADurationThatAnActionChoosesWhenItStarts) {
  auto target = makeTarget();
  std::vector<int> callFrames;
  // Declared outside the loop and captured by reference, so the callback records the frame whose
  // update ran it.
  int frame = 0;
  auto* sequence = Sequence::create(VaryingDelay::create({0.3f, 0.5f}),
                                    CallFunc::create([&] { callFrames.push_back(frame); }));
  manager.addAction(eng::RepeatForever::create(sequence), target, false);
  // Frame n stands at n * 0.1 s, so the calls fall at 0.3 s, 0.8 s and 1.1 s. A sequence that kept
  // the placeholder of 1 s would call at frame 10 instead.
  for (frame = 0; frame < 12; ++frame) manager.update(0.1f);
  // Frame 0 is the first step; the waits are 0.3 s, 0.5 s, 0.3 s, ...
  EXPECT_EQ(callFrames, (std::vector<int>{3, 8, 11}));
}

}  // namespace
