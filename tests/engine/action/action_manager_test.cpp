/*
 * Drives an action manager by hand and checks how it steps, pauses, finds, removes and releases
 * actions. A case adds actions to fake targets, then calls update with chosen time steps and
 * compares the targets' state with the expected numbers. The first update an action takes part in
 * does not count toward its duration, which is why many cases begin with an extra update. The
 * later cases use CallFunc to call back into the manager while an update is still going on, where
 * a removal or an addition could upset the manager's walk over its actions.
 */
#include "eng/action/action_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/base/assert.h"
#include "engine/action/fake_target.h"

namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveBy;
using eng::MoveTo;
using eng::Sequence;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, FirstStepAppliesTheStartAndTheEndComesAfterTheDuration) {
  auto target = makeTarget();
  manager.addAction(MoveBy::create(1.0f, {100.0f, 0.0f}), target, false);
  manager.update(0.25f);
  EXPECT_FLOAT_EQ(target->position.x, 0.0f);  // the frame it was added in does not count
  // Three counted steps of 0.25 s make 0.75 of the one-second move, so x is 75 and the action is
  // still listed. The fourth ends it, and that same update also drops it from the manager.
  for (int i = 0; i < 3; ++i) manager.update(0.25f);
  EXPECT_FLOAT_EQ(target->position.x, 75.0f);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 1u);
  manager.update(0.25f);
  EXPECT_EQ(target->position.x, 100.0f);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

TEST_F(ActionTest, RetainsActionAndTargetOnlyWhileRunning) {
  auto target = makeTarget();
  // FakeTarget::create leaves a release pending in the autorelease pool. Draining it first leaves
  // the test's own reference as the baseline, so later differences come from the manager alone.
  eng::AutoreleasePool::getInstance().drain();
  eng::RefPtr<MoveBy> move = MoveBy::create(0.5f, {1.0f, 0.0f});
  const unsigned targetCount = target->getReferenceCount();
  const unsigned moveCount = move->getReferenceCount();
  manager.addAction(move, target, false);
  EXPECT_EQ(target->getReferenceCount(), targetCount + 1);
  EXPECT_EQ(move->getReferenceCount(), moveCount + 1);
  EXPECT_EQ(move->getTarget(), target.get());
  // The zero step uses up the uncounted first update. The next step is longer than the 0.5 s
  // duration, so the action ends and both references must be given back.
  manager.update(0.0f);
  manager.update(1.0f);
  EXPECT_EQ(target->getReferenceCount(), targetCount);
  EXPECT_EQ(move->getReferenceCount(), moveCount);
  EXPECT_FALSE(move->isRunning());
}

TEST_F(ActionTest, PausedTargetsKeepTheirStateUntilResumed) {
  auto running = makeTarget();
  auto paused = makeTarget();
  manager.addAction(MoveBy::create(1.0f, {10.0f, 0.0f}), running, false);
  manager.addAction(MoveBy::create(1.0f, {10.0f, 0.0f}), paused, true);
  EXPECT_TRUE(manager.isTargetPaused(paused));
  // A second action joins the target's present state, not the flag it is added with.
  manager.addAction(MoveBy::create(1.0f, {0.0f, 10.0f}), paused, false);
  EXPECT_TRUE(manager.isTargetPaused(paused));

  manager.update(0.0f);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(running->position.x, 5.0f);
  EXPECT_EQ(paused->position, Vec2());

  manager.resumeTarget(paused);
  // This 0.1 s is not counted, because a paused action has not had its first step yet. The next
  // 0.5 s therefore gives 5 on each axis and not 6.
  manager.update(0.1f);  // its first step
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(paused->position.x, 5.0f);
  EXPECT_FLOAT_EQ(paused->position.y, 5.0f);
  manager.pauseTarget(paused);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(paused->position.x, 5.0f);
  // Pausing stops the stepping but keeps the actions, so both still count as running.
  EXPECT_EQ(manager.getNumberOfRunningActions(paused), 2u);
}

TEST_F(ActionTest, TagsFindAndRemoveTheirActions) {
  auto target = makeTarget();
  auto other = makeTarget();
  // No update is called in this case, so the counts below change only through removals.
  auto tagged = [](int tag) {
    auto* action = DelayTime::create(10.0f);
    action->setTag(tag);
    return action;
  };
  eng::Action* firstOne = tagged(1);
  manager.addAction(firstOne, target, false);
  manager.addAction(tagged(1), target, false);
  manager.addAction(tagged(1), target, false);
  manager.addAction(tagged(2), target, false);
  manager.addAction(tagged(1), other, false);

  EXPECT_EQ(manager.getActionByTag(1, target), firstOne);
  EXPECT_EQ(manager.getActionByTag(3, target), nullptr);
  // Removes a single match, the first one added, so four actions become three and the two other
  // actions tagged 1 stay.
  manager.removeActionByTag(1, target);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 3u);
  EXPECT_FALSE(firstOne->isRunning());
  // Takes both remaining actions tagged 1 and leaves the one tagged 2.
  manager.removeAllActionsByTag(1, target);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 1u);
  EXPECT_NE(manager.getActionByTag(2, target), nullptr);
  EXPECT_EQ(manager.getNumberOfRunningActions(other), 1u);  // other targets keep theirs
  manager.removeAllActionsFromTarget(target);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
  // Without a target the count covers all targets, so the action on the other target is what
  // remains.
  EXPECT_EQ(manager.getNumberOfRunningActions(), 1u);
  manager.removeAllActions();
  EXPECT_EQ(manager.getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AddingARunningActionAgainIsAProgrammerError) {
  std::vector<std::string> failures;
  // The handler records failures so that the test can go on past them. It captures a local vector
  // by reference, so the previous handler has to be put back before this function returns.
  auto previous = eng::setAssertHandler(
      [&](const char*, const char* message, const char*, int) { failures.emplace_back(message); });
  auto target = makeTarget();
  auto* move = MoveBy::create(1.0f, {1.0f, 0.0f});
  manager.addAction(move, target, false);
  // Adding the same action twice and adding null each report one failure and leave the manager
  // unchanged, hence two messages and one running action.
  manager.addAction(move, target, false);
  manager.addAction(nullptr, target, false);
  eng::setAssertHandler(previous);
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 1u);
}

// Targets are stepped in the order their running actions started, also after targets
// before them finished or were cleared, from outside an update and from inside one.
TEST_F(ActionTest, TargetsStepInTheOrderTheirActionsStarted) {
  std::vector<eng::RefPtr<test::FakeTarget>> targets;
  for (int i = 0; i < 6; ++i) targets.push_back(makeTarget());
  std::string order;
  // Each letter is written when its delay ends, so letters written in one update spell the order
  // in which the targets were stepped. The name is captured by copy because the parameter is gone
  // by the time the callback runs.
  auto markAfter = [&](float seconds, char name) {
    return Sequence::create(DelayTime::create(seconds),
                            CallFunc::create([&order, name] { order += name; }));
  };
  manager.addAction(MoveBy::create(0.25f, {1.0f, 0.0f}), targets[0], false);  // ends first
  manager.addAction(markAfter(1.0f, 'a'), targets[1], false);
  manager.addAction(DelayTime::create(5.0f), targets[2], false);  // cleared from outside
  manager.addAction(markAfter(1.0f, 'b'), targets[3], false);
  manager.addAction(markAfter(1.0f, 'c'), targets[4], false);
  manager.update(0.0f);
  // Half a second ends the 0.25 s move, which leaves targets[0] without actions before it is used
  // again below.
  manager.update(0.5f);
  manager.removeAllActionsFromTarget(targets[2]);
  manager.addAction(markAfter(0.5f, 'd'), targets[0], false);  // starts again: now the last
  manager.addAction(markAfter(0.5f, 'e'), targets[5], false);
  // The uncounted first step of d and e. The a, b and c delays stay at 0.5 s, so the next update
  // completes all five together and only the stepping order decides the string.
  manager.update(0.0f);
  manager.update(0.5f);
  EXPECT_EQ(order, "abcde");
}

// Re-entrancy: what actions do to the manager from inside their own update.

TEST_F(ActionTest, ACallRemovingItsOwnSequenceStopsTheRestOfIt) {
  auto target = makeTarget();
  std::vector<int> calls;
  // No child here takes any time, so one update would run through all three. The removal in the
  // first callback has to stop the sequence in the middle of that pass.
  auto* sequence = Sequence::create(CallFunc::create([&] {
                                      calls.push_back(1);
                                      manager.removeAllActionsFromTarget(target);
                                    }),
                                    CallFunc::create([&] { calls.push_back(2); }),
                                    MoveTo::create(0.0f, {50.0f, 50.0f}));
  manager.addAction(sequence, target, false);
  manager.update(1.0f);
  // A second update shows that the removed sequence is not picked up again.
  manager.update(1.0f);
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_EQ(target->position, Vec2());
  EXPECT_FALSE(sequence->isRunning());
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

TEST_F(ActionTest, ACallRemovingALaterActionOfItsTargetKeepsItFromRunning) {
  auto target = makeTarget();
  auto* later = MoveBy::create(1.0f, {10.0f, 0.0f});
  later->setTag(7);
  // The callback is added first, so it runs while the manager is still going through this target's
  // actions and the move has not been stepped.
  manager.addAction(CallFunc::create([&] { manager.removeActionByTag(7, target); }), target, false);
  manager.addAction(later, target, false);
  manager.update(0.5f);
  // One update would not be enough, since a surviving move would spend it on its uncounted first
  // step. After the second it would stand at 5.
  manager.update(0.5f);
  EXPECT_EQ(target->position, Vec2());
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
}

TEST_F(ActionTest, ActionsAddedDuringAnUpdateStartAtOnceAndStepFromTheNextUpdate) {
  auto target = makeTarget({5.0f, 0.0f});
  auto other = makeTarget();
  int added = 0;
  manager.addAction(CallFunc::create([&] {
                      manager.addAction(MoveBy::create(1.0f, {10.0f, 0.0f}), target, false);
                      // This target had no actions before, so the call adds a new target to the
                      // manager during its walk. The move takes no time, so a single step too
                      // early would already show in the position.
                      manager.addAction(MoveTo::create(0.0f, {3.0f, 3.0f}), other, false);
                      ++added;
                    }),
                    target, false);
  manager.update(0.5f);
  EXPECT_EQ(added, 1);
  // The finished callback is gone and the move it added is the one action left.
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 1u);
  EXPECT_EQ(other->position, Vec2());  // not stepped in the update it was added in
  manager.update(0.5f);                // first step of both
  EXPECT_EQ(other->position, Vec2(3.0f, 3.0f));
  // The first step of the move did not count, so this is its first half second: 5 + 10 * 0.5 = 10.
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(target->position.x, 10.0f);
  EXPECT_EQ(added, 1);
}

TEST_F(ActionTest, ATargetRemovedWithCleanupIsNotTouchedAgainAndIsReleasedAfterTheUpdate) {
  auto target = makeTarget();
  eng::AutoreleasePool::getInstance().drain();
  const unsigned ownCount = target->getReferenceCount();
  // RemoveSelf makes the target clear its own actions through the manager in the middle of the
  // update. Both the rest of the sequence and the separate move below would call setPosition if
  // they were still stepped, and the target counts such calls.
  manager.addAction(Sequence::create(eng::RemoveSelf::create(), MoveTo::create(0.0f, {9.0f, 9.0f})),
                    target, false);
  manager.addAction(MoveBy::create(1.0f, {1.0f, 1.0f}), target, false);
  manager.update(0.1f);
  EXPECT_TRUE(target->removed);
  EXPECT_EQ(target->changesAfterRemoval, 0);
  EXPECT_EQ(manager.getNumberOfRunningActions(target), 0u);
  // The manager may need the target until the update is over, but must hold no reference to it
  // afterwards.
  EXPECT_EQ(target->getReferenceCount(), ownCount);
}

TEST_F(ActionTest, RemovingEverythingFromInsideAnUpdateLeavesLaterTargetsAlone) {
  auto first = makeTarget();
  auto second = makeTarget();
  manager.addAction(CallFunc::create([&] { manager.removeAllActions(); }), first, false);
  // Lands on its first step, so the second target would move at once if the update went on to it
  // after everything was removed.
  manager.addAction(MoveTo::create(0.0f, {1.0f, 1.0f}), second, false);
  manager.update(0.1f);
  EXPECT_EQ(second->position, Vec2());
  EXPECT_EQ(manager.getNumberOfRunningActions(), 0u);
  manager.update(0.1f);
  EXPECT_EQ(second->position, Vec2());
}

TEST_F(ActionTest, AnActionRemovedAndAddedAgainFromItsOwnCallRestarts) {
  auto target = makeTarget();
  // Declared before the sequence is created because the callback refers to this variable, which is
  // filled by the time an update runs it. The reference also keeps the sequence alive while it is
  // removed from within its own call.
  eng::RefPtr<Sequence> sequence;
  int calls = 0;
  sequence = Sequence::create(MoveBy::create(0.5f, {10.0f, 0.0f}), CallFunc::create([&] {
                                if (++calls == 1) {
                                  manager.removeAction(sequence);
                                  manager.addAction(sequence, target, false);
                                }
                              }));
  manager.addAction(sequence, target, false);
  // Each run takes an uncounted step and two of 0.25 s, so six updates are enough for both. The
  // limit of 20 ends the loop if the sequence keeps restarting.
  for (int i = 0; i < 20 && manager.getNumberOfRunningActions(target) > 0; ++i)
    manager.update(0.25f);
  EXPECT_EQ(calls, 2);
  // The second run starts where the first one ended, so the two moves of 10 add up.
  EXPECT_FLOAT_EQ(target->position.x, 20.0f);
}

}  // namespace
