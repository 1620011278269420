#pragma once
// HostOptions: what the command line of `tovira` asks for, and the parser that reads it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct HostOptions {
  bool headless = false;
  int width = 768;
  int height = 1363;
  bool sizeGiven = false;  // --size was on the command line (else a window fits the screen)
  std::optional<std::int64_t> frames;  // run until the window closes when unset
  std::optional<std::uint32_t> seed;
  bool virtualClock = false;
  std::string screenshotPath;  // written after the last frame
  std::string scriptPath;
  std::string recordPath;  // write a replay file of the run
  std::string replayPath;  // play a replay file instead of live input
  std::string dataDir;     // empty: the default data folder
  std::string assetsDir;   // empty: the engine's default resource root
  std::optional<int> autoplayFloors;
  // How far off the floor below the autoplay drops the first floors of each run.
  std::vector<float> autoplayOffsets;
  bool testScene = false;    // run the built-in test scene instead of the game
  bool uiDemo = false;       // show the touch UI demo instead of the game
  std::string layoutFile;    // show this UI-editor layout instead of the game
  std::optional<int> scene;  // start the game at this screen of the registry, not the splash
  bool help = false;
};

// The options, or why the command line is wrong (the message names the option).
struct OptionsResult {
  std::optional<HostOptions> options;
  std::string error;
};

// Reads the arguments after the program name.
[[nodiscard]] OptionsResult parseOptions(std::span<const std::string_view> args);

// The text --help prints.
[[nodiscard]] std::string usageText();

}  // namespace host
