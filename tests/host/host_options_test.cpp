/*
 * Checks the command-line parser by feeding it argument lists and inspecting the result, which
 * holds either filled options or an error text. The cases run from an empty list, which pins the
 * defaults, through one long line that sets many options at once, to a table of bad lines. Each
 * accepted line is tested through the optional before its fields are read, except for the
 * single-flag checks, which read the field directly.
 */
#include "host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

host::OptionsResult parseLine(std::vector<std::string_view> args) {
  return host::parseOptions(args);
}

TEST(HostOptions, DefaultsWithoutArguments) {
  const auto result = parseLine({});
  // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
  // when it is empty.
  ASSERT_TRUE(result.options.has_value());
  const host::HostOptions& o = *result.options;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.width, 768);
  EXPECT_EQ(o.height, 1363);
  EXPECT_FALSE(o.sizeGiven);
  EXPECT_FALSE(o.frames.has_value());
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.virtualClock);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_FALSE(o.testScene);
}

TEST(HostOptions, ReadsEveryOption) {
  const auto result = parseLine(
      {"--headless",      "--size",       "320x480",    "--frames", "600",     "--seed",     "42",
       "--virtual-clock", "--screenshot", "out.png",    "--script", "run.txt", "--data-dir", "data",
       "--assets",        "res",          "--autoplay", "30",       "--scene", "3"});
  ASSERT_TRUE(result.options.has_value()) << result.error;
  const host::HostOptions& o = *result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 480);
  EXPECT_TRUE(o.sizeGiven);
  // Comparing the optional itself with 600 also fails cleanly when the value is unset, since an
  // empty optional equals no number.
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.virtualClock);
  EXPECT_EQ(o.screenshotPath, "out.png");
  EXPECT_EQ(o.scriptPath, "run.txt");
  EXPECT_EQ(o.dataDir, "data");
  EXPECT_EQ(o.assetsDir, "res");
  EXPECT_EQ(o.autoplayFloors, 30);
  EXPECT_EQ(o.scene, 3);
  EXPECT_FALSE(o.help);
  EXPECT_TRUE(parseLine({"--help"}).options->help);
  EXPECT_TRUE(parseLine({"--test-scene"}).options->testScene);
  EXPECT_TRUE(parseLine({"--ui-demo"}).options->uiDemo);
  // The offsets are passed along with --autoplay because they are refused without it. 5.5, 0 and
  // 12.25 are exact in binary, so the float lists can be compared with ==.
  const auto steered = parseLine({"--autoplay", "3", "--autoplay-offsets", "5.5,0,12.25"});
  ASSERT_TRUE(steered.options.has_value()) << steered.error;
  EXPECT_EQ(steered.options->autoplayOffsets, (std::vector<float>{5.5f, 0.0f, 12.25f}));
}

TEST(HostOptions, RejectsBadOptionsNamingThem) {
  const std::pair<std::vector<std::string_view>, const char*> cases[] = {
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"headless"}, "unknown option headless"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "bad value for --frames"},
      {{"--frames", "ten"}, "bad value for --frames"},
      {{"--size", "768"}, "bad value for --size"},
      {{"--size", "0x100"}, "bad value for --size"},
      {{"--size", "768x-3"}, "bad value for --size"},
      {{"--seed", "-1"}, "bad value for --seed"},
      {{"--autoplay", "many"}, "bad value for --autoplay"},
      {{"--scene", "-2"}, "bad value for --scene"},
      {{"--autoplay", "3", "--autoplay-offsets", "5,,6"}, "bad value for --autoplay-offsets"},
      {{"--autoplay", "3", "--autoplay-offsets", "5,nan"}, "bad value for --autoplay-offsets"},
      {{"--autoplay", "3", "--autoplay-offsets", "-1"}, "bad value for --autoplay-offsets"},
      {{"--autoplay", "3", "--autoplay-offsets", "5,"}, "bad value for --autoplay-offsets"},
      {{"--autoplay-offsets", "5"}, "needs --autoplay"},
      {{"--replay", "r", "--autoplay-offsets", "5"}, "takes no --autoplay-offsets"},
      {{"--headless", "--screenshot"}, "--screenshot needs a value"},
  };
  // Each message is searched for as a substring, so the parser may add words around it, but the
  // option at fault has to be named. A valid option earlier in the line does not rescue a later
  // bad one, as --headless before a bare --screenshot shows.
  for (const auto& [args, message] : cases) {
    const auto result = parseLine(args);
    EXPECT_FALSE(result.options.has_value()) << message;
    EXPECT_NE(result.error.find(message), std::string::npos) << result.error;
  }
}

}  // namespace
