#pragma once
// EventListenerTouchOneByOne: touches one at a time. onTouchBegan returns true
// to claim the touch; its moved, ended and cancelled phases then go to the
// claimers only. A swallowing claimer keeps the touch from every listener after it.

#include <functional>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/event/event_listener.h"
#include "eng/event/touch.h"

namespace eng {

class Event;

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
  }
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool init() { return true; }
  static constexpr const char* kListenerId = "#touch-one-by-one";
  [[nodiscard]] std::string getListenerId() const override { return kListenerId; }

  void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
  [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }
  // The touches this listener claimed and that are still down.
  [[nodiscard]] const std::vector<RefPtr<Touch>>& getClaimedTouches() const { return claimed_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool swallowTouches_ = false;
  std::vector<RefPtr<Touch>> claimed_;
};

}  // namespace eng
