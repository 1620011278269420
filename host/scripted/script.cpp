/*
 * Turns script text into typed commands. parse cuts the text into lines and counts them, parseLine
 * looks the first word up in a table of readers, and the reader found takes its arguments from the
 * same Words cursor. A failure travels up as an empty optional with a message in error, and parse
 * puts the line number in front. The first error ends the parse, so a script is returned whole or
 * not at all.
 */
#include "scripted/script.h"

#include <functional>
#include <map>
#include <optional>

#include "number_text.h"

namespace host::script {
namespace {

// The words of a line after its command name; the tail keeps the raw rest for free text.
class Words {
 public:
  // Only a view is kept, so the text must outlive this object and the words taken from it.
  explicit Words(std::string_view rest) : rest_(rest) {}

  std::optional<std::string_view> next() {
    skipSpace();
    if (rest_.empty()) return std::nullopt;
    // When no space follows, end is npos and substr takes the whole rest.
    const std::size_t end = rest_.find_first_of(" \t");
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(word.size());
    return word;
  }
  // Everything left, without the leading and trailing space; the words are then used up.
  std::string_view tail() {
    skipSpace();
    const std::size_t last = rest_.find_last_not_of(" \t\r");
    const std::string_view text =
        last == std::string_view::npos ? std::string_view() : rest_.substr(0, last + 1);
    rest_ = {};
    return text;
  }
  [[nodiscard]] bool done() {
    skipSpace();
    return rest_.empty();
  }

 private:
  void skipSpace() {
    const std::size_t start = rest_.find_first_not_of(" \t\r");
    rest_.remove_prefix(start == std::string_view::npos ? rest_.size() : start);
  }
  std::string_view rest_;
};

// A command's reader: the command, or an error message in `error`.
using Reader = std::function<std::optional<Command>(Words& words, std::string& error)>;

// A missing word and one that parseNumber rejects give the same message; on success error is left
// untouched.
template <class T>
std::optional<T> number(Words& words, const char* what, std::string& error) {
  const auto word = words.next();
  const auto value = word ? parseNumber<T>(*word) : std::nullopt;
  if (!value) error = std::string("expected ") + what;
  return value;
}

std::optional<int> millis(Words& words, std::string& error) {
  auto value = number<int>(words, "a time in milliseconds", error);
  if (value && *value < 0) {
    error = "the time must not be negative";
    return std::nullopt;
  }
  return value;
}

std::optional<eng::Vec2> point(Words& words, std::string& error) {
  const auto x = number<float>(words, "X Y", error);
  if (!x) return std::nullopt;
  const auto y = number<float>(words, "X Y", error);
  if (!y) return std::nullopt;
  return eng::Vec2(*x, *y);
}

// T must be constructible from one point in braces, as Tap, Press and Move are.
template <class T>
Reader pointCommand() {
  return [](Words& words, std::string& error) -> std::optional<Command> {
    const auto p = point(words, error);
    if (!p) return std::nullopt;
    return T{*p};
  };
}

template <class T>
Reader millisCommand() {
  return [](Words& words, std::string& error) -> std::optional<Command> {
    const auto ms = millis(words, error);
    if (!ms) return std::nullopt;
    return T{*ms};
  };
}

// Takes the tail instead of one word, so a file name may contain spaces.
template <class T>
Reader pathCommand() {
  return [](Words& words, std::string& error) -> std::optional<Command> {
    const std::string_view path = words.tail();
    if (path.empty()) {
      error = "expected a file name";
      return std::nullopt;
    }
    return T{std::string(path)};
  };
}

// An empty optional equals neither string, so a missing key name ends in the same error as an
// unknown one.
std::optional<Command> readKey(Words& words, std::string& error) {
  const auto name = words.next();
  if (name == "back") return Key{eng::KeyCode::BACK};
  if (name == "menu") return Key{eng::KeyCode::MENU};
  error = "expected back or menu";
  return std::nullopt;
}

// "host 3 1 hello world" gives code 3, type 1 and the text "hello world". The text may be empty,
// and tail leaves nothing for the leftover check in parseLine.
std::optional<Command> readHostAnswer(Words& words, std::string& error) {
  const auto code = number<int>(words, "CODE TYPE TEXT", error);
  if (!code) return std::nullopt;
  const auto type = number<int>(words, "CODE TYPE TEXT", error);
  if (!type) return std::nullopt;
  return HostAnswer{*code, *type, std::string(words.tail())};
}

// Built on the first call. The keys are views of string literals, which last as long as the
// program.
const std::map<std::string_view, Reader>& readers() {
  static const std::map<std::string_view, Reader> table = {
      {"wait", millisCommand<Wait>()},
      {"tap", pointCommand<Tap>()},
      {"press", pointCommand<Press>()},
      {"move", pointCommand<Move>()},
      {"release", [](Words&, std::string&) -> std::optional<Command> { return Release{}; }},
      {"key", readKey},
      {"background", millisCommand<Background>()},
      {"host", readHostAnswer},
      {"screenshot", pathCommand<Screenshot>()},
      {"dump-tree", pathCommand<DumpTree>()},
  };
  return table;
}

// The command of one line (not blank, not a comment), or the error without the line number.
std::optional<Command> parseLine(std::string_view text, std::string& error) {
  Words words(text);
  const std::string_view name = words.next().value_or("");
  const auto reader = readers().find(name);
  if (reader == readers().end()) {
    error = "unknown command \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  auto command = reader->second(words, error);
  // Leftovers count only once the reader has succeeded: "tap 10 20 30" reads its point, then fails
  // on the 30.
  if (command && !words.done()) {
    error = "unexpected text after " + std::string(name);
    return std::nullopt;
  }
  // "tap 10" ends up as "tap: expected X Y".
  if (!command) error = std::string(name) + ": " + error;
  return command;
}

// A '#' may follow leading space, and a line holding just a carriage return counts as blank.
bool isSkipped(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

ParseResult parse(std::string_view text) {
  ParseResult result;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The extra 1 steps over the newline; a last line without one empties the text and so ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before the skip, so blank and comment lines keep the numbers in step with the file.
    ++number;
    if (isSkipped(line)) continue;
    std::string error;
    auto command = parseLine(line, error);
    if (!command) return {{}, "line " + std::to_string(number) + ": " + error};
    result.lines.push_back({number, std::move(*command)});
  }
  return result;
}

}  // namespace host::script
