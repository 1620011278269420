/*
 * Runs scale, rotate and skew actions on a fake target. The absolute forms are compared exactly,
 * because they must end on the very value given; the relative ones are compared with float
 * tolerance, because their result is computed from the starting value.
 */
#include "eng/action/transform_actions.h"

#include <gtest/gtest.h>

#include "engine/action/fake_target.h"

namespace {

using test::ActionTest;

TEST_F(ActionTest, ScaleToAndScaleByEndOnTheirValues) {
  auto target = makeTarget();
  target->scaleX = 0.3f;
  target->scaleY = 2.0f;
  runToEnd(eng::ScaleTo::create(0.35f, 0.7f, 1.1f), target, 1.0f / 60.0f);
  EXPECT_EQ(target->scaleX, 0.7f);
  EXPECT_EQ(target->scaleY, 1.1f);
  // The factors apply to the current scale: 0.7 * 2 = 1.4 and 1.1 * 0.5 = 0.55. The reverse then
  // brings both back.
  runToEnd(eng::ScaleBy::create(0.2f, 2.0f, 0.5f), target, 0.07f);
  EXPECT_FLOAT_EQ(target->scaleX, 1.4f);
  EXPECT_FLOAT_EQ(target->scaleY, 0.55f);
  runToEnd(eng::ScaleBy::create(0.2f, 2.0f, 0.5f)->reverse(), target, 0.07f);
  EXPECT_FLOAT_EQ(target->scaleX, 0.7f);
  EXPECT_FLOAT_EQ(target->scaleY, 1.1f);
  // A scale of zero can't be undone by any factor, so there is no reverse.
  EXPECT_EQ(eng::ScaleBy::create(1.0f, 0.0f)->reverse(), nullptr);
}

TEST_F(ActionTest, RotateToTakesTheShortestWayAndEndsOnTheAngle) {
  struct Case {
    float from, to, halfway;
  };
  // The halfway angle tells the direction. From 350 to 10 the way is +20 and passes 360; 720
  // counts as 0, so 90 is reached by way of 765; a tie of exactly 180 degrees turns in the
  // positive direction.
  const Case cases[] = {
      {350.0f, 10.0f, 360.0f}, {10.0f, 350.0f, 0.0f},      {0.0f, 90.0f, 45.0f},
      {720.0f, 90.0f, 765.0f}, {-170.0f, 170.0f, -180.0f}, {0.0f, 180.0f, 90.0f},
  };
  for (const Case& c : cases) {
    auto target = makeTarget();
    target->rotation = c.from;
    manager.addAction(eng::RotateTo::create(1.0f, c.to), target, false);
    manager.update(0.0f);
    manager.update(0.5f);
    EXPECT_FLOAT_EQ(target->rotation, c.halfway) << c.from << " to " << c.to;
    manager.update(0.5f);
    // The end is the requested angle, not the one turned to: from 720 the turn leads to 810, yet
    // the rotation must read 90.
    EXPECT_EQ(target->rotation, c.to) << c.from << " to " << c.to;
  }
}

TEST_F(ActionTest, RotateByAndSkewCountFromTheStart) {
  auto target = makeTarget();
  target->rotation = 30.0f;
  // Unlike RotateTo, full turns are kept: 30 + 720 = 750.
  runToEnd(eng::RotateBy::create(0.5f, 720.0f), target, 0.1f);
  EXPECT_FLOAT_EQ(target->rotation, 750.0f);
  runToEnd(eng::RotateBy::create(0.5f, 720.0f)->reverse(), target, 0.1f);
  EXPECT_FLOAT_EQ(target->rotation, 30.0f);

  runToEnd(eng::SkewTo::create(0.3f, 10.0f, -5.0f), target, 0.1f);
  EXPECT_EQ(target->skewX, 10.0f);
  EXPECT_EQ(target->skewY, -5.0f);
  runToEnd(eng::SkewBy::create(0.3f, 5.0f, 5.0f), target, 0.1f);
  EXPECT_FLOAT_EQ(target->skewX, 15.0f);
  EXPECT_FLOAT_EQ(target->skewY, 0.0f);
  runToEnd(eng::SkewBy::create(0.3f, 5.0f, 5.0f)->reverse(), target, 0.1f);
  EXPECT_FLOAT_EQ(target->skewX, 10.0f);
}

}  // namespace
