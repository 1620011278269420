#pragma once
// FrameLoop: the one main loop both host modes share. A frame delivers the window's
// events, lets the director update and draw the running scene into the surface, and
// shows it. With a virtual clock, every frame advances it by
// exactly the director's frame interval and nothing sleeps; with the real clock, frames are
// paced to the interval.

#include <chrono>
#include <cstdint>
#include <string>

namespace eng {
class VirtualClock;
}  // namespace eng

namespace host {

class HostSurface;

class FrameLoop {
 public:
  // Neither is owned; virtualClock is null for the real clock.
  FrameLoop(HostSurface& surface, eng::VirtualClock* virtualClock);

  // One frame; false once the window has asked to close.
  bool runFrame();
  // One frame whose picture is saved as a PNG before it is shown; false when the window
  // closed or the file could not be written (logged).
  bool runFrameAndCapture(const std::string& pngPath);
  // Frames until `millis` of clock time have passed (at least one frame when millis > 0).
  bool runFor(std::int64_t millis);
  // Lets clock time pass without frames (a stay in the background).
  void passTime(std::int64_t millis);

  [[nodiscard]] std::int64_t getFramesRun() const { return framesRun_; }
  [[nodiscard]] bool isOpen() const { return open_; }

 private:
  bool frame(const std::string* capturePath);
  void tickDirector();
  void pace();
  [[nodiscard]] double frameInterval() const;

  HostSurface& surface_;
  eng::VirtualClock* virtualClock_;
  std::chrono::steady_clock::time_point nextFrameDue_;
  std::int64_t framesRun_ = 0;
  bool open_ = true;
};

}  // namespace host
