/*
 * Takes the head-start panel from its entry to its exit. The gauge slides up from below, an arrow
 * then runs along it, and a tap turns the arrow's height into a number of floors that goes to the
 * screen through autoSetFloor. When the floors stand, the screen calls removeSelfAndAnimation, and
 * the panel slides out, resumes the screen and removes itself. Without freshStack the fake screen
 * only records the request, so the panel stays after the tap.
 */
#include "panels/head_start_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/fake_game_screen.h"
#include "sound/common.h"

namespace {

using testing::ElementsAre;

class HeadStartLayerTest : public test::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    // Sounds played earlier are forgotten, so buttonSoundPlayed answers only for what follows.
    Common::sound.releaseAll();
  }
  // A new run's stack, paused by the head-start purchase as the game screen leaves it.
  void freshStack() {
    scenery_ = std::make_unique<test::FakeScenery>(scene_);
    eng::Node* floorNode = eng::Node::create();
    floorNode->setContentSize({768, 1363});
    scene_->addChild(floorNode, 1);
    manager_ = FloorManager::create(1, floorNode, scenery_.get());
    manager_->createFlyingFloor();
    manager_->pauseGame();
    // From here on autoSetFloor really builds floors and calls the panel back when they are done.
    game_->manager = manager_.get();
  }
  HeadStartLayer* open() {
    panel_ = HeadStartLayer::create(768, 1363, eng::Color4B(0, 0, 0, 0));
    EXPECT_NE(panel_, nullptr);
    game_->addChild(panel_.get(), 7);
    return panel_.get();
  }
  // Holds the arrow at `share` of its way up and lets one frame count it.
  void holdArrowAt(float share) {
    eng::Sprite* arrow = panel_->getArrow();
    // The running action would move the arrow again in the next frame, before its height is
    // counted.
    arrow->stopActionByTag(HeadStartLayer::kArrowActionTag);
    // The arrow is placed by its centre, so its lowest position is half its own height and the
    // travel is counted from there.
    arrow->setPositionY(arrow->getContentSize().height / 2 + share * panel_->getTravel());
    advance(kFrame);
  }
  [[nodiscard]] static bool buttonSoundPlayed() {
    return Common::sound.findConParam("Common:button") != nullptr;
  }

  // Keeps the panel readable after it has left the screen; the gauge's last position is checked
  // then.
  eng::RefPtr<HeadStartLayer> panel_;
};

TEST(HeadStartFloors, TheCeilingOfTheArrowsShareOfFifteenBetweenOneAndFifteen) {
  struct Case {
    float height;
    int floors;
  };
  const float travel = 676;
  // Half of 676 is 338, and 338 / 676 * 15 = 7.5 gives 8. Exactly a fifteenth still gives 1 and
  // one point more gives 2. Heights outside the gauge are held to the range: -3 gives 1, and
  // 676.5, which would round up to 16, gives 15.
  for (const Case& c :
       {Case{0, 1}, Case{1, 1}, Case{travel / 15, 1}, Case{travel / 15 + 1, 2}, Case{travel / 2, 8},
        Case{travel - 1, 15}, Case{travel, 15}, Case{travel + 0.5f, 15}, Case{-3, 1}}) {
    EXPECT_EQ(HeadStartLayer::floorsAtHeight(c.height, travel), c.floors) << c.height;
  }
  EXPECT_EQ(HeadStartLayer::floorsAtHeight(10, 0), 1) << "a gauge no taller than the arrow";
}

TEST_F(HeadStartLayerTest, GaugeSlidesFromBelowToTheMiddleAndTheArrowRunsAlongIt) {
  open();
  eng::Sprite* gauge = panel_->getGauge();
  EXPECT_FLOAT_EQ(gauge->getPositionY(), -1363.0f / 2);
  advance(0.5f + kFrame);
  EXPECT_NEAR(gauge->getPositionY(), 1363.0f / 2, 0.01f);
  const float bottom = panel_->getArrow()->getPositionY();
  advance(0.5f);
  EXPECT_GT(panel_->getArrow()->getPositionY(), bottom + 50) << "the arrow climbs";
  EXPECT_EQ(panel_->getFloorLabel()->getString(), std::to_string(panel_->getFloorCount()));
  EXPECT_GT(panel_->getFloorCount(), 1);
}

TEST_F(HeadStartLayerTest, TapHandsOnTheCountOfTheArrowsHeight) {
  struct Case {
    float share;
    int floors;
  };
  for (const Case& c : {Case{0.0f, 1}, Case{1.0f, 15}, Case{0.5f, 8}}) {
    SCOPED_TRACE(c.share);
    game_->calls.clear();
    open();
    advance(0.6f);
    holdArrowAt(c.share);
    EXPECT_EQ(panel_->getFloorLabel()->getString(), std::to_string(c.floors));
    // The tap is away from the middle, where the gauge stands: the whole panel takes it.
    tap({100, 100});
    EXPECT_THAT(game_->calls, ElementsAre("autoSetFloor " + std::to_string(c.floors)));
    // With no stack nothing calls the panel back, so it has to be removed by hand before the next
    // case.
    panel_->removeFromParent();
  }
}

TEST_F(HeadStartLayerTest, TapDuringTheEntrySlideGivesOneFloorAndFreezesTheArrow) {
  open();
  advance(0.2f);
  tap({384, 600});
  EXPECT_THAT(game_->calls, ElementsAre("autoSetFloor 1"));
  const float arrowY = panel_->getArrow()->getPositionY();
  // This goes well past the end of the half-second slide, which is where the arrow would otherwise
  // start.
  advance(1.0f);
  EXPECT_FLOAT_EQ(panel_->getArrow()->getPositionY(), arrowY) << "the slide's end starts nothing";
  EXPECT_EQ(panel_->getFloorCount(), 1);
  EXPECT_EQ(panel_->getFloorLabel()->getString(), "1");
}

TEST_F(HeadStartLayerTest, FloorsAreBuiltThenThePanelSlidesOutAndResumesTheScreen) {
  freshStack();
  open();
  advance(0.6f);
  holdArrowAt(0.3f);  // 4.5 -> 5 floors
  const int before = manager_->getFloorCount();
  tap({384, 681});
  EXPECT_TRUE(buttonSoundPlayed());
  EXPECT_FALSE(scenery_->gameRunVisible) << "the run controls hide while floors are built";

  // A second tap while building: swallowed, silent, changes nothing.
  Common::sound.releaseAll();
  advance(0.5f);
  tap({384, 681});
  EXPECT_FALSE(buttonSoundPlayed());
  EXPECT_EQ(game_->count("autoSetFloor 5"), 1);
  EXPECT_EQ(game_->calls.size(), 1u);

  // Each floor takes 0.3 s, so five take 1.5 s. Half a second has already passed, and 0.1 s is
  // added to be past the end: 1.6 s after the tap.
  advance(5 * 0.3f - 0.5f + 0.1f);  // built 1.5 s after the tap
  EXPECT_EQ(manager_->getFloorCount(), before + 5);
  EXPECT_TRUE(hasChild(panel_.get())) << "it waits for its slide out";
  EXPECT_TRUE(scenery_->gameRunVisible);
  advance(0.5f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_LT(panel_->getGauge()->getPositionY(), 0.0f) << "back below the screen";
  EXPECT_THAT(game_->calls, ElementsAre("autoSetFloor 5", "preStart on", "resumeGame"));
  EXPECT_EQ(game_->tapsReached, 0) << "the panel swallowed both taps";
}

TEST_F(HeadStartLayerTest, FloorsBuiltDuringTheEntrySlideSendItStraightBack) {
  freshStack();
  open();
  advance(0.1f);
  tap({384, 681});
  // The floor is done about 0.4 s after opening, before the 0.5 s entry is over, so the slide out
  // starts from part of the way up and still has to end at the starting height.
  advance(0.3f + 0.1f);  // one floor stands while the gauge still climbs
  advance(0.5f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_NEAR(panel_->getGauge()->getPositionY(), -1363.0f / 2, 0.5f) << "exactly back below";
  // A second request to leave, made after the panel has gone, must not resume the screen again.
  panel_->removeSelfAndAnimation();
  advance(0.6f);
  EXPECT_EQ(game_->count("resumeGame"), 1) << "the panel leaves once";
}

}  // namespace
