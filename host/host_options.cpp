/*
 * Turns the command line into a set of options or one error message. Two tables drive it: one maps
 * flags to the bool they set, the other maps options that take a value to a reader that checks and
 * stores it. The parser walks the arguments once, stops at the first bad one, and only then checks
 * options against each other, so their order on the command line doesn't matter there. Files and
 * folders are not opened or looked for here.
 */
#include "host_options.h"

#include <functional>
#include <map>
#include <utility>

#include "main_scene_autoplay.h"
#include "number_text.h"

namespace host {
namespace {

// Nothing ties this text to the two tables below: an option added to one of them needs its line
// here as well, and a changed default must be changed here too.
constexpr std::string_view kUsage =
    R"(usage: tovira [options]
  --headless          render offscreen (EGL surfaceless), no window
  --size WxH          framebuffer size in pixels (default 768x1363)
  --frames N          stop after N frames (default: run until the window closes)
  --seed S            seed the random number generator
  --virtual-clock     advance time exactly one frame interval per frame
  --screenshot FILE   save the last frame as a PNG
  --script FILE       play a script of input commands
  --record FILE       write a replay file of the run (its seed, time steps and input)
  --replay FILE       play a replay file frame for frame (its seed, screen and autoplay too)
  --data-dir DIR      where settings and logs are stored (default $XDG_DATA_HOME/tovira/)
  --assets DIR        the resource folder
  --autoplay FLOORS   let the game play itself: up to FLOORS floors, then a miss
  --autoplay-offsets LIST
                      with --autoplay: the first floors of each run land these many points
                      off the floor below, one a floor (e.g. 5.5,12.5)
  --test-scene        show the built-in test scene instead of the game
  --ui-demo           show the touch UI demo (toolbar, dragging, zoom, clipping, dialog)
  --layout FILE       show a UI-editor layout file, its animations looping
  --scene N           start at screen N of the registry (1 demos, 2 pets, 3 physics, 4-5 layouts,
                      21 main scene)
  --help              this text
)";

// Reads the value of an option into the options; false when the value is malformed.
using ValueReader = std::function<bool(std::string_view value, HostOptions& options)>;

// For "768x1363" the x is at index 3, so the parts are "768" and "1363". Both are checked before
// anything is stored, so a bad value leaves the size as it was.
bool readSize(std::string_view value, HostOptions& options) {
  const std::size_t x = value.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = parseNumber<int>(value.substr(0, x));
  const auto height = parseNumber<int>(value.substr(x + 1));
  if (!width || !height || *width <= 0 || *height <= 0) return false;
  options.width = *width;
  options.height = *height;
  // Marks the size as chosen by the user, which makes the desktop window take it exactly instead
  // of fitting it to the screen.
  options.sizeGiven = true;
  return true;
}

// Builds a reader for one optional member. Zero and negative numbers are refused, and an empty
// member goes on meaning that the option was not given.
template <class T>
ValueReader positiveNumberInto(std::optional<T> HostOptions::*member) {
  return [member](std::string_view value, HostOptions& options) {
    const auto number = parseNumber<T>(value);
    if (!number || *number <= 0) return false;
    options.*member = *number;
    return true;
  };
}

ValueReader textInto(std::string HostOptions::*member) {
  return [member](std::string_view value, HostOptions& options) {
    // An empty path is refused because the rest of the code reads an empty string as "not given",
    // as the replay check does.
    if (value.empty()) return false;
    options.*member = std::string(value);
    return true;
  };
}

bool readAutoplayOffsets(std::string_view value, HostOptions& options) {
  // A repeated option replaces the earlier list instead of adding to it.
  options.autoplayOffsets.clear();
  // For "5.5,12.5" the first round finds the comma at 3, stores 5.5 and cuts four characters; the
  // second finds no comma, stores 12.5 and returns true. A list that is full while a comma still
  // follows leaves the loop and is refused.
  while (options.autoplayOffsets.size() < kMaxAutoplayOffsets) {
    const std::size_t comma = value.find(',');
    const auto offset = parseNumber<float>(value.substr(0, comma));
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!offset || !(*offset >= 0.0f && *offset <= kMaxAutoplayOffset)) return false;
    options.autoplayOffsets.push_back(*offset);
    if (comma == std::string_view::npos) return true;
    value.remove_prefix(comma + 1);
  }
  return false;
}

// Has its own reader because 0 is a valid seed, which positiveNumberInto would refuse.
bool readSeed(std::string_view value, HostOptions& options) {
  const auto seed = parseNumber<std::uint32_t>(value);
  if (!seed) return false;
  options.seed = *seed;
  return true;
}

// Built on the first call and kept for the whole run. The keys view string literals, so they never
// dangle.
const std::map<std::string_view, ValueReader>& valueOptions() {
  static const std::map<std::string_view, ValueReader> readers = {
      {"--size", readSize},
      {"--frames", positiveNumberInto(&HostOptions::frames)},
      {"--seed", readSeed},
      {"--screenshot", textInto(&HostOptions::screenshotPath)},
      {"--script", textInto(&HostOptions::scriptPath)},
      {"--record", textInto(&HostOptions::recordPath)},
      {"--replay", textInto(&HostOptions::replayPath)},
      {"--data-dir", textInto(&HostOptions::dataDir)},
      {"--assets", textInto(&HostOptions::assetsDir)},
      {"--autoplay", positiveNumberInto(&HostOptions::autoplayFloors)},
      {"--autoplay-offsets", readAutoplayOffsets},
      {"--layout", textInto(&HostOptions::layoutFile)},
      {"--scene", positiveNumberInto(&HostOptions::scene)},
  };
  return readers;
}

const std::map<std::string_view, bool HostOptions::*>& flagOptions() {
  static const std::map<std::string_view, bool HostOptions::*> flags = {
      {"--headless", &HostOptions::headless},
      {"--virtual-clock", &HostOptions::virtualClock},
      {"--test-scene", &HostOptions::testScene},
      {"--ui-demo", &HostOptions::uiDemo},
      {"--help", &HostOptions::help},
  };
  return flags;
}

OptionsResult failure(std::string message) { return {std::nullopt, std::move(message)}; }

// A replay brings its own input, seed, time and screen; the first option that would fight it.
std::optional<std::string_view> clashWithReplay(const HostOptions& options) {
  if (options.replayPath.empty()) return std::nullopt;
  const std::pair<bool, std::string_view> clashes[] = {
      {!options.scriptPath.empty(), "--script"},
      {!options.recordPath.empty(), "--record"},
      {options.seed.has_value(), "--seed"},
      {options.scene.has_value(), "--scene"},
      {options.autoplayFloors.has_value(), "--autoplay"},
      {!options.autoplayOffsets.empty(), "--autoplay-offsets"},
      {options.frames.has_value(), "--frames"},
      {options.virtualClock, "--virtual-clock"},
  };
  // The first clash in table order is named, whatever the order on the command line, and the rest
  // go unmentioned.
  for (const auto& [given, name] : clashes) {
    if (given) return name;
  }
  return std::nullopt;
}

}  // namespace

OptionsResult parseOptions(std::span<const std::string_view> args) {
  HostOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    // Flags are looked up first and take no value. --help only sets its flag, so a later bad
    // argument still makes the parse fail.
    if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
      options.*(flag->second) = true;
      continue;
    }
    const auto reader = valueOptions().find(name);
    if (reader == valueOptions().end()) {
      return failure("unknown option " + std::string(name));
    }
    if (i + 1 == args.size()) return failure(std::string(name) + " needs a value");
    // The next argument is the value whatever it looks like: "--record --headless" records to a
    // file named --headless. The increment also keeps the loop from reading it as an option. When
    // an option with a value is repeated, the last one wins.
    const std::string_view value = args[++i];
    if (!reader->second(value, options)) {
      return failure("bad value for " + std::string(name) + ": \"" + std::string(value) + "\"");
    }
  }
  if (const auto clash = clashWithReplay(options)) {
    return failure("--replay plays the file's own run and takes no " + std::string(*clash));
  }
  // Offsets alone would have no effect on the run, so they are refused rather than silently
  // dropped.
  if (!options.autoplayOffsets.empty() && !options.autoplayFloors) {
    return failure("--autoplay-offsets steers the autoplay and needs --autoplay");
  }
  // Success carries the options and an empty message; failure carries no options, so callers can
  // test for those.
  return {options, {}};
}

std::string usageText() { return std::string(kUsage); }

}  // namespace host
