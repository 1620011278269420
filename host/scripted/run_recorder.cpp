/*
 * Writes a run to its replay file record by record, giving the inputs the number of frames started
 * so far. frameStarting and frameEnded have to come in pairs, because touches and keys are dropped
 * between them.
 */
#include "scripted/run_recorder.h"

#include <algorithm>

#include "eng/base/log.h"
#include "eng/event/event_dispatcher.h"

namespace host {

RunRecorder::RunRecorder(const std::string& path, const replay::Header& header)
    : path_(path), file_(path, std::ios::binary | std::ios::trunc) {
  if (file_.is_open()) file_ << replay::formatHeader(header);
  if (!isOpen()) {
    eng::log("host", "%s: %s", ("record " + path).c_str(), "cannot be written");
    return;
  }
  // Connected only once the header is written, so no input can land above it.
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  touchesSeen_ = dispatcher.touchesHandedIn().connect(
      [this](eng::EventTouch::EventCode code, std::span<const int> ids,
             std::span<const eng::Vec2> designPoints) { onTouches(code, ids, designPoints); });
  keysSeen_ = dispatcher.keysHandedIn().connect(
      [this](eng::KeyCode code, bool pressed) { onKey(code, pressed); });
}

RunRecorder::~RunRecorder() {
  if (!file_.is_open()) return;
  file_ << replay::formatEnd(frames_);
  // Buffered output may fail only when flushed, so the state is tested after this.
  file_.flush();
  if (!file_.good()) eng::log("host", "%s: %s", ("record " + path_).c_str(), "was not written");
}

void RunRecorder::onTouches(eng::EventTouch::EventCode code, std::span<const int> ids,
                            std::span<const eng::Vec2> designPoints) {
  if (inFrame_) return;
  const std::size_t count = std::min({ids.size(), designPoints.size(), replay::kMaxTouchesPerLine});
  // The reader refuses a touch line without touches, and one with more than the limit applied
  // above.
  if (count == 0) return;
  write(replay::Touches{
      code,
      {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count)},
      {designPoints.begin(), designPoints.begin() + static_cast<std::ptrdiff_t>(count)}});
}

void RunRecorder::onKey(eng::KeyCode code, bool pressed) {
  // Other keys have no word in the format.
  if (!inFrame_ && replay::isReplayableKey(code)) write(replay::Key{code, pressed});
}

void RunRecorder::lifecycleMoved(bool toBackground) { write(replay::LifecycleMove{toBackground}); }

void RunRecorder::hostAnswered(int code, int type, const std::string& text) {
  write(replay::HostAnswer{code, type, text});
}

void RunRecorder::frameStarting(const FrameStep& step) {
  write(replay::Frame{step.micros, step.dt});
  // Inputs after the first frame thus carry 1, matching the reader's own count.
  ++frames_;
  inFrame_ = true;
}

void RunRecorder::frameEnded() {
  inFrame_ = false;
  // A run that dies still leaves its finished frames in the file, though parse refuses it without
  // an end line.
  file_.flush();
}

void RunRecorder::timePassed(std::int64_t millis) { write(replay::Pass{millis}); }

void RunRecorder::write(const replay::Record& record) {
  if (file_.is_open()) file_ << replay::formatRecord(record, frames_);
}

}  // namespace host
