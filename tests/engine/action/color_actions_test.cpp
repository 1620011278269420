/*
 * Runs fades and tints on a fake target and checks the rounded byte values part way, at the end,
 * after a reverse and when a curve leaves the byte range.
 */
#include "eng/action/color_actions.h"

#include <gtest/gtest.h>

#include "eng/action/ease_actions.h"
#include "engine/action/fake_target.h"

namespace {

using eng::Color3B;
using test::ActionTest;

TEST_F(ActionTest, FadesEndOnTheirOpacityAndRoundOnTheWay) {
  auto target = makeTarget();
  target->opacity = 100;
  manager.addAction(eng::FadeTo::create(1.0f, 201), target, false);
  manager.update(0.0f);
  manager.update(0.5f);
  EXPECT_EQ(target->opacity, 151);  // 150.5 rounds up
  manager.update(0.5f);
  EXPECT_EQ(target->opacity, 201);
  runToEnd(eng::FadeOut::create(0.3f), target, 0.07f);
  EXPECT_EQ(target->opacity, 0);
  runToEnd(eng::FadeOut::create(0.3f)->reverse(), target, 0.07f);
  EXPECT_EQ(target->opacity, 255);
}

TEST_F(ActionTest, OvershootingFadeIsHeldToTheByteRange) {
  auto target = makeTarget();
  target->opacity = 10;
  manager.addAction(eng::EaseBackIn::create(eng::FadeTo::create(1.0f, 250)), target, false);
  manager.update(0.0f);
  // The curve is about -0.08 here, so the fade would give 10 - 0.08 * 240, roughly -9, which is
  // held at 0.
  manager.update(0.3f);  // back-in pulls below the start
  EXPECT_EQ(target->opacity, 0);
  manager.update(0.7f);
  EXPECT_EQ(target->opacity, 250);
}

TEST_F(ActionTest, TintToAndTintByEndOnTheirColours) {
  auto target = makeTarget();
  target->color = {10, 20, 30};
  runToEnd(eng::TintTo::create(0.25f, {200, 100, 0}), target, 0.1f);
  EXPECT_EQ(target->color, (Color3B{200, 100, 0}));
  runToEnd(eng::TintBy::create(0.25f, 100, -50, 20), target, 0.1f);
  EXPECT_EQ(target->color, (Color3B{255, 50, 20}));  // red held at 255
  // The reverse subtracts from the colour as it now stands, so red goes from the held 255 to 155
  // and not back to 200.
  runToEnd(eng::TintBy::create(0.25f, 100, -50, 20)->reverse(), target, 0.1f);
  EXPECT_EQ(target->color, (Color3B{155, 100, 0}));
}

}  // namespace
