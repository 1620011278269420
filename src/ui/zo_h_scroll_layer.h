#pragma once
// ZoHScrollLayer: a scroll list moving along x; items run from left to right.

#include "ui/zo_scroll_layer.h"

class ZoHScrollLayer : public ZoScrollLayer {
 public:
  // An empty list; build it with initWithItems or initWithSubNodes.
  static ZoHScrollLayer* create() { return eng::createAutoreleased<ZoHScrollLayer>(); }
  ZoHScrollLayer();

  [[nodiscard]] bool isHScrollbox() const override { return true; }
  [[nodiscard]] float getItemScrollPosition(int index) const override;
};
