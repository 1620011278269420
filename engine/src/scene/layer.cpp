/*
 * Sizes a layer to the director's window size when it is initialised.
 */
#include "eng/scene/layer.h"

#include "eng/scene/director.h"

namespace eng {

bool Layer::init() {
  setScreenGeometry(Director::getInstance().getWinSize());
  return true;
}

}  // namespace eng
