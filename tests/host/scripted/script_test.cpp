/*
 * Checks the script parser with lines that must read as commands, lines that are skipped, and
 * lines that are refused. A parse that succeeds leaves the error empty; one that fails returns its
 * message and no lines at all, not even the good ones before the fault. Each line keeps its number
 * in the source text, which is what messages refer to.
 */
#include "scripted/script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::script::Command;
using host::script::parse;
namespace script = host::script;

// One line and the command it must read as.
struct GoodLine {
  const char* text;
  Command expected;
};

bool sameCommand(const Command& a, const Command& b) {
  // Must come first: std::get below throws when the two hold different commands.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        const T& right = std::get<T>(b);
        if constexpr (std::is_same_v<T, script::Wait> || std::is_same_v<T, script::Background>) {
          return left.millis == right.millis;
        } else if constexpr (std::is_same_v<T, script::Tap> || std::is_same_v<T, script::Press> ||
                             std::is_same_v<T, script::Move>) {
          // Exact float comparison works because the cases use values such as 600.5 that a float
          // holds without rounding.
          return left.point.x == right.point.x && left.point.y == right.point.y;
        } else if constexpr (std::is_same_v<T, script::Key>) {
          return left.code == right.code;
        } else if constexpr (std::is_same_v<T, script::HostAnswer>) {
          return left.code == right.code && left.type == right.type && left.text == right.text;
        } else if constexpr (std::is_same_v<T, script::Screenshot> ||
                             std::is_same_v<T, script::DumpTree>) {
          return left.path == right.path;
        } else {
          // Meant for commands without fields, such as Release. A new command that has fields
          // needs a branch above, or two of them would count as equal whatever they hold.
          return true;
        }
      },
      a);
}

TEST(Script, ReadsEveryCommand) {
  // Covers blanks before a command, a tab between numbers, and a carriage return at the end, which
  // must not become part of the file name. Host texts and file names keep their inner spaces, and
  // a host line may leave out its text.
  const GoodLine cases[] = {
      {"wait 250", script::Wait{250}},
      {"wait 0", script::Wait{0}},
      {"tap 384 600.5", script::Tap{{384.0f, 600.5f}}},
      {"  press -3 4", script::Press{{-3.0f, 4.0f}}},
      {"move 10\t20", script::Move{{10.0f, 20.0f}}},
      {"release", script::Release{}},
      {"key back", script::Key{eng::KeyCode::BACK}},
      {"key menu", script::Key{eng::KeyCode::MENU}},
      {"background 5000", script::Background{5000}},
      {"host 43 2 shared ok", script::HostAnswer{43, 2, "shared ok"}},
      {"host 7 0", script::HostAnswer{7, 0, ""}},
      {"screenshot out/first shot.png", script::Screenshot{"out/first shot.png"}},
      {"dump-tree tree.txt\r", script::DumpTree{"tree.txt"}},
  };
  for (const GoodLine& line : cases) {
    const auto result = parse(line.text);
    // Both checks stop the test, as lines[0] below needs an entry.
    ASSERT_EQ(result.error, "") << line.text;
    ASSERT_EQ(result.lines.size(), 1u) << line.text;
    EXPECT_TRUE(sameCommand(result.lines[0].command, line.expected)) << line.text;
  }
}

TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  const auto result = parse("# start\n\n   \nwait 10\n  # indented comment\ntap 1 2\n");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[0].number, 4);
  EXPECT_EQ(result.lines[1].number, 6);
}

TEST(Script, RejectsBadLinesNamingTheLine) {
  // Each bad line is placed on line 2, after a good one.
  const std::pair<const char*, const char*> cases[] = {
      {"jump 1 2", "unknown command \"jump\""},
      {"wait", "wait: expected a time"},
      {"wait soon", "wait: expected a time"},
      {"wait -5", "wait: the time must not be negative"},
      {"wait 10ms", "wait: expected a time"},
      {"tap 10", "tap: expected X Y"},
      {"tap x 10", "tap: expected X Y"},
      {"tap 1 2 3", "unexpected text after tap"},
      {"release now", "unexpected text after release"},
      {"key home", "key: expected back or menu"},
      {"key", "key: expected back or menu"},
      {"background", "background: expected a time"},
      {"host 43", "host: expected CODE TYPE TEXT"},
      {"host share 1 x", "host: expected CODE TYPE TEXT"},
      {"screenshot", "screenshot: expected a file name"},
      {"dump-tree   ", "dump-tree: expected a file name"},
  };
  for (const auto& [line, message] : cases) {
    const auto result = parse(std::string("wait 1\n") + line + "\nwait 2\n");
    EXPECT_TRUE(result.lines.empty()) << line;
    // Searching backwards from position 0 can only match at the start, so this tests how the
    // message begins.
    EXPECT_EQ(result.error.rfind("line 2: ", 0), 0u) << line << " -> " << result.error;
    EXPECT_NE(result.error.find(message), std::string::npos) << line << " -> " << result.error;
  }
}

}  // namespace
