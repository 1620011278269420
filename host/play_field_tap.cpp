/*
 * Dispatches a complete tap before returning. Both events carry the same id and point, so the
 * touch that ends is the one that began, unmoved.
 */
#include "play_field_tap.h"

#include "eng/event/event_dispatcher.h"
#include "eng/scene/director.h"

namespace host {

void tapPlayField(int touchId) {
  const eng::Size& design = eng::Director::getInstance().getWinSize();
  const int ids[] = {touchId};
  const eng::Vec2 points[] = {{design.width * 0.5f, design.height * 0.5f}};
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  dispatcher.dispatchTouches(eng::EventTouch::EventCode::BEGAN, ids, points);
  dispatcher.dispatchTouches(eng::EventTouch::EventCode::ENDED, ids, points);
}

}  // namespace host
