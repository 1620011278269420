#pragma once
// ScriptPlayer: plays a parsed script against the running host — input goes through the
// engine's event dispatcher in design coordinates, waits run frames, captures read the
// framebuffer.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "eng/base/vec2.h"
#include "eng/event/event_touch.h"
#include "scripted/script.h"

namespace host {

class FrameLoop;
class Lifecycle;

class ScriptPlayer {
 public:
  // Neither is owned.
  ScriptPlayer(FrameLoop& loop, Lifecycle& lifecycle) : loop_(loop), lifecycle_(lifecycle) {}

  // Plays the lines in order. Stops at the first line that fails (logged with its number)
  // or when the window closes; false when a line failed.
  [[nodiscard]] bool play(const std::vector<script::Line>& lines);
  // Told of every host answer the script gives, before the game is.
  void setHostAnswerListener(std::function<void(const script::HostAnswer&)> listener) {
    hostAnswerListener_ = std::move(listener);
  }

 private:
  bool run(const script::Wait& command);
  bool run(const script::Tap& command);
  bool run(const script::Press& command);
  bool run(const script::Move& command);
  bool run(const script::Release& command);
  bool run(const script::Key& command);
  bool run(const script::Background& command);
  bool run(const script::HostAnswer& command);
  bool run(const script::Screenshot& command);
  bool run(const script::DumpTree& command);

  void touch(eng::EventTouch::EventCode code, const eng::Vec2& point);
  bool fail(const char* message);

  FrameLoop& loop_;
  Lifecycle& lifecycle_;
  std::function<void(const script::HostAnswer&)> hostAnswerListener_;
  std::optional<eng::Vec2> pressedAt_;  // where the scripted finger is while it is down
  int lineNumber_ = 0;
};

}  // namespace host
