// The layouts' play...Animation members: the newer dialect's timeline clones, the older
// dialect's key-frame animations, and a nested layout's timeline started by an inner frame.

#include <gtest/gtest.h>

#include <string>

#include "ui/zo_action_timeline.h"
#include "ui/zo_layer_json_1x.h"
#include "ui/zo_layer_json_2x.h"
#include "ui/zo_layer_json_fixture.h"

namespace {

using eng::Vec2;
using test::Json;

// A key frame of the newer dialect.
Json frame(int index, Json value) {
  // The value is the helper's own copy, so both keys are added to the items the caller gave, such
  // as X and Y.
  value["FrameIndex"] = index;
  value["Tween"] = true;
  return value;
}

// A layout whose sprite "mover" (action tag 7) goes from (0, 0) to (60, 0) over 60 frames;
// ranges "move" (0-60) and "half" (30-60).
Json movingLayout(int duration = 60) {
  const Json root = test::widget2x("LayerObjectData", "root", {},
                                   {test::sprite2x("mover", "btn.png", {{"ActionTag", 7}})});
  // The timeline finds its widget by ActionTag, so this number has to equal the one given to the
  // sprite above.
  const Json positions = {
      {"ActionTag", 7},
      {"Property", "Position"},
      {"Frames", {frame(0, {{"X", 0}, {"Y", 0}}), frame(60, {{"X", 60}, {"Y", 0}})}}};
  // A duration of 0 gives a layout without a timeline, although both ranges are still listed.
  const Json content = {
      {"Animation", {{"Duration", duration}, {"Speed", 1.0}, {"Timelines", {positions}}}},
      {"AnimationList",
       {{{"Name", "move"}, {"StartIndex", 0}, {"EndIndex", 60}},
        {{"Name", "half"}, {"StartIndex", 30}, {"EndIndex", 60}}}}};
  return test::doc2x(root, content);
}

class ZoLayerJsonAnimationTest : public test::ZoLayerJsonFixture {
 protected:
  // The moving layout on the running scene.
  ZoLayerJson* addMovingLayout(int duration = 60) {
    ZoLayerJson* layout = load("moving.json", movingLayout(duration));
    // A fatal assertion cannot be used in a function that returns a value. The failure is noted
    // here, and the null goes back to the test, which stops at its own ASSERT_NE.
    EXPECT_NE(layout, nullptr);
    if (layout != nullptr) scene_->addChild(layout);
    return layout;
  }
};

TEST_F(ZoLayerJsonAnimationTest, RangesLastTheirFramesAtSixtyAFrameSecond) {
  ZoLayerJson* layout = addMovingLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->getActionTimeline(), nullptr);
  EXPECT_EQ(layout->getActionTimeline()->getTag(), ZoLayerJson::kTagTimeline);
  // "move" spans 60 frames and "half" 30, which at 60 frames a second makes 1 s and 0.5 s.
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("move"), 1.0f);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("half"), 0.5f);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration(""), 1.0f) << "the whole timeline";
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("unknown"), 0.0f);
  EXPECT_EQ(layout->getSubNode("mover")->getPosition(), Vec2::ZERO) << "frame 0's pose";
}

TEST_F(ZoLayerJsonAnimationTest, AOneShotPlayEndsAndLeavesTheLayoutWhileALoopGoesOn) {
  ZoLayerJson* layout = addMovingLayout();
  ASSERT_NE(layout, nullptr);
  eng::Node* mover = layout->getSubNode("mover");
  // Counts the calls of the setup callback, which is handed the clone that is about to play.
  int setups = 0;
  ZoActionTimeline* running = layout->playAnimation(
      "move", false, false, nullptr, [&setups, &running](ZoActionTimeline* clone) {
        ++setups;
        EXPECT_EQ(clone->getTag(), ZoLayerJson::kTagTimeline);
        running = clone;
      });
  ASSERT_NE(running, nullptr);
  EXPECT_NE(running, layout->getActionTimeline()) << "a clone plays, never the pattern";
  // No frame has run yet, so the callback was called within playAnimation itself.
  EXPECT_EQ(setups, 1);
  // The mover goes one unit a frame, so after 0.5 s it is near 30. The tolerance of 1.5 allows for
  // a frame more or less.
  wait(0.5);
  EXPECT_NEAR(mover->getPositionX(), 30.0f, 1.5f);
  wait(0.6);
  EXPECT_FLOAT_EQ(mover->getPositionX(), 60.0f);
  // The finished action is looked up after one more frame. Inside the fixture this name means the
  // inherited stepping member, which hides the key-frame helper above.
  frame();
  EXPECT_EQ(layout->getActionByTag(ZoLayerJson::kTagTimeline), nullptr) << "done and removed";

  ASSERT_NE(layout->playAnimation("move", true, true, nullptr, nullptr), nullptr);
  // A single play would have left the mover at 60 by now. A position near 30 shows that it started
  // again.
  wait(1.5);
  EXPECT_NEAR(mover->getPositionX(), 30.0f, 1.5f) << "halfway through the second round";
  EXPECT_NE(layout->getActionByTag(ZoLayerJson::kTagTimeline), nullptr);
  layout->stopAllAnimation();
  EXPECT_EQ(layout->getActionByTag(ZoLayerJson::kTagTimeline), nullptr);
}

TEST_F(ZoLayerJsonAnimationTest, AnEmptyNamePlaysEverythingWithoutCallingSetup) {
  ZoLayerJson* layout = addMovingLayout();
  ASSERT_NE(layout, nullptr);
  int setups = 0;
  // The returned clone is the way to reach what plays here, since an empty name leaves the
  // callback uncalled.
  EXPECT_NE(
      layout->playAnimation("", false, false, nullptr, [&setups](ZoActionTimeline*) { ++setups; }),
      nullptr);
  EXPECT_EQ(setups, 0);
  wait(1.1);
  EXPECT_FLOAT_EQ(layout->getSubNode("mover")->getPositionX(), 60.0f);
}

TEST_F(ZoLayerJsonAnimationTest, RelativePlayMovesANodeFromWhereItStands) {
  ZoLayerJson* layout = addMovingLayout();
  ASSERT_NE(layout, nullptr);
  eng::Node* node = eng::Node::create();
  // The node belongs to the scene and not to the layout. The frames run from (0, 0) to (60, 0) and
  // are added to this position, which ends at (160, 50).
  node->setPosition(100, 50);
  scene_->addChild(node);
  ASSERT_NE(layout->playAnimationRelative(node, "", false, false, nullptr), nullptr);
  wait(1.1);
  EXPECT_EQ(node->getPosition(), Vec2(160, 50));
  EXPECT_EQ(layout->getSubNode("mover")->getPosition(), Vec2::ZERO) << "the widget stays";
}

TEST_F(ZoLayerJsonAnimationTest, WithoutATimelineEveryPlayGivesNull) {
  // The ranges are in the document, but a duration of 0 leaves no timeline to clone, so known
  // names give null as well.
  ZoLayerJson* layout = addMovingLayout(0);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getActionTimeline(), nullptr);
  EXPECT_EQ(layout->playAllAnimation(true, true, nullptr, nullptr), nullptr);
  EXPECT_EQ(layout->playAnimation("move", false, false, nullptr, nullptr), nullptr);
  EXPECT_EQ(layout->playAnimationOnly("move", false, false, nullptr, nullptr), nullptr);
  EXPECT_EQ(layout->playAnimationRelative(layout, "move", false, false, nullptr), nullptr);
  EXPECT_EQ(layout->getAnimationDuration(""), 0.0f);
}

TEST_F(ZoLayerJsonAnimationTest, AnInnerFrameStartsTheNestedLayoutsOwnTimeline) {
  ZoLayerJson* layout = ZoLayerJson::create("layouts/allWidgets2x.json");
  ASSERT_NE(layout, nullptr);
  scene_->addChild(layout);
  ZoLayerJson* nested = layout->getSubLayerJson("nested");
  ASSERT_NE(nested, nullptr);
  eng::Node* badge = nested->getSubNode("badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->getRotation(), 0.0f);
  ASSERT_NE(layout->playAnimation("pulse", false, true, nullptr, nullptr), nullptr);
  // 15 frames are 0.25 s, in which the badge makes 90 of its 360 degrees. At 6 degrees a frame the
  // tolerance of 12 is two frames.
  frames(15);
  EXPECT_NEAR(badge->getRotation(), 90.0f, 12.0f) << "a quarter of its 360 degrees in 1 s";
  // The inner timeline runs as an action of the nested layout, so it is looked up there and not on
  // the outer one.
  EXPECT_NE(nested->getActionByTag(ZoLayerJson::kTagTimeline), nullptr);
}

TEST_F(ZoLayerJsonAnimationTest, OlderDialectAnimationsRestartStopAndReportTheirState) {
  // The cast is needed for isAnimationPlaying and isAnimationLoop, and it also checks that the
  // file was read as the older dialect.
  auto* layout = dynamic_cast<ZoLayerJson1x*>(ZoLayerJson::create("infoDialog/infoDialog.json"));
  ASSERT_NE(layout, nullptr);
  scene_->addChild(layout);
  eng::Node* panel = layout->getSubNode("bg");
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("pop"), 0.3f);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("unknown"), 0.0f);
  EXPECT_FALSE(layout->isAnimationLoop("pop"));
  // Null does not mean failure here. This dialect has no timeline clone to return, and the checks
  // below find the animation playing.
  EXPECT_EQ(layout->playAnimation("pop", true, false, nullptr, nullptr), nullptr);
  EXPECT_EQ(layout->getActionTimeline(), nullptr);
  frames(2);
  EXPECT_TRUE(layout->isAnimationPlaying("pop"));
  EXPECT_LT(panel->getScaleX(), 1.0f) << "it pops in from 0.9";
  // Two frames and 0.4 s together pass the 0.3 s that "pop" lasts.
  wait(0.4);
  EXPECT_FALSE(layout->isAnimationPlaying("pop"));
  EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f);

  layout->playAllAnimation(false, false, nullptr, nullptr);
  frames(2);
  EXPECT_TRUE(layout->isAnimationPlaying("pop"));
  // Only two of the animation's 18 frames have passed, so the state checked next comes from the
  // stop and not from the end being reached.
  layout->stopAllAnimation();
  EXPECT_FALSE(layout->isAnimationPlaying("pop"));
  layout->playAnimation("unknown", true, false, nullptr, nullptr);  // nothing to play
  EXPECT_FALSE(layout->isAnimationPlaying("unknown"));
}

}  // namespace
