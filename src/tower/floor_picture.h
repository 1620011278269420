#pragma once
// The layout of a landed floor's picture: which tile images go where for a given width and
// tile style, worked out without nodes so that the rules can be checked on their own.

#include <string>
#include <vector>

#include "eng/base/vec2.h"

namespace tower {

// One sprite of the picture.
struct PicturePiece {
  std::string file;
  eng::Vec2 anchor;
  eng::Vec2 position;
  float stretchWidth = 0.0f;  // > 0: scaled horizontally to this width
  bool isTile = false;        // tiles may carry a decoration; end caps and fillers do not
};

// A file name from a printf format ("%s/flyingFloor_%02d.png").
[[nodiscard]] std::string imageName(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The skin's image folder, "game/images/p001" for skin 1.
[[nodiscard]] std::string skinFolder(int skinIdx);

// The style a picture of this width is drawn in: narrower than one tile means style 4.
[[nodiscard]] int pictureStyle(float width, int styleIdx, float unitWidth);

// The pieces of a floor `width` wide in style `styleIdx` (1 to 4), in the order they are
// added; a width below one tile gives only the two style-4 end caps.
[[nodiscard]] std::vector<PicturePiece> floorPictureLayout(float width, int styleIdx,
                                                           float unitWidth,
                                                           const std::string& folder);

// Where a decoration of `decorationWidth` sits on a tile `tileWidth` wide, for the random
// value r in [0, 1) and the decoration number k (3 hangs from the top of the floor).
struct DecorationPlacement {
  eng::Vec2 anchor;
  eng::Vec2 position;
};
[[nodiscard]] DecorationPlacement decorationPlacement(double r, float tileWidth,
                                                      float decorationWidth, int k,
                                                      float floorHeight);

}  // namespace tower
