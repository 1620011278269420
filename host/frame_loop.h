#pragma once
// FrameLoop: the one main loop both host modes share. A frame delivers the window's
// events, lets the director update and draw the running scene into the surface, and
// shows it. A stop signal (SIGTERM, SIGINT) ends the loop as closing the window does, once
// the frame in progress is done. With a virtual clock, every frame advances it by
// exactly the director's frame interval (or by the real time a frame took, when measuring,
// or by the step a replay gives) and nothing sleeps unless paced; with the real clock, frames
// are paced to the interval.

#include <chrono>
#include <cstdint>
#include <string>

namespace eng {
class VirtualClock;
}  // namespace eng

namespace host {

class HostSurface;

// One frame's time on a virtual clock: the clock's step and the delta the director is given.
struct FrameStep {
  std::int64_t micros = 0;
  float dt = 0.0f;
};

// Told of the loop's time as it goes (the recorder of a run).
class FrameListener {
 public:
  virtual ~FrameListener() = default;
  virtual void frameStarting(const FrameStep& step) = 0;  // before the director's frame
  virtual void frameEnded() = 0;
  virtual void timePassed(std::int64_t millis) = 0;  // without frames
};

class FrameLoop {
 public:
  // Neither is owned; virtualClock is null for the real clock.
  FrameLoop(HostSurface& surface, eng::VirtualClock* virtualClock);

  // On the virtual clock, each frame steps it by the real time since the previous one and
  // frames are paced to the interval: a real-clock run whose every step is known.
  void measureRealTime();
  // Whether frames on the virtual clock wait for the interval (the real clock always does).
  void setPaced(bool paced) { paced_ = paced; }
  // Told of every frame and every passing of time; not owned, null for none.
  void setListener(FrameListener* listener) { listener_ = listener; }

  // One frame; false once the window has asked to close or a stop signal came.
  bool runFrame();
  // One frame of the given step on the virtual clock, captured when capturePath is not null.
  bool runFrame(const FrameStep& step, const std::string* capturePath);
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
  bool frame(const std::string* capturePath, const FrameStep* step = nullptr);
  // Whether a stop signal came (logged when it ends the loop).
  [[nodiscard]] bool stoppedBySignal() const;
  void tickDirector(const FrameStep* step);
  [[nodiscard]] FrameStep nextStep();
  void pace();
  [[nodiscard]] double frameInterval() const;

  HostSurface& surface_;
  eng::VirtualClock* virtualClock_;
  FrameListener* listener_ = nullptr;  // not owned
  std::chrono::steady_clock::time_point nextFrameDue_;
  std::chrono::steady_clock::time_point lastFrameAt_;  // when measuring real time
  bool measuring_ = false;
  bool paced_;
  std::int64_t framesRun_ = 0;
  bool open_ = true;
};

}  // namespace host
