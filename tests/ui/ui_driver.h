#pragma once
// Drives framework tests: the virtual clock with frames of 1/60 s on the
// director, and design-space touches fed to the engine's dispatcher.

#include <span>

#include "eng/base/clock.h"
#include "eng/event/event_dispatcher.h"
#include "eng/scene/director.h"

namespace test {

class UiDriver {
 protected:
  using Code = eng::EventTouch::EventCode;

  static void touch(Code code, int id, eng::Vec2 point) {
    const int ids[] = {id};
    const eng::Vec2 points[] = {point};
    eng::EventDispatcher::getInstance().dispatchTouches(code, ids, points);
  }
  static void press(eng::Vec2 point, int id = 1) { touch(Code::BEGAN, id, point); }
  static void move(eng::Vec2 point, int id = 1) { touch(Code::MOVED, id, point); }
  static void release(eng::Vec2 point, int id = 1) { touch(Code::ENDED, id, point); }
  static void tap(eng::Vec2 point, int id = 1) {
    press(point, id);
    release(point, id);
  }
  // One frame of 1/60 s on the virtual clock and the director.
  void frame() {
    clock_.advanceSeconds(1.0 / 60.0);
    eng::Director::getInstance().drawFrame(1.0f / 60.0f);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Frames covering `seconds` of a just-started action, which takes its first step (of no
  // time) in the next frame.
  void wait(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5) + 1); }

  eng::VirtualClock clock_{1'000'000};
  eng::ScopedClock scopedClock_{clock_};
};

}  // namespace test
