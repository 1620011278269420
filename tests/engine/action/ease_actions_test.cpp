/*
 * Wraps moves and sequences in easing actions and checks that the curve changes the progress in
 * between but not the end point. The manager steps the wrapper, which passes the eased time on to
 * its inner action.
 */
#include "eng/action/ease_actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "engine/action/fake_target.h"

namespace {

using eng::MoveBy;
using eng::MoveTo;
using eng::Vec2;
using test::ActionTest;

TEST_F(ActionTest, EasedMoveFollowsTheCurveAndEndsExactly) {
  auto target = makeTarget({10.0f, 0.0f});
  manager.addAction(eng::EaseIn::create(MoveTo::create(1.0f, {42.0f, 0.0f}), 5.0f), target, false);
  manager.update(0.0f);
  manager.update(0.5f);
  // A rate of 5 gives 0.5^5 = 1/32 at half time, and the distance is 32, so the target is 1 past
  // its start.
  EXPECT_NEAR(target->position.x, 10.0f + 32.0f / 32.0f, 1e-4);
  manager.update(0.5f);
  EXPECT_EQ(target->position.x, 42.0f);
}

TEST_F(ActionTest, BackOutOvershootsAndSettlesOnTheEnd) {
  auto target = makeTarget();
  manager.addAction(eng::EaseBackOut::create(MoveTo::create(1.0f, {100.0f, 0.0f})), target, false);
  manager.update(0.0f);
  float highest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    manager.update(0.1f);
    highest = std::max(highest, target->position.x);
  }
  // At 0.6 s the curve is about 1.099, which puts the target near 110 before it comes back.
  EXPECT_GT(highest, 105.0f);
  EXPECT_EQ(target->position.x, 100.0f);
}

TEST_F(ActionTest, ReversedEaseWalksBackAlongTheSamePath) {
  auto* forward = eng::EaseSineIn::create(MoveBy::create(1.0f, {100.0f, 0.0f}));
  auto* backward = forward->reverse();
  ASSERT_NE(backward, nullptr);
  auto there = makeTarget();
  auto back = makeTarget({100.0f, 0.0f});
  manager.addAction(forward, there, false);
  manager.addAction(backward, back, false);
  manager.update(0.0f);
  manager.update(0.3f);  // the way back at 0.3 s is where the way there is at 0.7 s
  const float backAt03 = back->position.x;
  // Brings the forward move from 0.3 s to 0.7 s, where both positions are about 54.6.
  for (int i = 0; i < 4; ++i) manager.update(0.1f);
  EXPECT_NEAR(backAt03, there->position.x, 1e-3);
  // A MoveTo has no reverse, so its ease has none either and returns null.
  EXPECT_EQ(eng::EaseSineIn::create(MoveTo::create(1.0f, {}))->reverse(), nullptr);
}

TEST_F(ActionTest, BezierAndTweenWrappersUseTheirCurves) {
  auto bezier = makeTarget();
  auto tween = makeTarget();
  manager.addAction(
      eng::EaseBezierAction::create(MoveTo::create(1.0f, {8.0f, 0.0f}), 0.0f, 1.0f, 1.0f, 1.0f),
      bezier, false);
  manager.addAction(
      eng::EaseTween::create(MoveTo::create(1.0f, {8.0f, 0.0f}), eng::TweenType::QuadIn), tween,
      false);
  manager.update(0.0f);
  manager.update(0.5f);
  // With ordinates 0, 1, 1, 1 the curve at 0.5 is (0 + 3 + 3 + 1) / 8 = 0.875. The quadratic one
  // is 0.25, a quarter of 8.
  EXPECT_NEAR(bezier->position.x, 8.0f * 0.875f, 1e-5);
  EXPECT_NEAR(tween->position.x, 2.0f, 1e-5);
}

TEST_F(ActionTest, EaseOverASequenceRunsItsInstantsOnce) {
  auto target = makeTarget();
  int calls = 0;
  auto* sequence = eng::Sequence::create(MoveBy::create(0.5f, {10.0f, 0.0f}),
                                         eng::CallFunc::create([&] { ++calls; }),
                                         MoveBy::create(0.5f, {10.0f, 0.0f}));
  // The elastic curve runs past 1 and swings back before it settles, yet the callback in the
  // middle must fire a single time.
  runToEnd(eng::EaseElasticOut::create(sequence), target, 0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(target->position.x, 20.0f);
}

TEST_F(ActionTest, EaseOfANullActionIsNull) {
  EXPECT_EQ(eng::EaseQuadOut::create(nullptr), nullptr);
  // A missing curve is refused in the same way as a missing inner action.
  EXPECT_EQ(eng::ActionEase::create(MoveBy::create(1.0f, {}), nullptr), nullptr);
}

}  // namespace
