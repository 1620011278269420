#pragma once
// RunRecorder: writes the replay file of a run as it happens — the header first, then every
// input from outside the game with the frame it arrived in and every step of the clock, and
// the end line when the run is over. Touches and keys that arrive during a frame are the
// game's own doing (an autoplay's taps) and come again in the replay by themselves.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

#include "eng/base/connection.h"
#include "eng/base/vec2.h"
#include "eng/event/event_keyboard.h"
#include "eng/event/event_touch.h"
#include "frame_loop.h"
#include "scripted/replay_file.h"

namespace host {

class RunRecorder final : public FrameListener {
 public:
  // Opens the file and writes the header; isOpen() is false (logged) when it cannot.
  RunRecorder(const std::string& path, const replay::Header& header);
  // Writes the end line; the dispatcher's input is no longer recorded.
  ~RunRecorder() override;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  [[nodiscard]] bool isOpen() const { return file_.is_open() && file_.good(); }

  void onTouches(eng::EventTouch::EventCode code, std::span<const int> ids,
                 std::span<const eng::Vec2> designPoints);
  void onKey(eng::KeyCode code, bool pressed);
  void lifecycleMoved(bool toBackground);
  void hostAnswered(int code, int type, const std::string& text);

  void frameStarting(const FrameStep& step) override;
  void frameEnded() override;
  void timePassed(std::int64_t millis) override;

 private:
  void write(const replay::Record& record);

  std::string path_;
  std::ofstream file_;
  std::int64_t frames_ = 0;
  bool inFrame_ = false;
  // Last, so they end before the file closes.
  eng::Connection touchesSeen_;
  eng::Connection keysSeen_;
};

}  // namespace host
