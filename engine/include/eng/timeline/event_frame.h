#pragma once
// EventFrame: a key frame that reports its event name to the action
// timeline's frame-event listener when a playing timeline reaches or passes
// it. Jumping to a frame of a paused timeline reports nothing.

#include <string>

#include "eng/timeline/frame.h"

namespace eng {

class EventFrame : public Frame {
 public:
  static EventFrame* create() { return createAutoreleased<EventFrame>(); }
  bool init() { return true; }
  [[nodiscard]] Frame* clone() const override;
  void onEnter(Frame* next, int currentFrameIndex) override;

  [[nodiscard]] const std::string& getEvent() const { return event_; }
  void setEvent(const std::string& event) { event_ = event; }

 private:
  std::string event_;
};

}  // namespace eng
