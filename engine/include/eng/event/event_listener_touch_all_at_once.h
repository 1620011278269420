#pragma once
// EventListenerTouchAllAtOnce: every touch of a phase together, after the
// one-by-one listeners; touches they swallowed are left out.

#include <functional>
#include <vector>

#include "eng/event/event_listener.h"
#include "eng/event/touch.h"

namespace eng {

class Event;

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

  static EventListenerTouchAllAtOnce* create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
  }
  EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
  bool init() { return true; }
  static constexpr const char* kListenerId = "#touch-all-at-once";
  [[nodiscard]] std::string getListenerId() const override { return kListenerId; }

  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;
};

}  // namespace eng
