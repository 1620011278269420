#include "eng/action/move_actions.h"

#include <gtest/gtest.h>

#include "engine/action/fake_target.h"

namespace {

using eng::MoveBy;
using eng::MoveTo;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, MoveToEndsExactlyOnItsPositionWhateverTheSteps) {
  for (float dt : {1.0f / 60.0f, 0.013f, 0.3f, 5.0f}) {
    auto target = makeTarget({0.1f, 0.3f});
    const Vec2 end{0.7f, -123.456f};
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
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(target->position.x, 111.0f);
  EXPECT_FLOAT_EQ(target->position.y, 21.0f);
}

TEST_F(ActionTest, MoveByReverseAndCloneKeepDurationAndDelta) {
  auto* move = MoveBy::create(0.4f, {3.0f, -4.0f});
  auto target = makeTarget();
  runToEnd(move->clone(), target, 0.1f);
  EXPECT_EQ(target->position, Vec2(3.0f, -4.0f));
  auto* back = move->reverse();
  EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
  runToEnd(back, target, 0.1f);
  EXPECT_EQ(target->position, Vec2(0.0f, 0.0f));
}

}  // namespace
