#pragma once
// EventCustom: an event raised by name, with free user data.

#include <string>

#include "eng/event/event.h"

namespace eng {

class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name) : Event(Type::CUSTOM), name_(std::move(name)) {}
  [[nodiscard]] const std::string& getEventName() const { return name_; }
  // Not owned; valid for the dispatch only unless the raiser says otherwise.
  void setUserData(void* data) { userData_ = data; }
  [[nodiscard]] void* getUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_ = nullptr;
};

}  // namespace eng
