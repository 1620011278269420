#pragma once
// EventTouch: a phase of one or more touches.

#include <vector>

#include "eng/event/event.h"
#include "eng/event/touch.h"

namespace eng {

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::TOUCH), code_(code), touches_(std::move(touches)) {}

  [[nodiscard]] EventCode getEventCode() const { return code_; }
  // The touches of this phase (owned by the dispatcher).
  [[nodiscard]] const std::vector<Touch*>& getTouches() const { return touches_; }
  void setTouches(std::vector<Touch*> touches) { touches_ = std::move(touches); }

 private:
  EventCode code_;
  std::vector<Touch*> touches_;
};

}  // namespace eng
