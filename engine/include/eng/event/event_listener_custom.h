/*
 * Ties one callback to an event name and derives from that name the id of the list the listener
 * belongs to.
 */
#pragma once
// EventListenerCustom: receives the custom events of one name.

#include <functional>
#include <string>

#include "eng/event/event_custom.h"
#include "eng/event/event_listener.h"

namespace eng {

class EventListenerCustom : public EventListener {
 public:
  using Callback = std::function<void(EventCustom*)>;

  static EventListenerCustom* create(const std::string& eventName, Callback callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
  }
  EventListenerCustom() : EventListener(Type::CUSTOM) {}
  // Fixes the name getListenerId builds on; calling it again with another name changes the id.
  bool init(const std::string& eventName, Callback callback) {
    eventName_ = eventName;
    callback_ = std::move(callback);
    return true;
  }
  // The prefix keeps custom ids apart from the built-in ones: an event named "#keyboard" gives
  // "custom:#keyboard", not the keyboard listeners' id.
  [[nodiscard]] static std::string listenerIdFor(const std::string& eventName) {
    return "custom:" + eventName;
  }
  [[nodiscard]] std::string getListenerId() const override { return listenerIdFor(eventName_); }
  [[nodiscard]] const std::string& getEventName() const { return eventName_; }

 private:
  friend class EventDispatcher;
  std::string eventName_;
  Callback callback_;
};

}  // namespace eng
