/*
 * Drives a FloorManager through whole runs: landings, checkpoints, undo, death, continue and
 * restart. The fixture takes the place of the main scene: it owns the scenery and the parent node,
 * and its callbacks add up what the manager reports. A test sets the block's x, lands it with
 * setDownFloor, asks for the next floor with createFlyingFloor and lets time pass with advance.
 * That time matters: it decides whether a camera step is still moving when the manager records the
 * layers' positions. Expected heights come from 64 points a floor and one camera step a floor from
 * index 5.
 */
#include "tower/floor_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "tower/tower_fixture.h"
#include "ui/zo_sprite.h"

namespace {

class FloorManagerTest : public test::TowerFixture {
 protected:
  void SetUp() override {
    TowerFixture::SetUp();
    scenery_ = std::make_unique<test::FakeScenery>(scene_);
    floorNode_ = eng::Node::create();
    floorNode_->setContentSize({768, 1363});
    floorNode_->setAnchorPoint({0.5f, 0.5f});
    // Half of 768 by 1363. With the anchor in the middle, the node's lower left corner lies at the
    // scene's origin.
    floorNode_->setPosition(384, 681.5f);
    scene_->addChild(floorNode_);
  }
  void TearDown() override {
    // The manager was given plain pointers to the scenery and the floor node, so it is let go
    // while both still exist.
    manager_.reset();
    TowerFixture::TearDown();
  }

  // The manager as the main scene builds it: callbacks bound, the first floor flying.
  FloorManager& start(int skin = 1) {
    manager_ = FloorManager::create(skin, floorNode_, scenery_.get());
    manager_->moneyCallback = [this](int coins, bool earned) {
      EXPECT_TRUE(earned);
      coins_ += coins;
    };
    manager_->undoCallback = [this](bool possible) { undoPossible_ = possible; };
    manager_->floorCallback = [this](bool) { ++newFloors_; };
    manager_->insuranceCallback = [this] { ++heartsSpent_; };
    // Comes after the callbacks are bound because creating a floor already reports one: newFloors_
    // is 1 when start returns.
    manager_->createFlyingFloor();
    return *manager_;
  }

  [[nodiscard]] Floor& top() const { return *manager_->getFloors().back(); }
  [[nodiscard]] eng::Node* topBlock() const { return top().getFlyingFloor(); }
  // Stops the floor in play `offset` points right of the floor below and lands it; the next
  // floor starts when the run goes on.
  void land(float offset) {
    // An offset of 0 is a perfect landing and 8 still a good one. On a floor 320 wide, 260 leaves
    // an overlap of 60, while 400 or 500 leaves none and misses.
    topBlock()->setPositionX(top().getPrePosX() + offset);
    manager_->setDownFloor();
    // After a miss no floor follows, so the missed one stays on top of the stack.
    if (!manager_->getIsDie()) manager_->createFlyingFloor();
  }
  // Perfect landings until the floor in play has the index, each given the time of its
  // camera step.
  void stackTo(int index) {
    // Needs a live run: once it has ended, land creates no further floor. Does nothing when the
    // index is reached already.
    while (manager_->getFloorCount() < index) {
      land(0);
      advance(0.35f);
    }
  }
  // Stacks to the index, then misses: the run ends with that floor.
  void endRunAt(int index) {
    stackTo(index);
    // Lets the last camera step come to rest, so that this death is not one in the middle of a
    // step.
    advance(0.4f);
    land(500);
    ASSERT_TRUE(manager_->getIsDie());
  }
  [[nodiscard]] float layerY(StuffLayer layer) const {
    // The manager holds the Floor and Back layers, the scenery the other three. There is no
    // default, so a compiler can warn when StuffLayer gains a value that is not handled here.
    switch (layer) {
      case StuffLayer::Floor:
        return manager_->getFloorLayer()->getPositionY();
      case StuffLayer::Back:
        return manager_->getBackLayer()->getPositionY();
      case StuffLayer::DepthBg01:
        return scenery_->getDepthBg01()->getPositionY();
      case StuffLayer::DepthBg02:
        return scenery_->getDepthBg02()->getPositionY();
      case StuffLayer::BgNode:
        return scenery_->getBgNode()->getPositionY();
    }
    return 0;
  }
  [[nodiscard]] static bool hasFlags(const Floor& floor, const std::string& kind) {
    const eng::Node* block = floor.getFlyingFloor();
    // Flags hang on the block as a left and a right child; one without the other counts as none.
    // The kinds used are "flag" for every tenth floor and "medal" for the best.
    return block->getChildByName(kind + "_L") != nullptr &&
           block->getChildByName(kind + "_R") != nullptr;
  }

  std::unique_ptr<test::FakeScenery> scenery_;
  eng::Node* floorNode_ = nullptr;
  eng::RefPtr<FloorManager> manager_;
  int coins_ = 0;
  bool undoPossible_ = false;
  int newFloors_ = 0;
  int heartsSpent_ = 0;
};

bool reached(AchieveCfg achievement) {
  return AchievementManager::getInstance()->getAchievedByID(achievement);
}
AchievementManager& records() { return *AchievementManager::getInstance(); }

// BgNode can travel 1437 points and does so in 36 steps, about 39.92 for each floor, against 64
// for the floor layer.
constexpr float kFarStep = (2800.0f - 1363.0f) / 36.0f;
// DepthBg01 moves 38 points for each floor.
constexpr float kNearStep = 760.0f / 20.0f;

TEST_F(FloorManagerTest, FirstFloorFliesFromAnEdgeOnTheBottomFloor) {
  FloorManager& manager = start();
  ASSERT_EQ(manager.getFloors().size(), 1u);
  // The count is the index of the floor in play, starting at 0, so it is one less than the number
  // of floors.
  EXPECT_EQ(manager.getFloorCount(), 0);
  // -1 means that the run has no checkpoint yet.
  EXPECT_EQ(manager.getSavedFloorCount(), -1);
  EXPECT_FLOAT_EQ(top().getFlyingFloorWidth(), 320);
  EXPECT_FLOAT_EQ(top().getPrePosX(), 224);
  EXPECT_FLOAT_EQ(manager.getCenterPosX(), 224);
  const float x = topBlock()->getPositionX();
  // The x of a block is its left edge: 0 touches the left side of the 768 wide screen, 448 = 768 -
  // 320 the right, and 224 is the centre between them.
  EXPECT_TRUE(x == 0 || x == 448) << x;
  EXPECT_FLOAT_EQ(topBlock()->getPositionY(), 523);
  EXPECT_EQ(manager.getBottomFloor()->getPosition(), eng::Vec2(406, 568));
  EXPECT_EQ(newFloors_, 1);
  EXPECT_EQ(manager.getClouds().size(), 20u);
  advance(0.2f);
  EXPECT_NE(topBlock()->getPositionX(), x) << "the first floor flies at once";
}

TEST_F(FloorManagerTest, FloorsStackAndTheCameraStepsFromIndexFive) {
  FloorManager& manager = start();
  stackTo(4);
  advance(0.4f);
  for (StuffLayer layer : kStuffLayers) EXPECT_FLOAT_EQ(layerY(layer), 0);
  // 523 + 256 = 779. From the next floor on, each block is 64 higher in its layer and the layer 64
  // lower, which holds the floor in play at this height on the screen.
  EXPECT_FLOAT_EQ(topBlock()->getPositionY(), 523 + 4 * 64);
  EXPECT_TRUE(undoPossible_);
  // Four perfect landings at 10 coins each.
  EXPECT_EQ(coins_, 40);

  stackTo(5);
  advance(0.4f);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Floor), -64);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Back), -64);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::DepthBg02), -64);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::DepthBg01), -kNearStep);
  // 1437 / 36 has no exact float value, so this layer is compared with a margin; steps of 64 and
  // 38 are exact.
  EXPECT_NEAR(layerY(StuffLayer::BgNode), -kFarStep, 1e-3);
  // The floor in play stays at the same screen height.
  EXPECT_FLOAT_EQ(topBlock()->getPositionY() + layerY(StuffLayer::Floor), 779);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::Floor).stepY, 64);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::DepthBg01).stepY, kNearStep);
}

TEST_F(FloorManagerTest, FarBackgroundStopsAtItsLowestPosition) {
  FloorManager& manager = start();
  stackTo(50);
  advance(0.4f);
  const float lowest = -(2800.0f - 1363.0f);
  const float y = layerY(StuffLayer::BgNode);
  // At index 50 the camera has made 46 steps, and 46 * 39.92 would be about 1836, beyond the 1437
  // the layer can travel. The bounds accept any stop within one step of the lowest position.
  EXPECT_GE(y, lowest - 0.01f);
  EXPECT_LT(y, lowest + kFarStep + 1e-3f);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::BgNode).limitPosY, y);
  stackTo(52);
  advance(0.4f);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::BgNode), y);
  // The floor layer has no such stop: 52 - 4 = 48 steps.
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Floor), -64.0f * 48);
}

TEST_F(FloorManagerTest, CheckpointsEveryTenFloorsWithFlagsOnTheTenthOfEach) {
  FloorManager& manager = start();
  stackTo(9);
  EXPECT_EQ(manager.getSavedFloorCount(), -1);
  stackTo(10);
  EXPECT_EQ(manager.getSavedFloorCount(), 10);
  EXPECT_EQ(manager.getStuffSaveCount(), 1u);
  // Taken as the camera step starts, before it moved anything.
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::Floor).savedPosY, -64 * 5);
  stackTo(31);
  EXPECT_EQ(manager.getSavedFloorCount(), 30);
  // One record each for the checkpoints at 10, 20 and 30.
  EXPECT_EQ(manager.getStuffSaveCount(), 3u);
  const auto& floors = manager.getFloors();
  for (int i = 1; i < 31; ++i) {
    // Indices start at 0, so the tenth floor of each ten has index 9, 19 or 29.
    EXPECT_EQ(hasFlags(*floors[i], "flag"), i % 10 == 9) << "floor " << i;
  }
  EXPECT_TRUE(hasFlags(*floors[0], "medal")) << "the first run's best starts at floor 0";
}

TEST_F(FloorManagerTest, BestMarkerWaitsAboveAndBestFlagsGoOnTheFloorThatPassesIt) {
  UtilInstance::getInstance()->setBest(25);
  FloorManager& manager = start();
  stackTo(14);
  EXPECT_EQ(manager.getMedalMarker(), nullptr);
  stackTo(15);
  ASSERT_NE(manager.getMedalMarker(), nullptr);
  EXPECT_TRUE(manager.getMedalMarker()->isVisible());
  // From index 15 to the best of 25 are ten floors, 640 points; the marker stands half a floor, 32
  // points, above that.
  EXPECT_FLOAT_EQ(manager.getMedalMarker()->getPositionY(), topBlock()->getPositionY() + 672);
  EXPECT_FLOAT_EQ(manager.getMedalMarker()->getPositionX(), 384);
  stackTo(26);
  const auto& floors = manager.getFloors();
  // The floor with index 24 is the 25th and only equals the best; index 25 is the 26th and the
  // first to pass it.
  EXPECT_FALSE(hasFlags(*floors[24], "medal"));
  EXPECT_TRUE(hasFlags(*floors[25], "medal"));
  EXPECT_FALSE(manager.getMedalMarker()->isVisible());
  EXPECT_EQ(UtilInstance::getInstance()->getBest(), 26);
}

TEST_F(FloorManagerTest, TenthFloorThatSetsTheBestGetsOnlyTheBestFlags) {
  // Makes the floor with index 9 both the tenth and the first to pass the best, so both kinds of
  // flags have a claim to it.
  UtilInstance::getInstance()->setBest(9);
  FloorManager& manager = start();
  stackTo(10);
  const Floor& tenth = *manager.getFloors()[9];
  EXPECT_TRUE(hasFlags(tenth, "medal"));
  EXPECT_FALSE(hasFlags(tenth, "flag"));
  // The twentieth floor lies above the old best too, but gets the ordinary flags.
  stackTo(20);
  EXPECT_TRUE(hasFlags(*manager.getFloors()[19], "flag"));
}

TEST_F(FloorManagerTest, HeartSavedLandingPaysTenAndHandsOnTheRest) {
  FloorManager& manager = start();
  manager.setInsuranceCount(2);
  land(0);  // floor 1 takes the two hearts
  // 400 is more than the floor's width of 320. Without a heart this landing would end the run.
  land(400);
  EXPECT_FALSE(manager.getIsDie());
  EXPECT_EQ(heartsSpent_, 1);
  EXPECT_EQ(manager.getInsuranceCount(), 1);
  // The floor now in play carries the heart that is left, and the manager's count has to agree
  // with it.
  EXPECT_EQ(top().getInsuranceCount(), 1);
  EXPECT_EQ(coins_, 10 + 10);
}

TEST_F(FloorManagerTest, DeathKeepsTheStackAndBrowsingClampsToTheRun) {
  FloorManager& manager = start();
  endRunAt(12);
  const int coinsBefore = coins_;
  // Floors 0 to 11 landed, and the missed floor 12 is kept with them.
  EXPECT_EQ(manager.getFloors().size(), 13u);
  manager.setFloorStuffInfoWhenDie();
  const FloorStuffInfo& floorInfo = manager.getStuffInfo(StuffLayer::Floor);
  // At index 12 the camera has made 12 - 4 = 8 steps.
  EXPECT_FLOAT_EQ(floorInfo.diePosY, -64 * 8);
  EXPECT_FLOAT_EQ(floorInfo.moveRatio, 1);
  // The share of a drag that this layer follows, 38 / 64 = 0.59375: when the floor layer moves 100
  // points, this one moves 59.375, so the layers stay in proportion.
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::DepthBg01).moveRatio, kNearStep / 64);

  manager.moveHeight(100);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Floor), -64 * 8 + 100);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::DepthBg01), -kNearStep * 8 + kNearStep / 64 * 100);
  // A drag beyond the ground stops with every layer at 0. The automatic move below goes the other
  // way and stops at the height where the run ended.
  manager.moveHeight(10000);
  for (StuffLayer layer : kStuffLayers) EXPECT_FLOAT_EQ(layerY(layer), 0);
  manager.moveHeightAuto(-10000, 0.5f, 0);
  advance(0.6f);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Floor), -64 * 8);
  EXPECT_EQ(coins_, coinsBefore);
}

TEST_F(FloorManagerTest, ContinueFromTheCheckpointAfterDyingAboveIt) {
  FloorManager& manager = start();
  endRunAt(27);
  manager.setFloorStuffInfoWhenDie();
  manager.gotoSavedFloor();
  EXPECT_EQ(manager.getGoToSavedCount(), 1);
  // Floors 0 to 19 stay. Floor 20 is created only when the stack has slid back, so until then the
  // count is 19.
  EXPECT_EQ(manager.getFloors().size(), 20u);
  EXPECT_EQ(manager.getFloorCount(), 19);
  advance(0.4f);
  ASSERT_EQ(manager.getFloors().size(), 21u);
  EXPECT_EQ(manager.getFloorCount(), 20);
  EXPECT_FLOAT_EQ(topBlock()->getPositionY(), 523 + 20 * 64);
  advance(0.4f);
  EXPECT_FLOAT_EQ(topBlock()->getPositionY() + layerY(StuffLayer::Floor), 779);
  EXPECT_EQ(manager.getSavedFloorCount(), 20);
  // Floor 20 is reached a second time, yet the records remain two, for 10 and 20.
  EXPECT_EQ(manager.getStuffSaveCount(), 2u);
}

// Floors landed faster than the camera steps: what the records keep is where the steps end.
TEST_F(FloorManagerTest, ACheckpointDuringTheLastStepRecordsWhereItEnds) {
  FloorManager& manager = start();
  stackTo(8);
  land(0);  // floor 9 arrives and its camera step starts
  advance(0.1f);
  land(0);  // floor 10, the checkpoint, while that step still moves
  // Floor 9 started the fifth step, and floor 10 arrives 0.1 s into it. The record has to hold the
  // end of that step, -320, and not the height the layer happens to have at this moment.
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::Floor).savedPosY, -64 * 5);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::Back).savedPosY, -64 * 5);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::DepthBg01).savedPosY, -kNearStep * 5);
  EXPECT_NEAR(manager.getStuffInfo(StuffLayer::BgNode).savedPosY, -kFarStep * 5, 1e-3);
  endRunAt(14);
  manager.setFloorStuffInfoWhenDie();
  manager.gotoSavedFloor();
  advance(0.8f);
  // A position from the middle of a step in the record would leave the continued run off the usual
  // 779.
  EXPECT_FLOAT_EQ(topBlock()->getPositionY() + layerY(StuffLayer::Floor), 779);
}

TEST_F(FloorManagerTest, ADeathDuringAStepRecordsWhereItEndsAndTheFirstDragDoesNotJump) {
  FloorManager& manager = start();
  stackTo(20);
  land(0);  // floor 21 and its camera step
  advance(0.1f);
  land(500);
  ASSERT_TRUE(manager.getIsDie());
  manager.setFloorStuffInfoWhenDie();
  // Floor 21 means 21 - 4 = 17 steps, although the last was still moving when the run ended.
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::Floor).diePosY, -64 * 17);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::DepthBg01).diePosY, -kNearStep * 17);
  advance(0.4f);
  // The smallest drag shows a jump best: the layer has to go from -1088 to -1087. A height
  // recorded during the step would make it leap by the rest of that step.
  manager.moveHeight(1);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Floor), -64 * 17 + 1);
}

// A head start lands its floors as fast as the camera steps; a continue to its checkpoint
// finds the floor layer and its companion together.
TEST_F(FloorManagerTest, ContinueAfterAHeadStartKeepsTheCompanionWithTheFloorLayer) {
  FloorManager& manager = start();
  manager.autoSetFloor(12, nullptr);
  // 0.32 s for each floor, 3.84 s in all, the same pace as the 1.6 s for five floors in the head
  // start test below.
  advance(12 * 0.32f);
  ASSERT_EQ(manager.getFloorCount(), 12);
  endRunAt(12);
  manager.setFloorStuffInfoWhenDie();
  manager.gotoSavedFloor();
  advance(0.8f);
  // Compared exactly, so that even a small drift between the two layers fails.
  EXPECT_EQ(layerY(StuffLayer::Back), layerY(StuffLayer::Floor));
  EXPECT_FLOAT_EQ(topBlock()->getPositionY() + layerY(StuffLayer::Floor), 779);
}

TEST_F(FloorManagerTest, ContinueWithoutACheckpointDoesNothing) {
  FloorManager& manager = start();
  // The run ends before index 10, where the first checkpoint would be taken.
  endRunAt(3);
  manager.gotoSavedFloor();
  EXPECT_EQ(manager.getGoToSavedCount(), 0);
  EXPECT_EQ(manager.getFloors().size(), 4u);
}

// The steps expected after an undo are those of the index below: none up to index 4, then one a
// floor. From 9 the run returns to 8, which has 8 - 4 = 4 steps; from 5 it returns to 4, which has
// none.
struct UndoCase {
  int indexInPlay;
  int cameraSteps;  // floor steps the camera shows after the undo
  // Whether another undo may follow. From 2 the run returns to 1, where only the first floor has
  // landed, so it may not; from 3 it may.
  bool stillPossible;
};

class UndoTest : public FloorManagerTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, TakesBackTheLastLandedFloorAndTheCamera) {
  const UndoCase& c = GetParam();
  FloorManager& manager = start();
  stackTo(c.indexInPlay);
  advance(0.4f);
  eng::RefPtr<eng::Node> button = eng::Node::create();
  // undoFloor leaves the tag alone while the undo runs and sets it to 1 at the end; starting from
  // 0 makes that visible.
  button->setTag(0);
  manager.undoFloor(button);
  // Reported at once, before the undo has finished moving anything.
  EXPECT_EQ(undoPossible_, c.stillPossible);
  EXPECT_EQ(button->getTag(), 0);
  advance(0.7f);
  EXPECT_EQ(button->getTag(), 1);
  EXPECT_EQ(manager.getFloorCount(), c.indexInPlay - 1);
  ASSERT_EQ(manager.getFloors().size(), static_cast<std::size_t>(c.indexInPlay));
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Floor), -64.0f * c.cameraSteps);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::Back), -64.0f * c.cameraSteps);
  EXPECT_FLOAT_EQ(layerY(StuffLayer::DepthBg01), -kNearStep * c.cameraSteps);
  EXPECT_NEAR(layerY(StuffLayer::BgNode), -kFarStep * c.cameraSteps, 1e-3);
  EXPECT_FLOAT_EQ(topBlock()->getPositionY(), 523 + 64.0f * (c.indexInPlay - 1));
}

void PrintTo(const UndoCase& c, std::ostream* out) { *out << "index " << c.indexInPlay; }

INSTANTIATE_TEST_SUITE_P(ByIndex, UndoTest,
                         ::testing::Values(UndoCase{2, 0, false}, UndoCase{3, 0, true},
                                           UndoCase{4, 0, true}, UndoCase{5, 0, true},
                                           UndoCase{6, 1, true}, UndoCase{9, 4, true}));

TEST_F(FloorManagerTest, UndoOnTheCheckpointFloorRollsTheCheckpointBack) {
  FloorManager& manager = start();
  stackTo(10);
  // A copy, because the checkpoint at 20 replaces the values held by the manager.
  const FloorStuffInfo atTen = manager.getStuffInfo(StuffLayer::Floor);
  stackTo(20);
  advance(0.4f);
  ASSERT_EQ(manager.getSavedFloorCount(), 20);
  manager.undoFloor(nullptr);
  // The checkpoint falls back together with the layer positions recorded for it. Landing on floor
  // 20 again below takes it anew. An undo without a button is allowed.
  EXPECT_EQ(manager.getSavedFloorCount(), 10);
  EXPECT_EQ(manager.getStuffSaveCount(), 1u);
  EXPECT_FLOAT_EQ(manager.getStuffInfo(StuffLayer::Floor).savedPosY, atTen.savedPosY);
  advance(0.7f);
  EXPECT_EQ(manager.getFloorCount(), 19);
  stackTo(20);
  EXPECT_EQ(manager.getSavedFloorCount(), 20);
  EXPECT_EQ(manager.getStuffSaveCount(), 2u);
}

TEST_F(FloorManagerTest, HeadStartLandsPerfectFloorsOnTheCentreLine) {
  FloorManager& manager = start();
  bool built = false;
  manager.autoSetFloorHidden();
  EXPECT_FALSE(scenery_->gameRunVisible);
  EXPECT_FALSE(manager.getClouds()[0]->isVisible());
  manager.autoSetFloor(5, [&built] { built = true; });
  // Five floors take 5 * 0.32 = 1.6 s, so the tower is unfinished after 1.0 s and the callback has
  // not run.
  advance(1.0f);
  EXPECT_FALSE(built);
  advance(0.6f);
  EXPECT_TRUE(built);
  EXPECT_EQ(manager.getFloorCount(), 5);
  EXPECT_EQ(coins_, 50);
  for (int i = 0; i < 5; ++i) {
    const Floor& floor = *manager.getFloors()[i];
    EXPECT_TRUE(floor.getIsPerfect()) << i;
    EXPECT_FLOAT_EQ(floor.getFlyingFloor()->getPositionX(), 224) << i;
  }
  EXPECT_TRUE(scenery_->gameRunVisible);
  EXPECT_TRUE(manager.getClouds()[0]->isVisible());
}

TEST_F(FloorManagerTest, StreaksAndHeightsGrantAchievements) {
  FloorManager& manager = start();
  stackTo(14);
  EXPECT_FALSE(reached(kAchievePerfect15));
  stackTo(15);
  EXPECT_TRUE(reached(kAchievePerfect15));
  EXPECT_FALSE(reached(kAchieveImperfect10));
  // Ten landings 8 points off: close enough to be good, too far to be perfect.
  for (int i = 0; i < 10; ++i) land(8);  // good landings
  EXPECT_TRUE(reached(kAchieveImperfect10));
  // Cut to 60 wide: every floor from here on is narrower than it is high.
  land(260);
  ASSERT_LT(top().getFlyingFloorWidth(), 64);
  while (manager.getFloorCount() < 26 + 18) land(0);
  // The cut floor counts as the first narrow one. The 18 landed in the loop make 19, and the next
  // landing is the twentieth.
  EXPECT_FALSE(reached(kAchieveSpire20));
  land(0);
  EXPECT_TRUE(reached(kAchieveSpire20));
  EXPECT_FALSE(reached(kAchieveSpire35));
  while (manager.getFloorCount() < 26 + 35) land(0);
  EXPECT_TRUE(reached(kAchieveSpire35));
  EXPECT_TRUE(reached(kAchievePerfect30)) << "30 perfect landings in a row";
  EXPECT_TRUE(reached(kAchieveTower50)) << "above floor 50";
  EXPECT_FALSE(reached(kAchieveTower88));
}

TEST_F(FloorManagerTest, RestartCountsThePlayAndSlidesInANewFirstFloor) {
  FloorManager& manager = start();
  // One short of a hundred, so that the restart itself brings the count to the achievement.
  records().setPlayCount(99);
  endRunAt(8);
  manager.restartGame();
  EXPECT_EQ(records().getPlayCount(), 100);
  EXPECT_TRUE(reached(kAchieveTowers100));
  EXPECT_FALSE(reached(kAchieveTowers200));
  advance(0.4f);
  EXPECT_EQ(manager.getFloors().size(), 1u);
  EXPECT_EQ(manager.getFloorCount(), 0);
  EXPECT_FALSE(manager.getIsDie());
  // After 0.4 s the old stack has been replaced and the new one is still far to the left; the next
  // 0.4 s bring it to 0.
  EXPECT_LT(manager.getFloorLayer()->getPositionX(), -600) << "the new stack slides in";
  advance(0.4f);
  EXPECT_FLOAT_EQ(manager.getFloorLayer()->getPositionX(), 0);
  for (StuffLayer layer : kStuffLayers) EXPECT_FLOAT_EQ(layerY(layer), 0);
  records().setPlayCount(199);
  // This run has not ended, and the restart counts as a play all the same.
  manager.restartGame();
  EXPECT_TRUE(reached(kAchieveTowers200));
}

// However the run ended, a restart puts every layer back where it was born, also when the
// tap that ended the run and the restart came while a camera step still moved.
TEST_F(FloorManagerTest, RestartsOfTallRunsLeaveEveryLayerAtItsBirth) {
  FloorManager& manager = start();
  for (int run = 0; run < 4; ++run) {
    // In the second and fourth run no time passes between the last landing, the miss and the
    // restart, so a camera step is under way throughout.
    const bool hurried = run % 2 == 1;
    // Heights of 30, 35, 40 and 45. With the landing that follows, the last two pass the 36 steps
    // that BgNode can make, so its way back is shorter than the number of floors suggests.
    stackTo(30 + run * 5);
    advance(hurried ? 0.0f : 0.4f);
    land(0);
    if (!hurried) advance(0.4f);
    land(500);
    ASSERT_TRUE(manager.getIsDie());
    manager.setFloorStuffInfoWhenDie();
    manager.restartGame();
    advance(0.8f);
    for (StuffLayer layer : kStuffLayers) {
      // Exact on purpose: a small remainder from one run would add to that of the next.
      EXPECT_EQ(layerY(layer), 0) << "run " << run << ", layer " << static_cast<int>(layer);
      // A restart during a movement must not take the layer's momentary place for its birth
      // position.
      EXPECT_EQ(manager.getStuffInfo(layer).birthPosY, 0)
          << "run " << run << ", layer " << static_cast<int>(layer);
    }
  }
}

TEST_F(FloorManagerTest, SkinChangeRebuildsTheBottomAndTheFirstFloor) {
  FloorManager& manager = start();
  stackTo(3);
  manager.updateSkinBySkinIdx(2);
  advance(0.4f);
  EXPECT_EQ(manager.getFloors().size(), 1u);
  // Each skin has its own measures: skin 1 puts the bottom at (406, 568) and the first floor at
  // 523, skin 2 at (384, 520) and 520.
  EXPECT_EQ(manager.getBottomFloor()->getPosition(), eng::Vec2(384, 520));
  EXPECT_FLOAT_EQ(topBlock()->getPositionY(), 520);
  advance(0.4f);
  EXPECT_FLOAT_EQ(manager.getFloorLayer()->getPositionX(), 0);
}

TEST_F(FloorManagerTest, StarRainStartsOnceAtFloorForty) {
  FloorManager& manager = start();
  stackTo(39);
  EXPECT_EQ(scenery_->starRains, 0);
  stackTo(40);
  EXPECT_EQ(scenery_->starRains, 1);
  EXPECT_TRUE(manager.getIsStarRainShown());
  // Floors 41 to 45 are above the threshold as well, but must not start a second rain.
  stackTo(45);
  EXPECT_EQ(scenery_->starRains, 1);
}

TEST_F(FloorManagerTest, CloudsDriftInFromTheRightAndStartOver) {
  FloorManager& manager = start();
  for (std::size_t i = 0; i < manager.getClouds().size(); ++i) {
    const eng::Node* cloud = manager.getClouds()[i];
    // One number shapes the whole cloud. At 0.5 it has half its size, an opacity of 127 (127.5 cut
    // to a whole number) and takes 12 / 0.5 = 24 s to cross; near 1 it is almost opaque and takes
    // about 12 s.
    const float q = cloud->getScale();
    EXPECT_GE(q, 0.5f);
    EXPECT_LT(q, 1.0f);
    EXPECT_EQ(cloud->getOpacity(), static_cast<int>(q * 255.0f));
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 768) << "starts right of the screen";
    EXPECT_EQ(cloud->getParent()->getPositionY(), i < 10 ? 0 : 1400) << "lower or upper band";
  }
  ZoSprite* cloud = static_cast<ZoSprite*>(manager.getClouds()[0].get());
  const float crossing = 12.0f / cloud->getScale();
  advance(crossing * 0.5f);
  EXPECT_LT(cloud->getPositionX(), 768 * 0.75f);
  advance(crossing * 0.5f + 0.1f);
  // 0.1 s into the next crossing the cloud has already left 768 again, hence a bound rather than
  // the exact place.
  EXPECT_GT(cloud->getPositionX(), 700) << "back at its saved place after one crossing";
  EXPECT_FLOAT_EQ(cloud->getPosition().y, cloud->getSavedPosition().y);
}

TEST_F(FloorManagerTest, PauseHoldsTheFloorInPlayAndTheClouds) {
  FloorManager& manager = start();
  // Gets the block and the clouds moving before the pause.
  advance(0.1f);
  manager.pauseGame();
  const float x = topBlock()->getPositionX();
  const eng::Vec2 cloud = manager.getClouds()[0]->getPosition();
  advance(0.5f);
  EXPECT_FLOAT_EQ(topBlock()->getPositionX(), x);
  EXPECT_EQ(manager.getClouds()[0]->getPosition(), cloud);
  manager.resumeGame();
  advance(0.5f);
  EXPECT_NE(topBlock()->getPositionX(), x);
  EXPECT_NE(manager.getClouds()[0]->getPosition(), cloud);
}

// While a continue slides the stack back, the top floor is one that landed already.
TEST_F(FloorManagerTest, AFloorIsJudgedOnceAndNoneIsInPlayWhileAStackSlidesBack) {
  FloorManager& manager = start();
  endRunAt(12);
  EXPECT_FALSE(manager.isFloorInPlay());
  manager.gotoSavedFloor();
  const int coins = coins_;
  // The top floor is now index 9, which landed long ago. Judging it again would pay for it twice,
  // so the call has to be ignored until floor 10 is in play.
  manager.setDownFloor();
  EXPECT_EQ(coins_, coins) << "the checkpoint floor paid again";
  advance(0.5f);
  EXPECT_TRUE(manager.isFloorInPlay());
  EXPECT_EQ(manager.getFloorCount(), 10);
}

TEST_F(FloorManagerTest, UndoNeedsALandedFloorAboveTheFirst) {
  FloorManager& manager = start();
  stackTo(1);
  EXPECT_FALSE(manager.canUndoFloor());
  eng::RefPtr<eng::Node> button(eng::Node::create());
  button->setTag(0);
  manager.undoFloor(button.get());
  advance(0.7f);
  // The tag becomes 1 even when there was nothing to undo, so whoever waits for it is not left
  // waiting.
  EXPECT_EQ(button->getTag(), 1);
  EXPECT_EQ(manager.getFloorCount(), 1);
  EXPECT_EQ(top().getFloorIndex(), 1);
  stackTo(2);
  EXPECT_TRUE(manager.canUndoFloor());
}

TEST(FloorManagerCreate, RefusesAMissingParent) {
  EXPECT_EQ(FloorManager::create(1, nullptr, nullptr), nullptr);
}

}  // namespace
