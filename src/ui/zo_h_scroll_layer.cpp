/*
 * Places an item at the first-page position minus the length before it, clamped to bounds.
 */
#include "ui/zo_h_scroll_layer.h"

ZoHScrollLayer::ZoHScrollLayer() { setVerticalMove(false); }

float ZoHScrollLayer::getItemScrollPosition(int index) const {
  return clampToBounds(firstPageAlong() - lengthBefore(index));
}
