/*
 * Works out how a design-sized coordinate space is scaled and centred on a window frame, and maps
 * window points back into it. The policy sets the scale per axis, and the viewport and the visible
 * part follow from that scale.
 */
#include "eng/scene/design_resolution.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec2 DesignMapping::windowToDesign(const Vec2& windowPoint, float windowHeight) const {
  // Window y runs down and design y runs up, hence the flip before the viewport offset is taken
  // off.
  return {(windowPoint.x - viewport.origin.x) / scaleX,
          (windowHeight - windowPoint.y - viewport.origin.y) / scaleY};
}

DesignMapping computeDesignMapping(const Size& frameSize, const Size& designSize,
                                   ResolutionPolicy policy) {
  DesignMapping mapping;
  const bool usable =
      frameSize.width > 0 && frameSize.height > 0 && designSize.width > 0 && designSize.height > 0;
  // With an empty size there is no scale to compute, so the frame itself becomes the design space.
  if (!usable) {
    mapping.designSize = frameSize;
    mapping.viewport = Rect(Vec2::ZERO, frameSize);
    mapping.visibleSize = frameSize;
    return mapping;
  }
  Size design = designSize;
  float scaleX = frameSize.width / design.width;
  float scaleY = frameSize.height / design.height;
  switch (policy) {
    case ResolutionPolicy::EXACT_FIT:
      break;
    case ResolutionPolicy::NO_BORDER:
      scaleX = scaleY = std::max(scaleX, scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      scaleX = scaleY = std::min(scaleX, scaleY);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      scaleX = scaleY;
      // A 1920x1080 frame with a design height of 720 has scale 1.5 and width 1280. Rounding up
      // keeps a fraction from leaving a strip uncovered.
      design.width = std::ceil(frameSize.width / scaleX);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      scaleY = scaleX;
      design.height = std::ceil(frameSize.height / scaleY);
      break;
  }
  mapping.designSize = design;
  mapping.scaleX = scaleX;
  mapping.scaleY = scaleY;
  const Size viewportSize(design.width * scaleX, design.height * scaleY);
  // Centred in the frame: the origin turns negative where NO_BORDER overshoots.
  mapping.viewport =
      Rect((frameSize.width - viewportSize.width) / 2, (frameSize.height - viewportSize.height) / 2,
           viewportSize.width, viewportSize.height);
  if (policy == ResolutionPolicy::NO_BORDER) {
    // A 500x500 design on a 1000x500 frame has scale 2, so 500x250 of it shows, starting at y 125.
    mapping.visibleSize = Size(frameSize.width / scaleX, frameSize.height / scaleY);
    mapping.visibleOrigin = Vec2((design.width - mapping.visibleSize.width) / 2,
                                 (design.height - mapping.visibleSize.height) / 2);
  } else {
    mapping.visibleSize = design;
  }
  return mapping;
}

}  // namespace eng
