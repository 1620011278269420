/*
 * Runs the game one frame at a time: poll events, tick the director, update audio, capture if
 * asked, present, then wait. All the public ways to run a frame end in one private function, and
 * they differ only in the capture path and the step they pass. Time comes either from the real
 * clock, through the director's main loop, or from a virtual clock moved on just before each draw.
 * Once the surface or a signal closes the loop it stays closed, and later calls return false
 * without polling.
 */
#include "frame_loop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "eng/audio/audio_engine.h"
#include "eng/base/clock.h"
#include "eng/base/log.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/scene/director.h"
#include "host_surface.h"
#include "scripted/screenshot.h"
#include "stop_signals.h"

namespace host {

FrameLoop::FrameLoop(HostSurface& surface, eng::VirtualClock* virtualClock)
    : surface_(surface),
      virtualClock_(virtualClock),
      nextFrameDue_(std::chrono::steady_clock::now()),
      lastFrameAt_(nextFrameDue_),
      paced_(virtualClock == nullptr) {}

void FrameLoop::measureRealTime() {
  measuring_ = true;
  paced_ = true;
  // Starts the measurement now, so the first measured step leaves out the time since construction.
  lastFrameAt_ = std::chrono::steady_clock::now();
}

double FrameLoop::frameInterval() const {
  return eng::Director::getInstance().getAnimationInterval();
}

bool FrameLoop::runFrame() { return frame(nullptr); }

bool FrameLoop::runFrameAndCapture(const std::string& pngPath) { return frame(&pngPath); }

bool FrameLoop::runFrame(const FrameStep& step, const std::string* capturePath) {
  return frame(capturePath, &step);
}

bool FrameLoop::runFor(std::int64_t millis) {
  // Rounds up: at 60 frames a second, 40 ms is 2.4 intervals and runs 3 frames. Zero or less runs
  // none and returns true.
  const auto frames = static_cast<std::int64_t>(
      std::ceil(static_cast<double>(millis) / (frameInterval() * 1000.0)));
  for (std::int64_t i = 0; i < frames; ++i) {
    if (!runFrame()) return false;
  }
  return true;
}

void FrameLoop::passTime(std::int64_t millis) {
  if (listener_ != nullptr) listener_->timePassed(millis);
  if (virtualClock_ != nullptr) virtualClock_->advanceMillis(millis);
  // A virtual clock that isn't measuring has already jumped ahead and costs no real time. The
  // other modes really sleep, then restart the pace from the moment they wake.
  if (virtualClock_ != nullptr && !measuring_) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(millis));
  nextFrameDue_ = std::chrono::steady_clock::now();
  lastFrameAt_ = nextFrameDue_;  // the stay is on the clock already, not in the next frame
}

bool FrameLoop::frame(const std::string* capturePath, const FrameStep* step) {
  if (!open_) return false;
  open_ = surface_.pollEvents() && !stoppedBySignal();
  if (!open_) return false;
  eng::Director& director = eng::Director::getInstance();
  // Read before the tick, so a change the tick makes to it affects presenting only from the next
  // frame.
  const bool drawing = director.isAnimating();
  tickDirector(step);
  eng::AudioEngine::instance().update();
  bool saved = true;
  // The picture is read before the swap, after which the back buffer's content is undefined. A
  // failed save makes this frame return false but leaves the loop open, so callers need isOpen to
  // tell the two cases apart.
  if (capturePath != nullptr) saved = saveScreenshot(surface_.getContext(), *capturePath);
  if (drawing) surface_.getContext().present();
  ++framesRun_;
  pace();
  return saved;
}

bool FrameLoop::stoppedBySignal() const {
  const int signal = stopSignal();
  if (signal == 0) return false;
  eng::log("host", "%s: %s", "stop", (std::string(strsignal(signal)) + ", the run ends").c_str());
  return true;
}

// The director's frame (update and drawing): a step of the virtual clock, else the time the
// real clock measured.
void FrameLoop::tickDirector(const FrameStep* step) {
  eng::Director& director = eng::Director::getInstance();
  // On the real clock the director measures for itself: a given step is ignored and the listener
  // hears of no frames.
  if (virtualClock_ == nullptr) {
    director.mainLoop();
    return;
  }
  const FrameStep taken = step != nullptr ? *step : nextStep();
  if (listener_ != nullptr) listener_->frameStarting(taken);
  // The clock moves before the draw, so code that reads it during the frame sees this frame's
  // time.
  virtualClock_->advanceSeconds(static_cast<double>(taken.micros) / 1e6);
  director.drawFrame(taken.dt);
  if (listener_ != nullptr) listener_->frameEnded();
}

// One exact interval, or the real time since the previous frame when measuring.
FrameStep FrameLoop::nextStep() {
  if (!measuring_) {
    const double interval = frameInterval();
    // At an interval of 1/60 s the clock steps 16667 whole microseconds, while the director gets
    // the unrounded interval as a float.
    return {std::llround(interval * 1e6), static_cast<float>(interval)};
  }
  const auto now = std::chrono::steady_clock::now();
  // At least one microsecond, so a measured step is never zero.
  const auto micros = std::max<std::int64_t>(
      1, std::chrono::duration_cast<std::chrono::microseconds>(now - lastFrameAt_).count());
  lastFrameAt_ = now;
  return {micros, static_cast<float>(static_cast<double>(micros) / 1e6)};
}

// Waits for the next frame's turn on the real clock; an unpaced virtual clock never waits.
void FrameLoop::pace() {
  if (!paced_) return;
  const double interval = frameInterval();
  // Counts from the last due time, not from now, so small oversleeps don't add up over many
  // frames.
  nextFrameDue_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(interval));
  const auto now = std::chrono::steady_clock::now();
  // A frame that ran late starts the pace afresh instead of rushing to catch up.
  if (nextFrameDue_ < now) nextFrameDue_ = now;
  std::this_thread::sleep_until(nextFrameDue_);
}

}  // namespace host
