/*
 * Runs moves, Bezier curves, jumps and instant actions on fake targets and checks points along the
 * way as well as the landing. Cases that look at a halfway point first call update with 0, because
 * an action's first step does not count. End points are mostly compared exactly, using coordinates
 * that binary floats cannot hold, so an action that only adds up its steps would miss them.
 */
#include "eng/action/move_actions.h"

#include <gtest/gtest.h>

#include "eng/action/instant_actions.h"
#include "engine/action/fake_target.h"

namespace {

using eng::MoveBy;
using eng::MoveTo;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, MoveToEndsExactlyOnItsPositionWhateverTheSteps) {
  // Most of these steps do not divide 0.7 s evenly, and the last is longer than the whole move, so
  // the final step overshoots the duration.
  for (float dt : {1.0f / 60.0f, 0.013f, 0.3f, 5.0f}) {
    // Start and end where start + (end - start) rounds away from end.
    auto target = makeTarget({0.7f, 100.3f});
    const Vec2 end{0.1f, 0.7f};
    runToEnd(MoveTo::create(0.7f, end), target, dt);
    EXPECT_EQ(target->position, end) << "dt " << dt;
  }
}

TEST_F(ActionTest, MoveByRunningTogetherAddUpAndKeepOutsideMoves) {
  auto target = makeTarget({1.0f, 1.0f});
  manager.addAction(MoveBy::create(1.0f, {10.0f, 0.0f}), target, false);
  manager.addAction(MoveBy::create(1.0f, {0.0f, 20.0f}), target, false);
  manager.update(0.0f);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(target->position.x, 6.0f);
  EXPECT_FLOAT_EQ(target->position.y, 11.0f);
  target->position.x += 100.0f;  // someone else moves it meanwhile
  // Each move adds only its own change to the present position, so the outside shift survives: 1 +
  // 10 + 100 = 111.
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(target->position.x, 111.0f);
  EXPECT_FLOAT_EQ(target->position.y, 21.0f);
}

TEST_F(ActionTest, MoveByReverseAndCloneKeepDurationAndDelta) {
  auto* move = MoveBy::create(0.4f, {3.0f, -4.0f});
  auto target = makeTarget();
  // Runs a copy, so the original has never been started when it is reversed below.
  runToEnd(move->clone(), target, 0.1f);
  EXPECT_EQ(target->position, Vec2(3.0f, -4.0f));
  auto* back = move->reverse();
  EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
  runToEnd(back, target, 0.1f);
  EXPECT_EQ(target->position, Vec2(0.0f, 0.0f));
}

TEST_F(ActionTest, BezierMovesFollowTheCubicCurveAndEndOnTheEndPoint) {
  // Two control points followed by the end point. BezierTo takes them as positions, while BezierBy
  // takes them as offsets from where the target starts.
  const eng::BezierConfig curve{{0.0f, 100.0f}, {100.0f, 100.0f}, {100.0f, 0.3f}};
  auto absolute = makeTarget({0.7f, 0.0f});
  auto relative = makeTarget({10.0f, 10.0f});
  manager.addAction(eng::BezierTo::create(1.0f, curve), absolute, false);
  manager.addAction(eng::BezierBy::create(1.0f, curve), relative, false);
  manager.update(0.0f);
  manager.update(0.5f);
  // B(0.5) = (p0 + 3 p1 + 3 p2 + p3) / 8
  EXPECT_NEAR(absolute->position.x, (0.7f + 300.0f + 100.0f) / 8.0f, 1e-4);
  EXPECT_NEAR(absolute->position.y, (600.0f + 0.3f) / 8.0f, 1e-4);
  EXPECT_NEAR(relative->position.x, 10.0f + 400.0f / 8.0f, 1e-4);
  manager.update(0.5f);
  EXPECT_EQ(absolute->position, Vec2(100.0f, 0.3f));
  EXPECT_EQ(relative->position, Vec2(110.0f, 10.3f));

  // The reverse walks the same curve back: half way it is where the way there was.
  manager.addAction(eng::BezierBy::create(1.0f, curve)->reverse(), relative, false);
  manager.update(0.0f);
  manager.update(0.5f);
  EXPECT_NEAR(relative->position.x, 10.0f + 400.0f / 8.0f, 1e-3);
  manager.update(0.5f);
  EXPECT_NEAR(relative->position.x, 10.0f, 1e-4);
  EXPECT_NEAR(relative->position.y, 10.0f, 1e-4);
}

TEST_F(ActionTest, JumpsPeakHalfWayThroughEachHopAndLand) {
  auto by = makeTarget();
  auto to = makeTarget({5.0f, 5.0f});
  manager.addAction(eng::JumpBy::create(1.0f, {40.0f, 0.0f}, 30.0f, 2), by, false);
  manager.addAction(eng::JumpTo::create(1.0f, {0.3f, 0.6f}, 30.0f, 2), to, false);
  manager.update(0.0f);
  // Two hops in one second last 0.5 s each, so this is the middle of the first: a quarter of the
  // 40 across and the full height of 30.
  manager.update(0.25f);  // top of the first hop
  EXPECT_FLOAT_EQ(by->position.x, 10.0f);
  EXPECT_FLOAT_EQ(by->position.y, 30.0f);
  manager.update(0.25f);  // on the ground between hops
  EXPECT_NEAR(by->position.y, 0.0f, 1e-4);
  manager.update(0.5f);
  EXPECT_EQ(by->position, Vec2(40.0f, 0.0f));
  EXPECT_EQ(to->position, Vec2(0.3f, 0.6f));
}

TEST_F(ActionTest, InstantVisibilityAndPlacing) {
  auto target = makeTarget();
  runToEnd(eng::Hide::create(), target, 0.1f);
  EXPECT_FALSE(target->visible);
  // Reversing a Hide gives an action that shows the target again.
  runToEnd(eng::Hide::create()->reverse(), target, 0.1f);
  EXPECT_TRUE(target->visible);
  runToEnd(eng::ToggleVisibility::create(), target, 0.1f);
  EXPECT_FALSE(target->visible);
  runToEnd(eng::Show::create(), target, 0.1f);
  EXPECT_TRUE(target->visible);
  // An instant action is finished by its first step, so a single update is enough to place the
  // target and drop the action.
  EXPECT_EQ(runToEnd(eng::Place::create({3.0f, 4.0f}), target, 0.1f), 1);
  EXPECT_EQ(target->position, Vec2(3.0f, 4.0f));
}

}  // namespace
