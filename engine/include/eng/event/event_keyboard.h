#pragma once
// EventKeyboard: a key went down or came up. The codes are the ones the game
// compares against (the device's back key is 6, its menu key 18).

#include "eng/event/event.h"

namespace eng {

enum class KeyCode : int {
  NONE = 0,
  BACK = 6,
  MENU = 18,
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode code, bool pressed)
      : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
  [[nodiscard]] KeyCode getKeyCode() const { return code_; }
  [[nodiscard]] bool isPressed() const { return pressed_; }

 private:
  KeyCode code_;
  bool pressed_;
};

}  // namespace eng
