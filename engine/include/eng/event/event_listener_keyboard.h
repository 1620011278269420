/*
 * Carries separate press and release callbacks under one constant id, so listeners for different
 * keys share a list and each callback must check the key code itself.
 */
#pragma once
// EventListenerKeyboard: key presses and releases (the game acts on releases).

#include <functional>

#include "eng/event/event_keyboard.h"
#include "eng/event/event_listener.h"

namespace eng {

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  bool init() { return true; }
  static constexpr const char* kListenerId = "#keyboard";
  [[nodiscard]] std::string getListenerId() const override { return kListenerId; }

  // Both start empty; invoking an empty std::function throws std::bad_function_call.
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
