#pragma once
// Design resolution: how the game's fixed coordinate space maps onto a window.

#include "eng/base/rect.h"

namespace eng {

enum class ResolutionPolicy {
  EXACT_FIT,     // stretch each axis to the window; nothing cropped, aspect not kept
  NO_BORDER,     // one scale that fills the window; the overflowing axis is cropped
  SHOW_ALL,      // one scale that shows the whole design; borders on the short axis
  FIXED_HEIGHT,  // scale by height; the design width follows the window's aspect
  FIXED_WIDTH,   // scale by width; the design height follows the window's aspect
};

struct DesignMapping {
  Size designSize;  // as requested, or adjusted by FIXED_WIDTH / FIXED_HEIGHT
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  Rect viewport;       // the design rectangle in window pixels, lower-left origin
  Size visibleSize;    // the part of the design space the window shows
  Vec2 visibleOrigin;  // lower-left corner of that part, in design coordinates

  // A point in window pixels (origin top-left, y down) in design coordinates (y up).
  [[nodiscard]] Vec2 windowToDesign(const Vec2& windowPoint, float windowHeight) const;
};

// A zero or negative size on either side gives the identity mapping of the window.
[[nodiscard]] DesignMapping computeDesignMapping(const Size& frameSize, const Size& designSize,
                                                 ResolutionPolicy policy);

}  // namespace eng
