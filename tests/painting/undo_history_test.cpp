/*
 * Exercises UndoHistory without a canvas: steps are opened, filled with made-up tiles and closed,
 * and then counted, weighed in bytes or popped. Within a step, unsavedTiles() names the tiles
 * still to be saved and saveTile() hands over their old pixels. Tiles come in two kinds,
 * one-colour and busy, because the history stores pixels just for the busy ones. The last test
 * pushes the history past its limits on steps and on bytes.
 */
#include "painting/undo_history.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/base/autorelease_pool.h"
#include "painting/pixel_rect.h"

namespace {

constexpr int kTile = UndoHistory::kTileSize;

// A tile's worth of pixels that are not all one colour.
eng::Image* busyTile(const PixelRect& tile) {
  eng::Image* image = solidImage(tile.width, tile.height, {1, 2, 3, 255});
  std::vector<std::uint8_t> pixels(image->getData(), image->getData() + image->getDataSize());
  // One differing byte is enough: the first pixel's red goes from 1 to 200, so the tile can no
  // longer be kept as a single colour.
  pixels[0] = 200;
  return eng::Image::createWithPixels(tile.width, tile.height, std::move(pixels));
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  // No director runs frames in these tests, so the pool holding the images they create is drained
  // by hand.
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }
  // One step that saves every unsaved tile under rect.
  void step(UndoHistory& history, const PixelRect& rect, bool busy) {
    history.beginStep();
    for (const PixelRect& tile : history.unsavedTiles(rect)) {
      history.saveTile(tile, busy ? busyTile(tile) : solidImage(tile.width, tile.height, {}));
    }
    history.endStep();
  }
};

TEST_F(UndoHistoryTest, TilesAreClippedToTheCanvasAndSavedOncePerStep) {
  UndoHistory history(150, 100);
  history.beginStep();
  // The rect reaches past the left and right edges, and its rows 50 to 69 straddle the tile border
  // at 64. That gives two rows of three tiles, the last column cut to 150 - 128 = 22 and the lower
  // row to 100 - 64 = 36.
  const std::vector<PixelRect> tiles = history.unsavedTiles({-10, 50, 500, 20});
  EXPECT_EQ(tiles, (std::vector<PixelRect>{{0, 0, kTile, kTile},
                                           {kTile, 0, kTile, kTile},
                                           {2 * kTile, 0, 150 - 2 * kTile, kTile},
                                           {0, kTile, kTile, 100 - kTile},
                                           {kTile, kTile, kTile, 100 - kTile},
                                           {2 * kTile, kTile, 150 - 2 * kTile, 100 - kTile}}));
  history.saveTile(tiles[0], busyTile(tiles[0]));
  EXPECT_EQ(history.unsavedTiles({0, 0, 10, 10}).size(), 0u);
  history.endStep();
  EXPECT_TRUE(history.unsavedTiles({0, 0, 10, 10}).empty()) << "no open step";
  EXPECT_EQ(history.getStepCount(), 1u);
}

TEST_F(UndoHistoryTest, AStepThatSavedNothingIsNoStep) {
  UndoHistory history(100, 100);
  history.beginStep();
  history.endStep();
  EXPECT_FALSE(history.canUndo());
  // Popping with no steps is allowed and gives an empty step.
  EXPECT_TRUE(history.popStep().empty());
}

TEST_F(UndoHistoryTest, OneColourTilesCostNoPixelsAndTheNewestStepComesBackFirst) {
  UndoHistory history(256, 256);
  step(history, {0, 0, 256, 256}, false);
  EXPECT_EQ(history.getSavedBytes(), 0u);
  // A rect of a single pixel still saves the whole tile around it, so the cost is 64 * 64 * 4 =
  // 16384 bytes.
  step(history, {0, 0, 1, 1}, true);
  EXPECT_EQ(history.getSavedBytes(), std::size_t{kTile} * kTile * 4);
  const UndoHistory::Step newest = history.popStep();
  ASSERT_EQ(newest.size(), 1u);
  ASSERT_TRUE(newest[0].pixels);
  EXPECT_EQ(history.getSavedBytes(), 0u);
  const UndoHistory::Step oldest = history.popStep();
  // 256 / 64 = 4 tiles each way, so 16 in all. They belong to the step made first, and their null
  // pixels mark them as one colour.
  EXPECT_EQ(oldest.size(), 16u);
  EXPECT_FALSE(oldest[0].pixels);
}

TEST_F(UndoHistoryTest, TheOldestStepsGoBeyondTheStepAndByteBounds) {
  UndoHistory counted(64, 64);
  for (std::size_t i = 0; i < UndoHistory::kMaxSteps + 5; ++i) step(counted, {0, 0, 1, 1}, true);
  EXPECT_EQ(counted.getStepCount(), UndoHistory::kMaxSteps);

  // Whole canvases of busy tiles: the bytes stay within the budget.
  UndoHistory design(768, 1363);
  // A step here weighs 768 * 1363 * 4 = 4187136 bytes, so twenty need about 84 million. The 21st
  // may already push out an older one, hence at least 20 and not exactly 21.
  for (int i = 0; i < 21; ++i) step(design, {0, 0, 768, 1363}, true);
  EXPECT_GE(design.getStepCount(), 20u) << "twenty whole-screen steps fit the budget";

  UndoHistory weighed(2048, 2048);
  for (int i = 0; i < 8; ++i) step(weighed, {0, 0, 2048, 2048}, true);
  EXPECT_LE(weighed.getSavedBytes(), UndoHistory::kMaxBytes);
  // Each step weighs 2048 * 2048 * 4 bytes, which is 16 MiB, and the eight ask for 128 MiB. The
  // whole-number division counts the steps that fit completely, as a step is kept whole or
  // dropped.
  EXPECT_EQ(weighed.getStepCount(), UndoHistory::kMaxBytes / (std::size_t{2048} * 2048 * 4));
}

}  // namespace
