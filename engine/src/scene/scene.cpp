#include "eng/scene/scene.h"

#include "eng/scene/director.h"

namespace eng {

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance().getVisibleSize());
  return true;
}

}  // namespace eng
