#pragma once
// ZoVScrollLayer: a scroll list moving along y; items run from the top down.

#include "ui/zo_scroll_layer.h"

class ZoVScrollLayer : public ZoScrollLayer {
 public:
  // An empty list; build it with initWithItems or initWithSubNodes.
  static ZoVScrollLayer* create() { return eng::createAutoreleased<ZoVScrollLayer>(); }
  ZoVScrollLayer();

  [[nodiscard]] bool isHScrollbox() const override { return false; }
  [[nodiscard]] float getItemScrollPosition(int index) const override;
};
