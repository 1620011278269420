// End-to-end runs of the tovira executable: headless with the virtual clock, scripted, and
// in a window under a virtual X server.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/render/image.h"
#include "engine/render/render_test_support.h"
#include "scenes/test_scene.h"
#include "support/test_output.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string errors;  // what the run wrote to stderr
};

std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class ToviraRun : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::outputFolder(); }
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  // Runs `prefix tovira --data-dir <folder>/data args` with stderr captured in `errorsName`
  // (runs at the same time each need their own).
  RunResult run(const std::string& args, const std::string& prefix = "",
                const std::string& errorsName = "stderr.txt") {
    const fs::path errors = folder_ / errorsName;
    const std::string command = prefix + " '" TOVIRA_EXECUTABLE "' --data-dir '" +
                                (folder_ / "data").string() + "' " + args + " 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = readText(errors);
    return result;
  }

  fs::path file(const std::string& name) const { return folder_ / name; }

  std::string writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name).string();
  }

  fs::path writeScript(const std::string& text) const {
    const fs::path path = file("script.txt");
    std::ofstream(path) << text;
    return path;
  }

  fs::path folder_;
};

// The picture of the test scene: its size, the background where nothing else is, and
// more than the background (tiles and cloud drawn).
void expectTestScene(const fs::path& png, int width, int height) {
  const eng::Image* image = eng::Image::createWithImageFile(png.string());
  ASSERT_NE(image, nullptr) << png;
  EXPECT_EQ(image->getWidth(), width);
  EXPECT_EQ(image->getHeight(), height);
  const eng::Color3B bg = host::kTestBackground;
  EXPECT_TRUE(test::colorNear(image->getPixel(8, 8), {bg.r, bg.g, bg.b, 255}));
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image->getHeight(); y += 7) {
    for (int x = 0; x < image->getWidth(); x += 7) {
      const eng::Color4B c = image->getPixel(x, y);
      colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) blank";
}

TEST_F(ToviraRun, HeadlessRunWritesThePictureOfTheTestScene) {
  const RunResult result =
      run("--test-scene --headless --virtual-clock --frames 120 --screenshot '" +
          file("out.png").string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  expectTestScene(file("out.png"), 768, 1363);
  EXPECT_TRUE(fs::exists(file("data")));
}

TEST_F(ToviraRun, VirtualClockRunsRepeatAndTimeMovesTheScene) {
  const std::string script = "wait 500\nscreenshot " + file("early.png").string() +
                             "\nbackground 3000\nwait 1000\nscreenshot " +
                             file("late.png").string() + "\n";
  const std::string args =
      "--test-scene --headless --virtual-clock --size 192x340 --frames 150 --script '" +
      writeScript(script).string() + "' --screenshot ";
  ASSERT_EQ(run(args + "'" + file("a.png").string() + "'").exitCode, 0);
  ASSERT_EQ(run(args + "'" + file("b.png").string() + "'").exitCode, 0);
  expectTestScene(file("a.png"), 192, 340);
  EXPECT_EQ(readText(file("a.png")), readText(file("b.png"))) << "same script, other picture";
  EXPECT_NE(readText(file("early.png")), readText(file("late.png"))) << "the cloud did not move";
}

TEST_F(ToviraRun, DumpTreeListsEveryNodeIndentedByDepth) {
  const RunResult result =
      run("--test-scene --headless --virtual-clock --frames 2 --script '" +
          writeScript("wait 20\ndump-tree " + file("tree.txt").string()).string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string tree = readText(file("tree.txt"));
  EXPECT_EQ(
      tree.rfind("eng::Scene name=\"TestScene\" tag=-1 visible=1 rect=(0, 0, 768, 1363)\n", 0), 0u)
      << tree;
  EXPECT_NE(tree.find("\n  eng::LayerColor name=\"background\" tag=-1 visible=1 "
                      "rect=(0, 0, 768, 1363)\n"),
            std::string::npos)
      << tree;
  EXPECT_NE(tree.find("\n  eng::Sprite name=\"\" tag=-1 visible=1 rect=(0, 0, 768, "),
            std::string::npos)
      << "the city at the bottom: " << tree;
  EXPECT_NE(tree.find("\n  eng::Label name=\"title\" tag=-1 visible=1"), std::string::npos) << tree;
}

TEST_F(ToviraRun, TheGameIsPlayedByTapsAndRepeatsExactly) {
  std::string taps;
  for (int i = 0; i < 6; ++i) taps += "wait 700\ntap 384 700\n";
  const std::string wait = "wait 4200\n";
  const auto play = [&](const std::string& script, const std::string& png) {
    return run("--scene 21 --headless --virtual-clock --seed 5 --size 192x340 --data-dir '" +
               file(png + ".data").string() + "' --script '" +
               writeScript(script + "wait 1000\n").string() + "' --screenshot '" +
               file(png).string() + "'");
  };
  ASSERT_EQ(play(taps, "a.png").exitCode, 0);
  ASSERT_EQ(play(taps, "b.png").exitCode, 0);
  ASSERT_EQ(play(wait, "idle.png").exitCode, 0);
  EXPECT_EQ(readText(file("a.png")), readText(file("b.png"))) << "same taps, other game";
  EXPECT_NE(readText(file("a.png")), readText(file("idle.png"))) << "the taps changed nothing";
}

TEST_F(ToviraRun, AutoplayStacksPerfectFloorsThenEndsTheRunWithTheGameOverPanel) {
  ASSERT_EQ(run("--scene 21 --headless --virtual-clock --size 192x340 --autoplay 6 --script '" +
                writeScript("wait 20000\ndump-tree " + file("tree.txt").string()).string() + "'")
                .exitCode,
            0);
  const std::string tree = readText(file("tree.txt"));
  EXPECT_NE(tree.find("DieLayer name=\"dieLayer\""), std::string::npos) << tree;
  EXPECT_NE(tree.find("enabled=1"), std::string::npos) << "its buttons take clicks: " << tree;
  // Six perfect floors, then cut ones until a miss.
  const std::string counter = "name=\"floorLabel\"";
  const std::size_t at = tree.find(counter);
  ASSERT_NE(at, std::string::npos) << tree;
  const std::size_t text = tree.find("text=\"", at) + 6;
  EXPECT_GE(std::stoi(tree.substr(text)), 6) << tree.substr(at, 120);
}

// A run on the real clock, recorded and replayed twice: the host's logs, the settings store
// and the last frame come out byte for byte the same.
TEST_F(ToviraRun, ARecordedRealClockRunReplaysByteForByte) {
  std::string script = "wait 5000\n";
  for (int i = 0; i < 4; ++i) script += "tap 384 700\nwait 650\n";
  script += "key back\nwait 300\nkey back\nbackground 400\nhost 9 0 shared\nwait 2500\n";
  const std::string size = " --headless --size 192x340 --screenshot ";
  const auto dataOf = [this](const std::string& name) { return file(name + ".data"); };
  const auto runIn = [&](const std::string& name, const std::string& args) {
    return run(args + size + "'" + file(name + ".png").string() + "' --data-dir '" +
               dataOf(name).string() + "'");
  };
  const std::string replay = file("run.replay").string();
  const RunResult recorded =
      runIn("recorded",
            "--seed 11 --script '" + writeScript(script).string() + "' --record '" + replay + "'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
  EXPECT_NE(readText(replay).find("\ntouch "), std::string::npos) << readText(replay);
  // On a busy machine the real clock may let the taps miss the run; the log and the store
  // are written whatever happens.
  EXPECT_NE(readText(dataOf("recorded") / "host-requests.jsonl").find("\"code\":14"),
            std::string::npos);
  EXPECT_FALSE(readText(dataOf("recorded") / "UserDefault.sqlite").empty());
  for (const std::string name : {"replayed", "again"}) {
    const RunResult replayed = runIn(name, "--replay '" + replay + "'");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    for (const char* output : {"host-requests.jsonl", "analytics.jsonl", "UserDefault.sqlite"}) {
      const std::string original = readText(dataOf("recorded") / output);
      EXPECT_EQ(readText(dataOf(name) / output), original) << name << ": " << output;
    }
    EXPECT_EQ(readText(file(name + ".png")), readText(file("recorded.png"))) << name;
  }
}

// The splash draws nothing; the host's picture (the icon on the sky) covers it from the first
// frame to the hand-over, and the game's own picture follows.
TEST_F(ToviraRun, TheLaunchPictureShowsFromTheFirstFrameUntilTheSplashHandsOver) {
  const auto frameAt = [this](int frames) {
    const std::string png = file("frame" + std::to_string(frames) + ".png").string();
    EXPECT_EQ(run("--headless --virtual-clock --size 192x340 --frames " + std::to_string(frames) +
                  " --screenshot '" + png + "'")
                  .exitCode,
              0);
    return eng::RefPtr<eng::Image>(eng::Image::createWithImageFile(png));
  };
  const eng::Color4B sky{250, 194, 171, 255};
  for (const int frames : {1, 230}) {
    const eng::RefPtr<eng::Image> picture = frameAt(frames);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(test::colorNear(picture->getPixel(96, 1), sky, 4)) << frames;
    EXPECT_FALSE(test::colorNear(picture->getPixel(76, 170), picture->getPixel(96, 1), 40))
        << "the icon in the middle, frame " << frames;
  }
  const eng::RefPtr<eng::Image> game = frameAt(300);
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(test::colorNear(game->getPixel(76, 170), frameAt(230)->getPixel(76, 170), 40))
      << "the main scene took over";
}

// Installed to a prefix of its own, the executable finds its resources without options, and
// the desktop entry names it and an icon that is there.
TEST_F(ToviraRun, AnInstallToAnyPrefixRunsWithItsResourcesAndHasADesktopEntry) {
  const fs::path prefix = file("prefix");
  const std::string install = "cmake --install '" TOVIRA_BUILD_DIR "' --prefix '" +
                              prefix.string() + "' >'" + file("install.txt").string() + "'";
  ASSERT_EQ(std::system(install.c_str()), 0) << readText(file("install.txt"));
  const std::string entry = readText(prefix / "share/applications/tovira.desktop");
  EXPECT_NE(entry.find("\nExec=" + (prefix / "bin/tovira").string() + "\n"), std::string::npos)
      << entry;
  const std::string iconKey = "\nIcon=";
  const std::size_t icon = entry.find(iconKey);
  ASSERT_NE(icon, std::string::npos) << entry;
  const std::size_t iconEnd = entry.find('\n', icon + 1);
  EXPECT_TRUE(
      fs::is_regular_file(entry.substr(icon + iconKey.size(), iconEnd - icon - iconKey.size())))
      << entry;

  const std::string png = file("installed.png").string();
  const std::string command = "cd / && env -u TOVIRA_ASSETS '" + (prefix / "bin/tovira").string() +
                              "' --headless --size 192x340 --frames 2 --data-dir '" +
                              file("data").string() + "' --screenshot '" + png + "' 2>'" +
                              file("errors.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << readText(file("errors.txt"));
  const eng::RefPtr<eng::Image> picture(eng::Image::createWithImageFile(png));
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(test::colorNear(picture->getPixel(76, 170), picture->getPixel(96, 1), 40))
      << "the launch picture's icon, read from the installed resources";
  if (!HasFailure()) fs::remove_all(prefix);  // a copy of every resource
}

// --- the golden run -------------------------------------------------------------------------

constexpr const char* kGoldenFile = TOVIRA_HOST_TEST_DIR "/golden_run.expected";
constexpr const char* kGoldenHeader =
    "# The state after the golden run: its hash, then what it hashes (the scene's node tree with\n"
    "# the floors, their positions, widths and labels, the settings store, the last frame).\n";

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ULL) {
  for (const char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
  }
  return hash;
}

std::string hexText(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::setw(16) << std::setfill('0') << value;
  return text.str();
}

// Every row of the settings store, ordered by key.
std::string storeRows(const fs::path& store) {
  sqlite3* db = nullptr;
  std::string rows;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM settings ORDER BY 1", -1, &query, nullptr);
    while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
      rows += "store";
      for (int column = 0; column < sqlite3_column_count(query); ++column) {
        const unsigned char* value = sqlite3_column_text(query, column);
        rows += std::string(" ") + (value != nullptr ? reinterpret_cast<const char*>(value) : "-");
      }
      rows += "\n";
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return rows;
}

std::set<std::string> linesOf(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

// A fixed seed and the virtual clock; the game plays itself to 30 floors and misses, the
// script takes the continue, lets the run end again, starts a new run and lets it play on.
// Each run's floors 1 to 4 land between the whole points around the perfect (6) and good (12)
// landing bounds, so moving either bound by one point changes how one of them lands; the
// order of the offsets is one this seed reaches soon.
TEST_F(ToviraRun, TheGoldenRunEndsInTheStateCheckedInBesideTheTest) {
  const std::string script = "wait 50000\ntap 693 320\nwait 17500\ntap 693 175\nwait 14000\n" +
                             ("dump-tree " + file("tree.txt").string() + "\n");
  const RunResult result =
      run("--headless --virtual-clock --seed 1 --autoplay 30 --autoplay-offsets "
          "0,11.5,12.5,5.5,6.5 --size 192x340 --script '" +
          writeScript(script).string() + "' --screenshot '" + file("final.png").string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const eng::RefPtr<eng::Image> picture(eng::Image::createWithImageFile(file("final.png")));
  ASSERT_NE(picture, nullptr);
  std::string summary;
  std::istringstream tree(readText(file("tree.txt")));
  for (std::string line; std::getline(tree, line);) summary += "tree " + line + "\n";
  summary += storeRows(file("data") / "UserDefault.sqlite");
  const std::string_view pixels(reinterpret_cast<const char*>(picture->getData()),
                                picture->getDataSize());
  summary += "pixels " + std::to_string(picture->getWidth()) + "x" +
             std::to_string(picture->getHeight()) + " " + hexText(fnv1a(pixels)) + "\n";
  const std::string hash = "hash " + hexText(fnv1a(summary)) + "\n";

  if (std::getenv("TOVIRA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(kGoldenFile, std::ios::binary) << kGoldenHeader << hash << summary;
    std::printf("golden run: wrote %s\n", kGoldenFile);
    return;
  }
  const std::string expected = readText(kGoldenFile);
  if (expected.find("\n" + hash) != std::string::npos) return;
  std::string differences;
  const std::set<std::string> before = linesOf(expected);
  const std::set<std::string> now = linesOf(summary);
  for (const std::string& line : before) {
    if (!now.contains(line) && !line.starts_with("#") && !line.starts_with("hash")) {
      differences += "- " + line + "\n";
    }
  }
  for (const std::string& line : now) {
    if (!before.contains(line)) differences += "+ " + line + "\n";
  }
  ADD_FAILURE() << "the golden run ended in another state (" << hash.substr(0, hash.size() - 1)
                << "). If the game changed on purpose, run\n  TOVIRA_UPDATE_GOLDEN=1 "
                   "build/tests/host/tovira_run_test --gtest_filter='*Golden*'\nand commit "
                   "tests/host/golden_run.expected. What differs (- checked in, + now):\n"
                << differences;
}

// --- what the seed decides -------------------------------------------------------------------

// One line of a tree dump: the class, name and text of a node at its depth, and its rectangle.
struct DumpedNode {
  std::size_t depth = 0;
  std::string kind;
  std::string name;
  std::string text;
  eng::Rect rect;
};

std::string quotedField(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=\"");
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size() + 3;
  return line.substr(from, line.find('"', from) - from);
}

std::optional<DumpedNode> parseDumpLine(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  const std::size_t rect = line.find(" rect=(");
  DumpedNode node;
  if (start == std::string::npos || rect == std::string::npos ||
      std::sscanf(line.c_str() + rect, " rect=(%f, %f, %f, %f)", &node.rect.origin.x,
                  &node.rect.origin.y, &node.rect.size.width, &node.rect.size.height) != 4) {
    return std::nullopt;
  }
  node.depth = start / 2;
  node.kind = line.substr(start, line.find(' ', start) - start);
  node.name = quotedField(line, "name");
  node.text = quotedField(line, "text");
  return node;
}

// Equal up to the rounding of the dump, as the layers' moves sum up frame steps of the
// lengths the clock gave.
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// A landed floor's tile: one unit wide, one floor high, in a floor's block.
bool isTile(const DumpedNode& node, const DumpedNode& parent) {
  return node.kind == "ZoSprite" && near(node.rect.size.width, 32.0f) &&
         near(node.rect.size.height, 64.0f) && parent.kind == "eng::Node" &&
         near(parent.rect.size.height, 64.0f);
}

// One random choice seen in a dump: what it is and the numbers it set.
struct Choice {
  std::string what;
  std::vector<float> numbers;
};

// What the seed chose in a tree dump, and not what the clock did (how far a cloud drifted,
// where a floor stopped): each cloud's size and height in the sky, whether each landed tile
// carries a decoration and which one (its size), and the tip shown.
std::vector<Choice> seededChoices(const std::string& tree) {
  std::vector<DumpedNode> path;  // the node's ancestors, the root first
  std::vector<Choice> choices;
  std::istringstream lines(tree);
  for (std::string line; std::getline(lines, line);) {
    std::optional<DumpedNode> node = parseDumpLine(line);
    if (!node) continue;
    path.resize(std::min(path.size(), node->depth));
    const std::size_t ancestors = path.size();
    const eng::Rect& rect = node->rect;
    if (node->name.starts_with("tips")) choices.push_back({node->name + " " + node->text, {}});
    if (ancestors >= 2 && node->kind == "ZoSprite") {
      const DumpedNode& parent = path[ancestors - 1];
      const DumpedNode& grandparent = path[ancestors - 2];
      if (isTile(*node, parent)) {
        choices.push_back({"tile", {}});
      } else if (ancestors >= 3 && isTile(parent, grandparent)) {
        choices.push_back({"  decoration", {rect.size.width, rect.size.height}});
      } else if (parent.kind == "eng::Node" && grandparent.kind == "eng::Node" &&
                 near(parent.rect.size.height * 2.0f, grandparent.rect.size.height)) {
        // The sky's two bands of drifting clouds, each half the background.
        choices.push_back({"cloud", {rect.size.width, rect.size.height, rect.origin.y}});
      }
    }
    path.push_back(std::move(*node));
  }
  return choices;
}

std::size_t countOf(const std::vector<Choice>& choices, std::string_view prefix) {
  return static_cast<std::size_t>(
      std::count_if(choices.begin(), choices.end(),
                    [prefix](const Choice& c) { return c.what.starts_with(prefix); }));
}

std::string describe(const std::vector<Choice>& choices) {
  std::string text;
  for (const Choice& choice : choices) {
    text += choice.what;
    for (const float number : choice.numbers) text += " " + std::to_string(number);
    text += "\n";
  }
  return text;
}

bool sameChoices(const std::vector<Choice>& a, const std::vector<Choice>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Choice& x, const Choice& y) {
    return x.what == y.what &&
           std::equal(x.numbers.begin(), x.numbers.end(), y.numbers.begin(), y.numbers.end(), near);
  });
}

// Two runs on the real clock with one seed: the game plays itself one perfect floor up and
// misses (the autoplay's landings do not depend on frame timing), the script shares the result
// from the game-over panel and starts a second run, which ends the same way. Whatever time
// decides differs between them; what the seed decides must not.
TEST_F(ToviraRun, TwoRealClockRunsWithOneSeedChooseTheSameFloorsTipsAndSharePicture) {
  const auto play = [this](const std::string& name) {
    const fs::path home = file(name);
    fs::create_directories(home);
    const std::string script = "wait 6000\ndump-tree " + (home / "first.txt").string() +
                               "\ntap 75 176\nwait 3000\ntap 693 176\nwait 6000\n"
                               "dump-tree " +
                               (home / "second.txt").string() + "\n";
    std::ofstream(home / "script.txt") << script;
    // A pictures folder and a temporary folder of its own for the shared picture.
    fs::create_directories(home / "config");
    std::ofstream(home / "config" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (home / "Pictures").string() << "\"\n";
    const std::string environment =
        "env XDG_CONFIG_HOME='" + (home / "config").string() + "' TMPDIR='" + home.string() + "'";
    return run("--scene 21 --headless --seed 7 --autoplay 1 --size 192x340 --data-dir '" +
                   (home / "data").string() + "' --script '" + (home / "script.txt").string() + "'",
               environment, name + ".stderr.txt");
  };
  std::future<RunResult> other = std::async(std::launch::async, play, "b");
  const RunResult first = play("a");
  const RunResult second = other.get();
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.errors;

  for (const char* dump : {"first.txt", "second.txt"}) {
    const std::vector<Choice> a = seededChoices(readText(file("a") / dump));
    const std::vector<Choice> b = seededChoices(readText(file("b") / dump));
    EXPECT_TRUE(sameChoices(a, b)) << dump << ":\n" << describe(a) << "\nand\n" << describe(b);
    // The run got as far as asked: the sky, a floor of 10 tiles and one of 3, the tip.
    EXPECT_EQ(countOf(a, "cloud"), 20u) << dump << ":\n" << describe(a);
    EXPECT_EQ(countOf(a, "tile"), 13u) << dump << ":\n" << describe(a);
    EXPECT_EQ(countOf(a, "tips"), 1u) << dump << ":\n" << describe(a);
  }
  const auto sharedPicture = [this](const std::string& name) {
    const eng::RefPtr<eng::Image> picture(
        eng::Image::createWithImageFile(file(name) / "Pictures" / "screenshot.jpg"));
    return picture
               ? std::to_string(picture->getWidth()) + "x" + std::to_string(picture->getHeight())
               : std::string("none");
  };
  EXPECT_NE(sharedPicture("a"), "none");
  EXPECT_EQ(sharedPicture("a"), sharedPicture("b")) << "the card or the screenshot";
}

TEST_F(ToviraRun, UiDemoDragsOpensItsDialogBlocksTouchesAndClosesOnTheBackKey) {
  const std::string dragSprite = "press 200 900\nmove 260 950\nmove 300 1000\nrelease\n";
  const std::string openDialog = "tap 678 1270\nwait 600\n";
  const std::string dragUnderDialog = "press 300 1000\nmove 400 1100\nrelease\n";
  const std::string script = "wait 200\n" + dragSprite + openDialog + dragUnderDialog +
                             "dump-tree " + file("open.txt").string() + "\nkey back\nwait 800\n" +
                             "dump-tree " + file("closed.txt").string() + "\n";
  const RunResult result = run("--ui-demo --headless --virtual-clock --size 192x340 --script '" +
                               writeScript(script).string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string open = readText(file("open.txt"));
  const std::string closed = readText(file("closed.txt"));
  const std::string dragged = "ZoSprite name=\"draggable\" tag=-1 visible=1 rect=(250, 950, ";
  EXPECT_NE(open.find(dragged), std::string::npos)
      << "moved by the finger, then not under the open dialog: " << open;
  EXPECT_NE(open.find("MuModalDialog name=\"dialog\" tag=-1 visible=1"), std::string::npos)
      << "the back button opens it; a drag outside does not close it: " << open;
  EXPECT_NE(closed.find("MuModalDialog name=\"dialog\" tag=-1 visible=0"), std::string::npos)
      << closed;
  EXPECT_NE(closed.find(dragged), std::string::npos) << closed;
}

TEST_F(ToviraRun, SceneStartsAtThatScreenAndItsTestMenuOpensAnother) {
  const std::string tree = file("tree.txt").string();
  // The welcome screen's second button opens the physics demo through the loading scene.
  const RunResult result =
      run("--scene 1 --headless --virtual-clock --script '" +
          writeScript("wait 500\ntap 384 873\nwait 3500\ndump-tree " + tree).string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string dump = readText(tree);
  EXPECT_EQ(dump.find("P001Welcome"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n  P003Box2d name="), std::string::npos) << dump;
}

// Screen 9: a stroke, then the save button (the toolbar's right end) puts the picture into the
// album, which the host's request log names.
TEST_F(ToviraRun, PaintingScreenSavesThePictureIntoTheAlbum) {
  const fs::path home = file("home");
  const RunResult result =
      run("--scene 9 --headless --virtual-clock --script '" +
              writeScript("wait 300\npress 200 600\nmove 500 700\nrelease\nwait 50\n"
                          "tap 708 58\nwait 100\n")
                  .string() +
              "'",
          "HOME='" + home.string() + "' XDG_CONFIG_HOME='" + (home / "config").string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string log = readText(file("data") / "host-requests.jsonl");
  const std::string album = (home / "Pictures" / "Tovira").string();
  const std::size_t at = log.find("\"text\":\"" + album);
  ASSERT_NE(at, std::string::npos) << log;
  const std::size_t end = log.find(".png\"", at);
  ASSERT_NE(end, std::string::npos) << log;
  const std::string saved = log.substr(at + 8, end + 4 - at - 8);
  const eng::Image* picture = eng::Image::createWithImageFile(saved);
  ASSERT_NE(picture, nullptr) << saved;
  EXPECT_EQ(picture->getWidth(), 768);
  EXPECT_TRUE(test::colorNear(picture->getPixel(350, 1363 - 650), {34, 34, 40, 255}, 12))
      << "the stroke is in the saved picture";
}

TEST_F(ToviraRun, UiDemoListGlidesOnAfterAFlick) {
  // 200 units in three frames: the list glides on four times as far (200 / 48 ms).
  const std::string flick =
      "press 600 630\nwait 16\nmove 500 630\nwait 16\nmove 400 630\nwait 16\nrelease\n";
  const std::string script =
      "wait 200\n" + flick + "wait 600\ndump-tree " + file("list.txt").string() + "\n";
  const RunResult result = run("--ui-demo --headless --virtual-clock --size 192x340 --script '" +
                               writeScript(script).string() + "'");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string tree = readText(file("list.txt"));
  EXPECT_NE(tree.find("ZoHScrollLayer name=\"list\" tag=-1 visible=1 rect=(-1000, 0, "),
            std::string::npos)
      << tree;
}

TEST_F(ToviraRun, BadInputStopsWithUsageExitCode) {
  const std::pair<std::string, std::string> cases[] = {
      {"--headless --frames", "--frames needs a value"},
      {"--window", "unknown option --window"},
      {"--headless --script '" + writeScript("wait 1\n\nswipe 1 2 3 4\n").string() + "'",
       "line 3: unknown command \"swipe\""},
      {"--headless --script '" + file("missing.txt").string() + "'", "cannot be read"},
      {"--headless --scene 99", "no screen 99 (known: 1, "},
      {"--headless --replay r.txt --seed 3",
       "--replay plays the file's own run and takes no --seed"},
      {"--headless --replay '" + writeFile("v2.txt", "tovira-replay 2\nseed 1\nstart 0\nend 0\n") +
           "'",
       "v2.txt: line 1: version 2, but this build plays version 1"},
      {"--headless --replay '" + writeFile("cut.txt", "tovira-replay 1\nseed 1\nstart 0\nframe 1") +
           "'",
       "cut.txt: line 4: \"frame\" takes 2 values"},
      {"--headless --replay '" + writeFile("nan.txt", "tovira-replay 1\nseed x\nstart 0\nend 0\n") +
           "'",
       "nan.txt: line 2: \"x\" is not a number"},
      {"--headless --replay '" + file("missing.txt").string() + "'", "cannot be read"},
  };
  for (const auto& [args, message] : cases) {
    const RunResult result = run(args);
    EXPECT_EQ(result.exitCode, 2) << args;
    EXPECT_NE(result.errors.find(message), std::string::npos) << args << ": " << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
  }
}

TEST_F(ToviraRun, FailedStepsEndTheRunWithFailure) {
  const std::pair<std::string, std::string> cases[] = {
      {"release", "script line 2: release without a press"},
      {"screenshot " + file("no/such/folder/x.png").string(), "script line 2"},
  };
  for (const auto& [line, message] : cases) {
    const RunResult result = run("--headless --virtual-clock --script '" +
                                 writeScript("wait 10\n" + line).string() + "'");
    EXPECT_EQ(result.exitCode, 1) << line;
    EXPECT_NE(result.errors.find(message), std::string::npos) << line << ": " << result.errors;
  }
}

// Starts tovira headless on the game with the data folder, stderr to a file; its process id.
pid_t startEndlessRun(const fs::path& data, const fs::path& errors) {
  const pid_t child = fork();
  if (child == 0) {
    const int errorFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(errorFd, STDERR_FILENO);
    execl(TOVIRA_EXECUTABLE, "tovira", "--headless", "--virtual-clock", "--frames", "1000000000",
          "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Waits up to `limit` for the child to end; its wait status, or nothing (then killed).
std::optional<int> waitForExit(pid_t child, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}

// The first column of a query on a store file, "" when it fails.
std::string queryStore(const fs::path& store, const char* sql) {
  sqlite3* connection = nullptr;
  std::string result;
  if (sqlite3_open_v2(store.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(connection);
  return result;
}

// A run that would go on for days ends on SIGTERM or SIGINT after its frame: exit status 0,
// the store closed (its journal folded in and removed) with what the game wrote at launch.
TEST_F(ToviraRun, StopSignalsEndAHeadlessRunCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path data = folder_ / ("data-" + std::to_string(signal));
    const fs::path store = data / "UserDefault.sqlite";
    const pid_t child = startEndlessRun(data, file("stderr.txt"));
    ASSERT_GT(child, 0);
    // Running once the launch has written the language to the store.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (queryStore(store, "SELECT count(*) FROM settings") != "1" &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into its frames
    kill(child, signal);
    const std::optional<int> status = waitForExit(child, std::chrono::seconds(30));
    const std::string errors = readText(file("stderr.txt"));
    ASSERT_TRUE(status.has_value()) << "still running 30 s after the signal: " << errors;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0) << errors;
    EXPECT_NE(errors.find("stop: " + std::string(strsignal(signal))), std::string::npos) << errors;
    // Checked before the reads below, which leave journal files of their own.
    EXPECT_FALSE(fs::exists(data / "UserDefault.sqlite-wal")) << "the store was not closed";
    EXPECT_EQ(queryStore(store, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(queryStore(store, "SELECT key FROM settings"), "LanguageType");
  }
}

TEST_F(ToviraRun, DesktopWindowOpensRendersAndExits) {
  // Sanitizer builds: D-Bus, opened by SDL's video layer, keeps a buffer at exit.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::string leakOptions = std::string(lsan != nullptr ? lsan : "") +
                                  ":suppressions=" TOVIRA_HOST_TEST_DIR "/desktop_leaks.supp";
  const RunResult result =
      run("--test-scene --frames 60 --screenshot '" + file("window.png").string() + "'",
          "LSAN_OPTIONS='" + leakOptions + "' xvfb-run -a");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const eng::Image* image = eng::Image::createWithImageFile(file("window.png").string());
  ASSERT_NE(image, nullptr);
  // Fitted to 90% of the virtual screen's height, portrait.
  EXPECT_GT(image->getHeight(), image->getWidth());
  expectTestScene(file("window.png"), image->getWidth(), image->getHeight());
}

}  // namespace
