#pragma once
// Script: the input commands of a scripted run, one a line, and the parser that reads them.
//
//   wait MS            let MS milliseconds of clock time pass, frame by frame
//   tap X Y            press and release at a point in design coordinates
//   press X Y / move X Y / release
//   key back|menu      the device's back (6) or menu (18) key
//   background MS      move to the background for MS milliseconds, then back
//   host CODE TYPE TEXT  a host answer to the game (TEXT is the rest of the line)
//   screenshot FILE / dump-tree FILE
// Blank lines and lines starting with '#' are skipped.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "eng/base/vec2.h"
#include "eng/event/event_keyboard.h"

namespace host::script {

struct Wait {
  int millis = 0;
};
struct Tap {
  eng::Vec2 point;
};
struct Press {
  eng::Vec2 point;
};
struct Move {
  eng::Vec2 point;
};
struct Release {};
struct Key {
  eng::KeyCode code = eng::KeyCode::NONE;
};
struct Background {
  int millis = 0;
};
struct HostAnswer {
  int code = 0;
  int type = 0;
  std::string text;
};
struct Screenshot {
  std::string path;
};
struct DumpTree {
  std::string path;
};

using Command = std::variant<Wait, Tap, Press, Move, Release, Key, Background, HostAnswer,
                             Screenshot, DumpTree>;

struct Line {
  int number = 0;  // 1-based line in the file
  Command command;
};

// The commands, or the first error as "line N: what is wrong" (then lines is empty).
struct ParseResult {
  std::vector<Line> lines;
  std::string error;
};

[[nodiscard]] ParseResult parse(std::string_view text);

}  // namespace host::script
