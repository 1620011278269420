#pragma once
// The replay file: everything that drives a run, one record a line, so that the run can be
// played again frame for frame. A small versioned text format:
//
//   tovira-replay 1
//   seed 1234                  the run's seed
//   start 1766650000000        the clock's reading when the run began (milliseconds)
//   scene 21                   optional: the first screen asked for
//   autoplay 30                optional: the game played itself up to this many floors
//   autoplay-offsets 5.5 12.5  optional: how far off the autoplay landed each run's first floors
//   touch F began|moved|ended|cancelled ID X Y [ID X Y ...]   design coordinates
//   key F back|menu down|up
//   background F / foreground F
//   host F CODE TYPE "TEXT"     a host answer, TEXT as a JSON string
//   pass MILLIS                time passed without frames (a stay in the background)
//   frame MICROS DT            one frame: the clock's step and the director's delta
//   end FRAMES                 the last line: how many frame lines came before it
//
// F on an input is the number of frame lines before it: the input arrived before that frame.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "eng/base/vec2.h"
#include "eng/event/event_keyboard.h"
#include "eng/event/event_touch.h"

namespace host::replay {

inline constexpr int kVersion = 1;
inline constexpr std::size_t kMaxTouchesPerLine = 16;

struct Header {
  std::uint32_t seed = 0;
  std::int64_t startMillis = 0;
  std::optional<int> scene;
  std::optional<int> autoplayFloors;
  std::vector<float> autoplayOffsets;
};

struct Frame {
  std::int64_t micros = 0;
  float dt = 0.0f;
};
struct Pass {
  std::int64_t millis = 0;
};
struct Touches {
  eng::EventTouch::EventCode code = eng::EventTouch::EventCode::BEGAN;
  std::vector<int> ids;
  std::vector<eng::Vec2> points;
};
struct Key {
  eng::KeyCode code = eng::KeyCode::BACK;
  bool pressed = true;
};
struct LifecycleMove {
  bool toBackground = true;
};
struct HostAnswer {
  int code = 0;
  int type = 0;
  std::string text;
};

using Record = std::variant<Frame, Pass, Touches, Key, LifecycleMove, HostAnswer>;

struct Replay {
  Header header;
  std::vector<Record> records;  // in the order they happened
};

// The replay, or the first fault as "line N: what is wrong".
struct ParseResult {
  std::optional<Replay> replay;
  std::string error;
};

[[nodiscard]] ParseResult parse(std::string_view text);

// The lines of a file, each ending in a newline; `frame` is the number of frames before it.
[[nodiscard]] std::string formatHeader(const Header& header);
[[nodiscard]] std::string formatRecord(const Record& record, std::int64_t frame);
[[nodiscard]] std::string formatEnd(std::int64_t frames);

// Whether the key is one a replay file can hold (the device's back and menu keys).
[[nodiscard]] bool isReplayableKey(eng::KeyCode code);

}  // namespace host::replay
