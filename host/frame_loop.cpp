#include "frame_loop.h"

#include <cmath>
#include <thread>

#include "eng/audio/audio_engine.h"
#include "eng/base/clock.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/scene/director.h"
#include "host_surface.h"
#include "screenshot.h"

namespace host {

FrameLoop::FrameLoop(HostSurface& surface, eng::VirtualClock* virtualClock)
    : surface_(surface),
      virtualClock_(virtualClock),
      nextFrameDue_(std::chrono::steady_clock::now()) {}

double FrameLoop::frameInterval() const {
  return eng::Director::getInstance().getAnimationInterval();
}

bool FrameLoop::runFrame() { return frame(nullptr); }

bool FrameLoop::runFrameAndCapture(const std::string& pngPath) { return frame(&pngPath); }

bool FrameLoop::runFor(std::int64_t millis) {
  const auto frames = static_cast<std::int64_t>(
      std::ceil(static_cast<double>(millis) / (frameInterval() * 1000.0)));
  for (std::int64_t i = 0; i < frames; ++i) {
    if (!runFrame()) return false;
  }
  return true;
}

void FrameLoop::passTime(std::int64_t millis) {
  if (virtualClock_ != nullptr) {
    virtualClock_->advanceMillis(millis);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
    nextFrameDue_ = std::chrono::steady_clock::now();
  }
}

bool FrameLoop::frame(const std::string* capturePath) {
  if (!open_) return false;
  open_ = surface_.pollEvents();
  if (!open_) return false;
  eng::Director& director = eng::Director::getInstance();
  const bool drawing = director.isAnimating();
  tickDirector();
  eng::AudioEngine::instance().update();
  bool saved = true;
  if (capturePath != nullptr) saved = saveScreenshot(surface_.getContext(), *capturePath);
  if (drawing) surface_.getContext().present();
  ++framesRun_;
  pace();
  return saved;
}

// The director's frame (update and drawing): one exact interval on the virtual clock, else the time
// measured.
void FrameLoop::tickDirector() {
  eng::Director& director = eng::Director::getInstance();
  if (virtualClock_ == nullptr) {
    director.mainLoop();
    return;
  }
  const double interval = frameInterval();
  virtualClock_->advanceSeconds(interval);
  director.drawFrame(static_cast<float>(interval));
}

// Waits for the next frame's turn on the real clock; the virtual clock never waits.
void FrameLoop::pace() {
  if (virtualClock_ != nullptr) return;
  const double interval = frameInterval();
  nextFrameDue_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(interval));
  const auto now = std::chrono::steady_clock::now();
  // A frame that ran late starts the pace afresh instead of rushing to catch up.
  if (nextFrameDue_ < now) nextFrameDue_ = now;
  std::this_thread::sleep_until(nextFrameDue_);
}

}  // namespace host
