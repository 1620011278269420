/*
 * Gives a scene the director's visible size as screen geometry.
 */
#include "eng/scene/scene.h"

#include "eng/scene/director.h"

namespace eng {

bool Scene::init() {
  setScreenGeometry(Director::getInstance().getVisibleSize());
  return true;
}

}  // namespace eng
