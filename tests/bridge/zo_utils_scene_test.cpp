/*
 * Checks how showScene changes scenes: at once without a time, through a fade with one, and as
 * given when the scene is itself a transition. Frames are drawn by hand, since the tests look at
 * the running scene only after a frame has passed.
 */
#include <gtest/gtest.h>

#include "bridge/zo_utils.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/transition_fade.h"

namespace {

class ZoUtilsScene : public testing::Test {
 protected:
  ZoUtilsScene() {
    director_.runWithScene(first_.get());
    director_.drawFrame(0);
  }
  // The director is reset in the destructor body, before the fixture gives up its own references
  // to the scenes.
  ~ZoUtilsScene() override { director_.reset(); }
  eng::Director& director_ = eng::Director::getInstance();
  eng::RefPtr<eng::Scene> first_ = eng::Scene::create();
  eng::RefPtr<eng::Scene> second_ = eng::Scene::create();
};

TEST_F(ZoUtilsScene, NoTimeReplacesAtOnceAndATimeFades) {
  ZoUtils::showScene(second_.get(), 0);
  director_.drawFrame(1.0F / 60);
  EXPECT_EQ(director_.getRunningScene(), second_.get());
  EXPECT_FALSE(director_.isInTransition());

  ZoUtils::showScene(first_.get(), 0.5F);
  director_.drawFrame(1.0F / 60);
  EXPECT_TRUE(director_.isInTransition());
  // Forty frames of 1/60 second last about 0.67 seconds, enough for the 0.5 second fade to finish.
  for (int i = 0; i < 40; ++i) director_.drawFrame(1.0F / 60);
  EXPECT_EQ(director_.getRunningScene(), first_.get());
}

TEST_F(ZoUtilsScene, ATransitionSceneIsRunAsGiven) {
  eng::TransitionFade* fade = eng::TransitionFade::create(0.3F, second_.get());
  ZoUtils::showScene(fade);
  director_.drawFrame(1.0F / 60);
  // The fade itself is the running scene, not wrapped in another transition and not yet replaced
  // by its target.
  EXPECT_EQ(director_.getRunningScene(), fade);
}

}  // namespace
