#pragma once
// InputObserver: sees every touch and key the dispatcher is handed, before it is dispatched,
// in design coordinates — what a recorder of a run needs to play the run again.

#include <span>

#include "eng/base/vec2.h"
#include "eng/event/event_keyboard.h"
#include "eng/event/event_touch.h"

namespace eng {

class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void onTouches(EventTouch::EventCode code, std::span<const int> ids,
                         std::span<const Vec2> designPoints) = 0;
  virtual void onKey(KeyCode code, bool pressed) = 0;
};

}  // namespace eng
