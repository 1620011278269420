/*
 * Turns the text of a replay file into a Replay and turns headers and records back into that text.
 * The reader takes the lines in order, splits each into words, picks a read method by the first
 * word and appends what it yields to the replay; the first fault ends the reading and comes back
 * with its line number. Both directions share the word tables for touch phases and keys. The
 * reader also counts the frame lines, and checks the frame numbers on inputs and on the end line
 * against that count, so a writer has to pass the same running count to formatRecord and
 * formatEnd.
 */
#include "scripted/replay_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "main_scene_autoplay.h"
#include "number_text.h"

namespace host::replay {
namespace {

using TouchCode = eng::EventTouch::EventCode;

constexpr std::string_view kMagic = "tovira-replay";
constexpr std::int64_t kMaxFrameMicros = 3'600'000'000;  // an hour in one frame
constexpr std::int64_t kMaxPassMillis = 2'592'000'000;   // thirty days away
constexpr float kMaxDt = 3600.0f;

// Used in both directions, by nameOf for writing and codeOf for reading, so changing a word here
// makes files that hold the old one unreadable.
constexpr std::array<std::pair<TouchCode, std::string_view>, 4> kTouchCodes = {{
    {TouchCode::BEGAN, "began"},
    {TouchCode::MOVED, "moved"},
    {TouchCode::ENDED, "ended"},
    {TouchCode::CANCELLED, "cancelled"},
}};
constexpr std::array<std::pair<eng::KeyCode, std::string_view>, 2> kKeys = {{
    {eng::KeyCode::BACK, "back"},
    {eng::KeyCode::MENU, "menu"},
}};

// A code that is not in the table gets the first entry's word. A key therefore has to pass
// isReplayableKey before it is formatted, or it would be written as "back".
template <class Code, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Code, std::string_view>, N>& names, Code code) {
  for (const auto& [known, name] : names) {
    if (known == code) return name;
  }
  return names.front().second;
}

template <class Code, std::size_t N>
std::optional<Code> codeOf(const std::array<std::pair<Code, std::string_view>, N>& names,
                           std::string_view word) {
  for (const auto& [code, name] : names) {
    if (name == word) return code;
  }
  return std::nullopt;
}

// Without a precision, to_chars gives the shortest text that reads back as exactly the same float:
// 0.1f becomes "0.1", not a longer decimal. A float's shortest form fits well within 32
// characters, so the error code needs no test.
std::string floatText(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// The words of a line split at single spaces; from word `restFrom` on, the rest of the line
// is one word (free text).
std::vector<std::string_view> words(std::string_view line, std::size_t restFrom) {
  std::vector<std::string_view> result;
  while (!line.empty()) {
    // For `host 7 1 2 "a b"` with restFrom 5, four words are in the result when `"a b"` is left, 4
    // + 1 equals 5, and the rest is taken whole. A restFrom of 0 never matches, since the left
    // side is at least 1.
    const std::size_t space =
        result.size() + 1 == restFrom ? std::string_view::npos : line.find(' ');
    // Two spaces in a row give an empty word, which then upsets the word count or the number
    // check. The views point into the caller's text and must not outlive it.
    result.push_back(line.substr(0, space));
    line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
  }
  return result;
}

// Reads the lines of one file in order; every method returns false with `error` set on a fault.
class Reader {
 public:
  ParseResult read(std::string_view text) {
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
      const std::size_t end = text.find('\n', lineStart);
      // On a last line without a newline, end is npos and the length is far too large; substr cuts
      // it at the end of the text, so that line is still read whole.
      const std::string_view line = text.substr(lineStart, end - lineStart);
      lineStart = end == std::string_view::npos ? text.size() : end + 1;
      ++lineNumber_;
      if (!readLine(line)) return fault(error_);
    }
    // Empty text gets here too, as does a recording that stopped before its end line was written,
    // however good its other lines are.
    if (!ended_) return {std::nullopt, "the file is cut short: it has no end line"};
    // The replay is moved out, so a Reader serves one text only.
    return {std::move(replay_), {}};
  }

 private:
  [[nodiscard]] ParseResult fault(const std::string& what) const {
    return {std::nullopt, "line " + std::to_string(lineNumber_) + ": " + what};
  }

  // Returns false so that a check can end with `return fail(...)` or hang it behind a `||`.
  bool fail(std::string what) {
    error_ = std::move(what);
    return false;
  }

  bool readLine(std::string_view line) {
    // Tested before anything else, so even an empty line after the end line is a fault.
    if (ended_) return fail("text after the end line");
    if (lineNumber_ == 1) return readVersion(line);
    // Only the text of a host answer may contain spaces. It is the fifth word, after the kind, the
    // frame, the code and the type.
    const std::vector<std::string_view> w = words(line, line.starts_with("host ") ? 5 : 0);
    // Has to come before w.front(), which is undefined on an empty vector.
    if (w.empty()) return fail("an empty line");
    const std::string_view kind = w.front();
    if (lineNumber_ == 2) return kind == "seed" ? readSeed(w) : fail("expected the seed line");
    if (lineNumber_ == 3) return kind == "start" ? readStart(w) : fail("expected the start line");
    if (kind == "scene" || kind == "autoplay") return readHeaderOption(w);
    if (kind == "autoplay-offsets") return readAutoplayOffsets(w);
    // The header options return above this line and so leave the flag alone: they may follow one
    // another in any order, but not a record.
    seenRecord_ = true;
    if (kind == "frame") return readFrame(w);
    if (kind == "pass") return readPass(w);
    if (kind == "end") return readEnd(w);
    if (kind == "touch") return readTouches(w);
    if (kind == "key") return readKey(w);
    if (kind == "background" || kind == "foreground") return readLifecycle(w);
    if (kind == "host") return readHostAnswer(w);
    return fail("unknown record \"" + std::string(kind) + "\"");
  }

  // The version is settled before any other line is looked at, so a file of another version gets a
  // message of its own instead of a complaint about some record.
  bool readVersion(std::string_view line) {
    const std::vector<std::string_view> w = words(line, 0);
    if (w.size() != 2 || w[0] != kMagic) return fail("not a replay file");
    const auto version = parseNumber<int>(w[1]);
    if (!version || *version != kVersion) {
      return fail("version " + std::string(w[1]) + ", but this build plays version " +
                  std::to_string(kVersion));
    }
    return true;
  }

  // `expected` includes the kind word itself, which is why the message names one less. The read
  // methods call this before they index into w.
  bool count(const std::vector<std::string_view>& w, std::size_t expected) {
    return w.size() == expected || fail("\"" + std::string(w.front()) + "\" takes " +
                                        std::to_string(expected - 1) + " values");
  }

  template <class T>
  bool number(std::string_view word, T low, T high, T& out) {
    const auto value = parseNumber<T>(word);
    // Written as "not inside" rather than "outside", because a NaN fails both comparisons and is
    // refused this way. `out` keeps its old value on a fault.
    if (!value || !(*value >= low && *value <= high)) {
      return fail("\"" + std::string(word) + "\" is not a number in range");
    }
    out = *value;
    return true;
  }

  bool readSeed(const std::vector<std::string_view>& w) {
    return count(w, 2) && number<std::uint32_t>(w[1], 0, UINT32_MAX, replay_.header.seed);
  }

  bool readStart(const std::vector<std::string_view>& w) {
    // Stopping at half the int64 range leaves headroom for the milliseconds that the run adds to
    // its start.
    return count(w, 2) && number<std::int64_t>(w[1], 0, INT64_MAX / 2, replay_.header.startMillis);
  }

  // Both options hold one number of at least 1, so the word only decides which optional gets it. A
  // repeated option replaces the earlier value.
  bool readHeaderOption(const std::vector<std::string_view>& w) {
    if (seenRecord_) return fail("\"" + std::string(w[0]) + "\" after the first record");
    int value = 0;
    if (!count(w, 2) || !number<int>(w[1], 1, INT32_MAX, value)) return false;
    (w[0] == "scene" ? replay_.header.scene : replay_.header.autoplayFloors) = value;
    return true;
  }

  bool readAutoplayOffsets(const std::vector<std::string_view>& w) {
    if (seenRecord_) return fail("\"autoplay-offsets\" after the first record");
    if (w.size() < 2 || w.size() - 1 > kMaxAutoplayOffsets) {
      return fail("\"autoplay-offsets\" takes 1 to " + std::to_string(kMaxAutoplayOffsets) +
                  " values");
    }
    std::vector<float>& offsets = replay_.header.autoplayOffsets;
    // Sized first so that number() can write straight into the slots. Word 0 is the kind, hence i
    // - 1: "autoplay-offsets 5.5 12.5" has three words and fills slots 0 and 1.
    offsets.assign(w.size() - 1, 0.0f);
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (!number<float>(w[i], 0.0f, kMaxAutoplayOffset, offsets[i - 1])) return false;
    }
    return true;
  }

  // The frame number an input carries: the frames counted so far.
  bool inputFrame(std::string_view word) {
    std::int64_t frame = 0;
    if (!number<std::int64_t>(word, 0, INT64_MAX, frame)) return false;
    // After two frame lines an input has to say 2. A 1 or a 3 shows that frame lines were added,
    // lost or moved.
    return frame == frames_ || fail("an input of frame " + std::string(word) + " after " +
                                    std::to_string(frames_) + " frames");
  }

  bool readFrame(const std::vector<std::string_view>& w) {
    Frame frame;
    // A frame moves the clock by at least one microsecond, while its delta may be zero.
    if (!count(w, 3) || !number<std::int64_t>(w[1], 1, kMaxFrameMicros, frame.micros) ||
        !number<float>(w[2], 0.0f, kMaxDt, frame.dt)) {
      return false;
    }
    // Raised only for a valid frame, so the inputs that follow carry a number that includes it.
    ++frames_;
    replay_.records.emplace_back(frame);
    return true;
  }

  // A pass is not a frame and leaves the frame count as it was.
  bool readPass(const std::vector<std::string_view>& w) {
    Pass pass;
    if (!count(w, 2) || !number<std::int64_t>(w[1], 0, kMaxPassMillis, pass.millis)) return false;
    replay_.records.emplace_back(pass);
    return true;
  }

  bool readEnd(const std::vector<std::string_view>& w) {
    std::int64_t frames = 0;
    if (!count(w, 2) || !number<std::int64_t>(w[1], 0, INT64_MAX, frames)) return false;
    // Catches frame lines missing from the middle of the file, which the mere presence of an end
    // line would not show.
    if (frames != frames_) {
      return fail("the end line counts " + std::to_string(frames) + " frames, the file holds " +
                  std::to_string(frames_));
    }
    ended_ = true;
    return true;
  }

  bool readTouches(const std::vector<std::string_view>& w) {
    // Three words come first, then three for each touch: one touch makes 6 words, two make 9,
    // sixteen make 51. The test for fewer than 6 must stay in front, because w.size() - 3 is
    // unsigned and would wrap on a shorter line.
    if (w.size() < 6 || (w.size() - 3) % 3 != 0 || (w.size() - 3) / 3 > kMaxTouchesPerLine) {
      return fail("\"touch\" takes a frame, a phase and up to 16 touches of ID X Y");
    }
    if (!inputFrame(w[1])) return false;
    Touches touches;
    const auto code = codeOf(kTouchCodes, w[2]);
    if (!code) return fail("unknown touch phase \"" + std::string(w[2]) + "\"");
    touches.code = *code;
    for (std::size_t i = 3; i < w.size(); i += 3) {
      int id = 0;
      eng::Vec2 point;
      if (!number<int>(w[i], 0, INT32_MAX, id) || !number<float>(w[i + 1], -1e7f, 1e7f, point.x) ||
          !number<float>(w[i + 2], -1e7f, 1e7f, point.y)) {
        return false;
      }
      // The two lists grow together, so an id and its point share an index.
      touches.ids.push_back(id);
      touches.points.push_back(point);
    }
    replay_.records.emplace_back(std::move(touches));
    return true;
  }

  bool readKey(const std::vector<std::string_view>& w) {
    if (!count(w, 4) || !inputFrame(w[1])) return false;
    const auto code = codeOf(kKeys, w[2]);
    if (!code) return fail("unknown key \"" + std::string(w[2]) + "\"");
    // With other words refused here, the record can take anything but "down" as a release.
    if (w[3] != "down" && w[3] != "up") return fail(R"(a key goes "down" or "up")");
    replay_.records.emplace_back(Key{*code, w[3] == "down"});
    return true;
  }

  bool readLifecycle(const std::vector<std::string_view>& w) {
    if (!count(w, 2) || !inputFrame(w[1])) return false;
    replay_.records.emplace_back(LifecycleMove{w[0] == "background"});
    return true;
  }

  bool readHostAnswer(const std::vector<std::string_view>& w) {
    HostAnswer answer;
    if (!count(w, 5) || !inputFrame(w[1]) ||
        !number<int>(w[2], INT32_MIN, INT32_MAX, answer.code) ||
        !number<int>(w[3], INT32_MIN, INT32_MAX, answer.type)) {
      return false;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not a string
    // either, so the one test below covers both bad JSON and JSON of another type.
    const nlohmann::json text = nlohmann::json::parse(w[4], nullptr, false);
    if (!text.is_string()) return fail("the host answer's text is not a JSON string");
    answer.text = text.get<std::string>();
    replay_.records.emplace_back(std::move(answer));
    return true;
  }

  Replay replay_;
  std::string error_;
  // Raised before a line is read, so the first line is 1 in messages.
  int lineNumber_ = 0;
  std::int64_t frames_ = 0;
  bool seenRecord_ = false;
  bool ended_ = false;
};

// line("key", 7, "back down") gives "key 7 back down"; an empty rest leaves no trailing space.
std::string line(const std::string& kind, std::int64_t frame, const std::string& rest) {
  return kind + " " + std::to_string(frame) + (rest.empty() ? "" : " " + rest) + "\n";
}

// The visitor for Record, with one overload for each alternative; a new alternative does not
// compile until it has one here. `frame` goes only into the input lines, as frame and pass lines
// carry no number.
struct RecordFormatter {
  std::int64_t frame;

  std::string operator()(const Frame& record) const {
    return "frame " + std::to_string(record.micros) + " " + floatText(record.dt) + "\n";
  }
  std::string operator()(const Pass& record) const {
    return "pass " + std::to_string(record.millis) + "\n";
  }
  std::string operator()(const Touches& record) const {
    std::string rest(nameOf(kTouchCodes, record.code));
    // Stops at the shorter list, so an id without a point is dropped.
    for (std::size_t i = 0; i < record.ids.size() && i < record.points.size(); ++i) {
      rest += " " + std::to_string(record.ids[i]) + " " + floatText(record.points[i].x) + " " +
              floatText(record.points[i].y);
    }
    return line("touch", frame, rest);
  }
  std::string operator()(const Key& record) const {
    return line("key", frame,
                std::string(nameOf(kKeys, record.code)) + (record.pressed ? " down" : " up"));
  }
  std::string operator()(const LifecycleMove& record) const {
    return line(record.toBackground ? "background" : "foreground", frame, "");
  }
  // JSON escapes line breaks and quotes, which keeps the text on its one line. The replace handler
  // swaps invalid UTF-8 for the replacement character where dump would otherwise throw, so such
  // text comes back altered.
  std::string operator()(const HostAnswer& record) const {
    return line("host", frame,
                std::to_string(record.code) + " " + std::to_string(record.type) + " " +
                    nlohmann::json(record.text)
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
};

}  // namespace

ParseResult parse(std::string_view text) { return Reader().read(text); }

// The first three lines must keep this order, since the reader knows them by position.
std::string formatHeader(const Header& header) {
  std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  text += "seed " + std::to_string(header.seed) + "\n";
  text += "start " + std::to_string(header.startMillis) + "\n";
  if (header.scene) text += "scene " + std::to_string(*header.scene) + "\n";
  if (header.autoplayFloors) text += "autoplay " + std::to_string(*header.autoplayFloors) + "\n";
  // The word without values would be refused on reading, so an empty list gets no line.
  if (!header.autoplayOffsets.empty()) {
    text += "autoplay-offsets";
    for (const float offset : header.autoplayOffsets) text += " " + floatText(offset);
    text += "\n";
  }
  return text;
}

std::string formatRecord(const Record& record, std::int64_t frame) {
  return std::visit(RecordFormatter{frame}, record);
}

std::string formatEnd(std::int64_t frames) { return "end " + std::to_string(frames) + "\n"; }

// Has to name the same keys as kKeys.
bool isReplayableKey(eng::KeyCode code) {
  return code == eng::KeyCode::BACK || code == eng::KeyCode::MENU;
}

}  // namespace host::replay
