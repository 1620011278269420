#include "eng/scene/layer.h"

#include "eng/scene/director.h"

namespace eng {

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

}  // namespace eng
