/*
 * Turns off horizontal movement and finds an item's scroll position, clamped to the bounds.
 */
#include "ui/zo_v_scroll_layer.h"

ZoVScrollLayer::ZoVScrollLayer() { setHorizontalMove(false); }

float ZoVScrollLayer::getItemScrollPosition(int index) const {
  return clampToBounds(firstPageAlong() + lengthBefore(index));
}
