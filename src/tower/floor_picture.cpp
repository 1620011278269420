/*
 * Turns a floor's width and style into an ordered list of image pieces without creating a sprite.
 * A floor narrower than one tile gets two end caps; other widths go through tileRow, whose result
 * addFillers and addTiles share so that fillers and tiles agree on the gaps. Fillers enter the
 * list before tiles. The remaining functions build names through imageName, pick the style and
 * place a single decoration on a tile.
 */
#include "tower/floor_picture.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace tower {
namespace {

const eng::Vec2 kLowerLeft(0.0f, 0.0f);
const eng::Vec2 kLowerRight(1.0f, 0.0f);
const eng::Vec2 kBottomCentre(0.5f, 0.0f);
const eng::Vec2 kTopCentre(0.5f, 1.0f);

std::string tileFile(const std::string& folder, int style) {
  return imageName("%s/flyingFloor_%02d.png", folder.c_str(), style);
}

std::string fillerFile(const std::string& folder, int style) {
  return imageName("%s/flyingFloor_%02dplus.png", folder.c_str(), style);
}

// Tile count, the gap around each tile and the number of fillers of a floor at least one
// tile wide.
struct TileRow {
  int tiles;
  float gap;
  int fillers;
};

// Splits the width into whole tiles with equal gaps between them and at both ends, hence one gap
// more than tiles. With unitWidth 100, a width of 250 gives 2 tiles and 3 gaps of about 16.7,
// while exactly 200 still gives 1 tile with 50 on each side.
TileRow tileRow(float width, float unitWidth) {
  if (width > 2.0f * unitWidth) {
    const int n = static_cast<int>(std::floor(width / unitWidth));
    return {n, (width - static_cast<float>(n) * unitWidth) / static_cast<float>(n + 1), n + 1};
  }
  return {1, (width - unitWidth) * 0.5f, 2};
}

void addFillers(std::vector<PicturePiece>& pieces, float width, int style, float unitWidth,
                const TileRow& row, const std::string& folder) {
  const std::string file = fillerFile(folder, style);
  if (style == 1 || style == 3) {
    pieces.push_back({file, kLowerLeft, {0.0f, 0.0f}, width, false});
  } else if (style == 2) {
    for (int i = 0; i < row.fillers; ++i) {
      // A filler reaches 1 past both edges of its gap, so no seam shows beside a tile. For width
      // 150 and unitWidth 100 the gap is 25, and filler 1 runs from 124 to 151 over the gap from
      // 125 to 150.
      const float x = static_cast<float>(i) * (row.gap + unitWidth) - 1.0f;
      pieces.push_back({file, kLowerLeft, {x, 0.0f}, row.gap + 2.0f, false});
    }
  }
}

void addTiles(std::vector<PicturePiece>& pieces, float width, int style, float unitWidth,
              const TileRow& row, const std::string& folder) {
  const std::string file = tileFile(folder, style);
  const float spacing = (width - unitWidth) / static_cast<float>(row.tiles);
  for (int i = 0; i < row.tiles; ++i) {
    const auto index = static_cast<float>(i);
    if (style == 4) {
      // End caps sit under the outer tiles so the block has square ends.
      if (i == 0) pieces.push_back({file, kLowerLeft, {0.0f, 0.0f}, 0.0f, false});
      if (i == row.tiles - 1) pieces.push_back({file, kLowerRight, {width, 0.0f}, 0.0f, false});
      // Style 4 spaces tiles by their centres and ignores the gap: width 250, unitWidth 100 and 2
      // tiles give a spacing of 75 and centres at 87.5 and 162.5.
      const float x = unitWidth * 0.5f + index * spacing + spacing * 0.5f;
      pieces.push_back({file, kBottomCentre, {x, 0.0f}, 0.0f, true});
    } else {
      const float x = row.gap * (index + 1.0f) + index * unitWidth;
      pieces.push_back({file, kLowerLeft, {x, 0.0f}, 0.0f, true});
    }
  }
}

}  // namespace

std::string imageName(const char* format, ...) {
  // A longer result is cut to 255 characters plus the terminator.
  char name[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(name, sizeof name, format, arguments);
  va_end(arguments);
  return name;
}

std::string skinFolder(int skinIdx) { return imageName("game/images/p%03d", skinIdx); }

// Uses the same strict comparison as floorPictureLayout, so a floor exactly one tile wide keeps
// its own style in both.
int pictureStyle(float width, int styleIdx, float unitWidth) {
  return width < unitWidth ? 4 : styleIdx;
}

std::vector<PicturePiece> floorPictureLayout(float width, int styleIdx, float unitWidth,
                                             const std::string& folder) {
  std::vector<PicturePiece> pieces;
  if (width < unitWidth) {
    const std::string cap = tileFile(folder, 4);
    pieces.push_back({cap, kLowerLeft, {0.0f, 0.0f}, 0.0f, false});
    pieces.push_back({cap, kLowerRight, {width, 0.0f}, 0.0f, false});
    return pieces;
  }
  const TileRow row = tileRow(width, unitWidth);
  addFillers(pieces, width, styleIdx, unitWidth, row, folder);
  addTiles(pieces, width, styleIdx, unitWidth, row, folder);
  return pieces;
}

DecorationPlacement decorationPlacement(double r, float tileWidth, float decorationWidth, int k,
                                        float floorHeight) {
  const auto along = static_cast<float>(r) * tileWidth;
  // The shift points towards the middle of the tile, which keeps a decoration of up to half the
  // tile's width inside it. On a tile of 100 with a decoration of 20, r = 0.9 gives 90 - 10 = 80
  // and r = 0.1 gives 10 + 10 = 20.
  const float x = r > 0.5 ? along - decorationWidth * 0.5f : along + decorationWidth * 0.5f;
  if (k == 3) return {kTopCentre, {x, floorHeight - 15.0f}};
  return {kBottomCentre, {x, 0.0f}};
}

}  // namespace tower
