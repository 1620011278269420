/*
 * Exercises a floor's life from creation through flight to landing, with time moved on by hand
 * through advance(). A floor is given the x of the floor below, its block is placed or flown, and
 * stoping() then settles the result from the distance between the two: perfect, good, cut or miss.
 * That result decides the remaining width, the pay, the cut-off piece and the animations that
 * follow. Rule results are read straight after stoping(), while fades and falls need advance()
 * first.
 */
#include "tower/floor.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "tower/tower_fixture.h"

namespace {

// A block 320 wide at 224 sits in the middle of the 768 wide stage: 224 + 320 + 224.
constexpr float kBelowX = 224.0f;
constexpr float kStageWidth = 768.0f;

class FloorTest : public test::TowerFixture {
 protected:
  void SetUp() override {
    // scene_ is inherited, so the base set-up runs before the layer is attached to it.
    TowerFixture::SetUp();
    layer_ = eng::Node::create();
    layer_->setContentSize({kStageWidth, 1363});
    scene_->addChild(layer_);
  }

  // A floor in the layer at height 523, above a floor at kBelowX.
  Floor* makeFloor(float width, int index = 0, int hearts = 0, int drops = 0) {
    Floor* floor = Floor::createFlyingFloor(width, index, hearts, drops, 1);
    // This is the reference that stoping() measures the landing against, so it has to be set
    // before any landing.
    floor->setPrePosX(kBelowX);
    floor->getFlyingFloor()->setPosition(0, 523);
    layer_->addChild(floor->getFlyingFloor());
    // The layer is given only the block, not the Floor, so this list holds the reference to the
    // Floor itself during the test.
    floors_.emplace_back(floor);
    return floor;
  }
  // Lands a floor `offset` points right of the floor below.
  Floor* land(float width, float offset, int index = 0, int hearts = 0) {
    // Places the block directly instead of flying it, which makes the offset exact; a negative
    // offset lands it to the left.
    Floor* floor = makeFloor(width, index, hearts);
    floor->getFlyingFloor()->setPositionX(kBelowX + offset);
    floor->stoping();
    return floor;
  }
  static float blockX(const Floor* floor) { return floor->getFlyingFloor()->getPositionX(); }
  static float blockWidth(const Floor* floor) {
    return floor->getFlyingFloor()->getContentSize().width;
  }

  eng::Node* layer_ = nullptr;
  std::vector<eng::RefPtr<Floor>> floors_;
};

TEST_F(FloorTest, CreationShowsTheStretchedCover) {
  Floor* floor = makeFloor(200, 6);
  EXPECT_FLOAT_EQ(blockWidth(floor), 200);
  EXPECT_FLOAT_EQ(floor->getFlyingFloor()->getContentSize().height, 64);
  EXPECT_EQ(floor->getStyleIdx(), 3);
  ASSERT_EQ(floor->getFlyingFloor()->getChildrenCount(), 1u);
  // Until the landing, the picture is a single cover scaled to 0.625 of its width, not a row of
  // tiles.
  EXPECT_FLOAT_EQ(floor->getFlyingFloor()->getChildren()[0]->getScaleX(), 200.0f / 320.0f);
}

TEST_F(FloorTest, PerfectLandingSnapsOntoTheFloorBelow) {
  // Six points off still counts as perfect at this width, and the block is pulled back from 230 to
  // 224.
  Floor* floor = land(320, 6);
  EXPECT_TRUE(floor->getIsPerfect());
  EXPECT_FALSE(floor->getIsDie());
  EXPECT_FLOAT_EQ(blockX(floor), kBelowX);
  EXPECT_FLOAT_EQ(floor->getAliveWidth(), 320);
  EXPECT_EQ(floor->getMoney(), 10);
  EXPECT_EQ(floor->getFlyingFloor()->getLocalZOrder(), 99999);
}

TEST_F(FloorTest, GoodLandingStopsFourPointsOffWithItsFullWidth) {
  // Half a point past the offset used for a perfect landing: the block moves from 230.5 to 228,
  // and nothing is cut although it overhangs by 4.
  Floor* right = land(320, 6.5f);
  EXPECT_FALSE(right->getIsPerfect());
  EXPECT_FLOAT_EQ(blockX(right), kBelowX + 4);
  EXPECT_FLOAT_EQ(right->getAliveWidth(), 320);
  EXPECT_EQ(right->getMoney(), 5);
  EXPECT_EQ(right->getDieFloor(), nullptr);
  // At width 12 an offset of 5 is already only good, though 6 is perfect at width 320, so the
  // perfect range depends on the width.
  Floor* left = land(12, -5, 10);
  EXPECT_FLOAT_EQ(blockX(left), kBelowX - 4);
  EXPECT_EQ(left->getMoney(), 10);
}

TEST_F(FloorTest, CutToTheRightLeavesThePieceBeyondTheFloorBelow) {
  Floor* floor = land(320, 12.5f, 10);
  // The block covers 236.5 to 556.5 and the floor below ends at 544, so 307.5 remain and 12.5 are
  // cut off.
  EXPECT_FLOAT_EQ(floor->getAliveWidth(), 307.5f);
  EXPECT_FLOAT_EQ(blockX(floor), kBelowX + 12.5f);
  EXPECT_EQ(floor->getMoney(), 2);
  EXPECT_EQ(floor->getDropCount(), 1);
  eng::Node* piece = floor->getDieFloor();
  ASSERT_NE(piece, nullptr);
  EXPECT_FLOAT_EQ(piece->getContentSize().width, 12.5f);
  EXPECT_EQ(piece->getAnchorPoint(), eng::Vec2(0, 0));
  // The piece is anchored at its left edge, exactly where the floor below ends.
  EXPECT_EQ(piece->getPosition(), eng::Vec2(kBelowX + 320, 523));
}

TEST_F(FloorTest, CutToTheLeftMovesTheBlockOntoTheFloorBelow) {
  Floor* floor = land(320, -308);
  EXPECT_FALSE(floor->getIsDie());
  // The block covers -84 to 236, so only 224 to 236 rests on the floor below. Twelve points still
  // survive; the miss test shows that eleven do not.
  EXPECT_FLOAT_EQ(floor->getAliveWidth(), 12);
  EXPECT_FLOAT_EQ(blockX(floor), kBelowX);
  EXPECT_TRUE(floor->getIsHBW());
  eng::Node* piece = floor->getDieFloor();
  ASSERT_NE(piece, nullptr);
  EXPECT_FLOAT_EQ(piece->getContentSize().width, 308);
  // Anchored at its right edge, so the piece reaches left from 224 back to -84.
  EXPECT_EQ(piece->getAnchorPoint(), eng::Vec2(1, 0));
  EXPECT_EQ(piece->getPosition(), eng::Vec2(kBelowX, 523));
}

TEST_F(FloorTest, NarrowCutsAreDrawnWithEndCapsOnly) {
  Floor* floor = land(24, 10);
  EXPECT_FLOAT_EQ(floor->getAliveWidth(), 14);
  // 24 - 10 leaves 14, less than one tile, so the redrawn picture switches to style 4 and holds
  // just the two caps.
  EXPECT_EQ(floor->getStyleIdx(), 4);
  EXPECT_TRUE(floor->getIsHBW());
  const auto& pieces = floor->getFlyingFloor()->getChildren();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->getAnchorPoint(), eng::Vec2(0, 0));
  EXPECT_EQ(pieces[1]->getAnchorPoint(), eng::Vec2(1, 0));
  EXPECT_FLOAT_EQ(pieces[1]->getPositionX(), 14);
}

TEST_F(FloorTest, SkinOneDecorationsSitOnTilesAndFadeWithTheBlock) {
  Floor* floor = land(320, 8);  // good: the block blinks in
  const eng::Node* decoration = nullptr;
  for (const auto& tile : floor->getFlyingFloor()->getChildren()) {
    // Decorations are children of their tile, not of the block, so the search goes one level
    // deeper; the last one found is used.
    if (tile->getChildrenCount() > 0) decoration = tile->getChildren()[0];
  }
  ASSERT_NE(decoration, nullptr) << "about half the tiles of skin 1 carry a decoration";
  // Displayed opacity takes in the parents' fade, so the decoration is invisible while the block
  // is at the start of its blink.
  EXPECT_EQ(decoration->getDisplayedOpacity(), 0);
  advance(0.5f);
  EXPECT_EQ(decoration->getDisplayedOpacity(), 255);

  Floor* plain = Floor::createFlyingFloor(320, 0, 0, 0, 2);
  // Draws the tiles without a landing. With only the cover in place, the loop below would not be
  // testing any tiles.
  plain->updateFlyingFloor(320, 2, false);
  for (const auto& tile : plain->getFlyingFloor()->getChildren()) {
    EXPECT_EQ(tile->getChildrenCount(), 0u) << "skin 2 has no decorations";
  }
}

TEST_F(FloorTest, WideLandingsAreNotNarrow) {
  EXPECT_FALSE(land(320, 20)->getIsHBW());  // 300 left
  EXPECT_TRUE(land(320, 257)->getIsHBW());  // 63 left
}

TEST_F(FloorTest, MissWithoutAHeartFallsAwayAndPaysNothing) {
  // Leaves 320 - 309 = 11 points of overlap, one fewer than the narrowest cut that survives.
  Floor* floor = land(320, -309);
  EXPECT_TRUE(floor->getIsDie());
  EXPECT_EQ(floor->getMoney(), 0);
  EXPECT_TRUE(floor->getIsFallLeft());
  advance(1.3f);
  eng::Node* block = floor->getFlyingFloor();
  EXPECT_NEAR(block->getPositionY(), 523 - 180, 0.01);
  // The block drifts 10 points to the right while it turns to -10 degrees and drops 180.
  EXPECT_NEAR(block->getPositionX(), kBelowX - 309 + 10, 0.01);
  EXPECT_FLOAT_EQ(block->getRotation(), -10);
  EXPECT_EQ(block->getOpacity(), 0);
  EXPECT_EQ(block->getParent(), layer_) << "a fallen floor stays in the layer";
}

TEST_F(FloorTest, MissWithAHeartStaysWhereItStoppedOnAHeartCloud) {
  // 400 is more than the width of 320, so there is no overlap at all; the single heart alone saves
  // the floor, at its full width.
  Floor* floor = land(320, 400, 3, 1);
  EXPECT_FALSE(floor->getIsDie());
  EXPECT_TRUE(floor->getIsUsedInsurance());
  EXPECT_EQ(floor->getInsuranceCount(), 0);
  EXPECT_EQ(floor->getMoney(), 10);
  EXPECT_FLOAT_EQ(blockX(floor), kBelowX + 400);
  EXPECT_FLOAT_EQ(floor->getAliveWidth(), 320);
  EXPECT_EQ(floor->getFlyingFloor()->getLocalZOrder(), 100000);
}

TEST_F(FloorTest, CutsAreCountedUpToTwenty) {
  // land() takes no cut count, so the landing is spelled out here. Starting at 20, another cut
  // leaves the count unchanged.
  Floor* floor = makeFloor(320, 0, 0, 20);
  floor->getFlyingFloor()->setPositionX(kBelowX + 100);
  floor->stoping();
  EXPECT_EQ(floor->getDropCount(), 20);
}

TEST_F(FloorTest, FliesBackAndForthAtItsSpeed) {
  // Index 30 with 20 cuts: 500 points per second over 768 - 320 = 448 points.
  // Each leg of 768 - 320 = 448 points lasts 448 / 500 s.
  Floor* floor = makeFloor(320, 30, 0, 20);
  floor->flying(kStageWidth);
  advance(0.1f);
  // Measured with the flight already under way, so the check is on speed alone: 0.5 s at 500 is
  // 250 points.
  const float start = blockX(floor);
  advance(0.5f);
  EXPECT_NEAR(blockX(floor) - start, 250, 0.01);
  advance(0.3f + kFrame);
  // About 0.9 s have passed and the leg lasts 0.896 s, so the block is near its turning point; the
  // tolerance covers the difference.
  EXPECT_NEAR(blockX(floor), 448, 4) << "at the right end";
  const float back = blockX(floor);
  advance(0.2f);
  EXPECT_LT(blockX(floor), back) << "then back to the left";
  EXPECT_FLOAT_EQ(floor->getFlyingFloor()->getPositionY(), 523);

  // Starting right of the middle, the first leg goes left, at 180 points per second.
  Floor* fromRight = makeFloor(320);
  fromRight->getFlyingFloor()->setPositionX(448);
  fromRight->flying(kStageWidth);
  advance(0.1f);
  const float right = blockX(fromRight);
  advance(0.5f);
  EXPECT_NEAR(right - blockX(fromRight), 90, 0.01);
}

TEST_F(FloorTest, PauseHoldsTheFlightAndResumeContinuesIt) {
  Floor* floor = makeFloor(320);
  floor->flying(kStageWidth);
  advance(0.25f);
  const float x = blockX(floor);
  floor->pauseGame();
  advance(0.5f);
  EXPECT_FLOAT_EQ(blockX(floor), x);
  floor->resumeGame();
  advance(0.25f);
  // 0.25 s at 180 points per second is 45, so the half second spent paused adds nothing.
  EXPECT_NEAR(blockX(floor) - x, 45, 0.01);
}

TEST_F(FloorTest, StopingEndsTheFlight) {
  Floor* floor = makeFloor(320);
  floor->flying(kStageWidth);
  advance(0.25f);
  floor->stoping();
  // Read after stoping(), because the landing itself can move the block: from about 45 it is cut
  // and shifted to 224.
  const float x = blockX(floor);
  advance(0.5f);
  EXPECT_FLOAT_EQ(blockX(floor), x);
}

TEST_F(FloorTest, CutOffPieceFadesInThenFalls) {
  Floor* floor = land(320, 100);
  eng::Node* piece = floor->getDieFloor();
  // The test adds the piece to the layer itself, before dropDieFloor() starts the fade and the
  // fall.
  layer_->addChild(piece);
  floor->dropDieFloor();
  EXPECT_EQ(piece->getOpacity(), 0);
  advance(0.25f + kFrame);
  EXPECT_EQ(piece->getOpacity(), 255);
  advance(1.05f);
  EXPECT_NEAR(piece->getPositionY(), 523 - 180, 0.01);
  EXPECT_FLOAT_EQ(piece->getRotation(), 10);
  EXPECT_EQ(piece->getOpacity(), 0);
}

TEST_F(FloorTest, LandingEffectsGoBesideTheBlockAndRemoveThemselves) {
  Floor* floor = makeFloor(320);
  floor->getFlyingFloor()->setPositionX(kBelowX);
  // Counted after the block is in the layer but before stoping(), so the difference is the landing
  // effects alone.
  const std::size_t before = layer_->getChildrenCount();
  floor->stoping();
  // Flash, particles and label, beside the block.
  EXPECT_EQ(layer_->getChildrenCount(), before + 3);
  EXPECT_EQ(floor->getFlyingFloor()->getOpacity(), 125);
  advance(0.8f);
  EXPECT_EQ(floor->getFlyingFloor()->getOpacity(), 255);
  // The limit allows one extra child, as the particles may outlast the flash and the label.
  EXPECT_LE(layer_->getChildrenCount(), before + 1) << "flash and label removed";
}

TEST_F(FloorTest, FlagsSitOnTheTopCorners) {
  Floor* floor = land(320, 0);
  // Flags are appended after the picture's own children, so this count is the index of the first
  // one. Each call adds two, left then right.
  const std::size_t pieces = floor->getFlyingFloor()->getChildrenCount();
  floor->addSavedFlag();
  floor->addBestFlag();
  const auto& children = floor->getFlyingFloor()->getChildren();
  ASSERT_EQ(children.size(), pieces + 4);
  EXPECT_EQ(children[pieces]->getPosition(), eng::Vec2(5, 64));
  // The left flag hangs by its top right corner and the right one by its top left, so both extend
  // outwards from points 5 inside the edges.
  EXPECT_EQ(children[pieces]->getAnchorPoint(), eng::Vec2(1, 1));
  EXPECT_EQ(children[pieces + 1]->getPosition(), eng::Vec2(315, 64));
  EXPECT_EQ(children[pieces + 1]->getAnchorPoint(), eng::Vec2(0, 1));
}

TEST_F(FloorTest, MissingImagesLeaveThePictureEmptyAndTheRulesIntact) {
  test::TempFolder emptyRoot;
  // The empty root must be set before the floor is created, since creation already asks for the
  // cover image.
  eng::FileUtils::getInstance().setResourceRoot(emptyRoot.path());
  test::LogCapture log;
  Floor* floor = land(320, 100);
  EXPECT_GE(log.count("flyingFloorCover.png"), 1);
  // The cut is still worked out as 320 - 100 = 220, so the rules do not depend on any image size.
  EXPECT_FLOAT_EQ(floor->getAliveWidth(), 220);
  EXPECT_EQ(floor->getFlyingFloor()->getChildrenCount(), 0u);
  ASSERT_NE(floor->getDieFloor(), nullptr);
  floor->addSavedFlag();
  advance(0.5f);
}

}  // namespace
