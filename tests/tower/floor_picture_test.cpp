/*
 * Checks the geometry of a floor's picture through plain numbers, without building a scene. Most
 * tests ask for a layout by width, style and tile size, then compare the file, anchor, position
 * and stretch of the returned pieces. Piece order matters, because fillers, pilasters and end caps
 * are looked up by index. The last cases cover decoration offsets and skin folders.
 */
#include "tower/floor_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tower::PicturePiece;

// Returns pointers into the caller's vector, so that vector must stay alive and unresized while
// the result is in use.
std::vector<const PicturePiece*> tiles(const std::vector<PicturePiece>& pieces) {
  std::vector<const PicturePiece*> result;
  for (const PicturePiece& piece : pieces) {
    if (piece.isTile) result.push_back(&piece);
  }
  return result;
}

TEST(FloorPicture, BelowOneTileOnlyTwoStyleFourEndCaps) {
  // Width 20 is below one tile of 32, so the requested style 2 gives way to 4; at exactly 32 the
  // request stands.
  EXPECT_EQ(tower::pictureStyle(20, 2, 32), 4);
  EXPECT_EQ(tower::pictureStyle(32, 2, 32), 2);
  const auto pieces = tower::floorPictureLayout(20, 4, 32, "f");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].file, "f/flyingFloor_04.png");
  EXPECT_EQ(pieces[0].anchor, eng::Vec2(0, 0));
  EXPECT_EQ(pieces[0].position, eng::Vec2(0, 0));
  EXPECT_EQ(pieces[1].anchor, eng::Vec2(1, 0));
  EXPECT_EQ(pieces[1].position, eng::Vec2(20, 0));
}

TEST(FloorPicture, WideStyleOneSpreadsTilesEvenlyOverOneStretchedFiller) {
  // 320 / 32 = 10 tiles and no room left: gaps of 0.
  const auto full = tower::floorPictureLayout(320, 1, 32, "f");
  // One filler at index 0 plus ten tiles, so the last tile has index 10.
  ASSERT_EQ(full.size(), 11u);
  EXPECT_EQ(full[0].file, "f/flyingFloor_01plus.png");
  EXPECT_FLOAT_EQ(full[0].stretchWidth, 320);
  EXPECT_FLOAT_EQ(full[10].position.x, 9 * 32);

  // 100 wide: 3 tiles, gap (100 - 96) / 4 = 1.
  const auto pieces = tower::floorPictureLayout(100, 3, 32, "f");
  const auto row = tiles(pieces);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0]->file, "f/flyingFloor_03.png");
  // Each step is a tile plus a gap, 32 + 1 = 33; the last tile ends at 99, which leaves the fourth
  // gap.
  EXPECT_FLOAT_EQ(row[0]->position.x, 1);
  EXPECT_FLOAT_EQ(row[1]->position.x, 34);
  EXPECT_FLOAT_EQ(row[2]->position.x, 67);
}

TEST(FloorPicture, StyleTwoPutsAPilasterInEveryGap) {
  // 100 wide: 3 tiles, gap 1, four pilasters of width 3 at -1, 32, 65, 98.
  const auto pieces = tower::floorPictureLayout(100, 2, 32, "f");
  ASSERT_EQ(pieces.size(), 7u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pieces[i].file, "f/flyingFloor_02plus.png");
    EXPECT_FLOAT_EQ(pieces[i].position.x, i * 33.0f - 1.0f);
    // Spans the gap of 1 and one point on either side of it: the first runs from -1 to 2.
    EXPECT_FLOAT_EQ(pieces[i].stretchWidth, 3);
    EXPECT_FALSE(pieces[i].isTile);
  }
}

TEST(FloorPicture, UpToTwoTilesWideOneCentredTile) {
  const auto pieces = tower::floorPictureLayout(50, 1, 32, "f");
  const auto row = tiles(pieces);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_FLOAT_EQ(row[0]->position.x, 9);  // (50 - 32) / 2
}

TEST(FloorPicture, StyleFourHasEndCapsUnderTheOuterTiles) {
  // 100 wide: 3 tiles over s = (100 - 32) / 3, centred at 16 + s / 2 + i s.
  const auto pieces = tower::floorPictureLayout(100, 4, 32, "f");
  // The right cap comes before the last tile, not after it. With s about 22.67, less than a tile's
  // 32, neighbouring tiles overlap.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_FALSE(pieces[0].isTile);
  EXPECT_EQ(pieces[0].anchor, eng::Vec2(0, 0));
  EXPECT_EQ(pieces[0].position, eng::Vec2(0, 0));
  const float s = 68.0f / 3.0f;
  EXPECT_TRUE(pieces[1].isTile);
  EXPECT_EQ(pieces[1].anchor, eng::Vec2(0.5f, 0));
  EXPECT_FLOAT_EQ(pieces[1].position.x, 16 + s * 0.5f);
  EXPECT_FALSE(pieces[3].isTile);
  EXPECT_EQ(pieces[3].anchor, eng::Vec2(1, 0));
  EXPECT_FLOAT_EQ(pieces[3].position.x, 100);
  EXPECT_FLOAT_EQ(pieces[4].position.x, 16 + s * 2.5f);
  for (const PicturePiece& piece : pieces) EXPECT_EQ(piece.file, "f/flyingFloor_04.png");
}

TEST(FloorPicture, DecorationsStayOnTheTileAndNumberThreeHangs) {
  const auto right = tower::decorationPlacement(0.75, 32, 14, 2, 64);
  // 0.75 of 32 is 24, and moving in by half the width of 14 keeps the decoration's right edge
  // there.
  EXPECT_FLOAT_EQ(right.position.x, 24 - 7);
  EXPECT_FLOAT_EQ(right.position.y, 0);
  EXPECT_EQ(right.anchor, eng::Vec2(0.5f, 0));
  const auto left = tower::decorationPlacement(0.25, 32, 14, 3, 64);
  EXPECT_FLOAT_EQ(left.position.x, 8 + 7);
  EXPECT_FLOAT_EQ(left.position.y, 49);
  EXPECT_EQ(left.anchor, eng::Vec2(0.5f, 1));
}

TEST(FloorPicture, SkinFolders) {
  EXPECT_EQ(tower::skinFolder(1), "game/images/p001");
  EXPECT_EQ(tower::skinFolder(2), "game/images/p002");
}

}  // namespace
