/*
 * Sends requests through ZoUtils and checks what the host emulation does with them: the JSON lines
 * in its data folder, the events and callbacks it raises, and the files it makes. The fixture
 * installs the emulation over a temporary folder, and a test that changes an option installs it
 * again. Some answers arrive on a later frame; no frame loop runs here, so tests call tick() to
 * step the director's scheduler by hand. The engine singletons are shared between tests, which is
 * why the fixture's destructor clears them.
 */
#include "host_emulation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bridge/zo_utils.h"
#include "eng/base/value.h"
#include "eng/event/event_dispatcher.h"
#include "eng/io/file_utils.h"
#include "eng/platform/host_calls.h"
#include "eng/scene/director.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Parses line by line, so a blank or half-written line makes the parser throw and fails the test.
// A file that cannot be opened gives an empty list; callers therefore assert the size before they
// index.
std::vector<nlohmann::json> readLines(const fs::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::string bytesOf(const fs::path& path) {
  return eng::FileUtils::getInstance().getStringFromFile(path.string());
}

class HostEmulationTest : public testing::Test {
 protected:
  HostEmulationTest() { install(); }
  // This body runs before the members are destroyed. The share listener captures `this`, so the
  // dispatcher is reset while shares_ still exists.
  ~HostEmulationTest() override {
    eng::HostCalls::getInstance().clear();
    eng::EventDispatcher::getInstance().reset();
    eng::Director::getInstance().reset();
  }
  void install() {
    options_.dataFolder = root_.slashed() + "data/";  // made by the emulation
    // Has a space in its name and is not made here; tests expect the emulation to create it when
    // it is first needed.
    options_.picturesFolder = root_.slashed() + "My Pictures";
    // The slash at the end matters: getTemporaryFolderPath() is compared with this exact string.
    options_.temporaryFolder = root_.slashed() + "tmp/tovira/";
    options_.version = "2.3.4";
    host::installHostEmulation(options_);
  }
  static void tick() { eng::Director::getInstance().getScheduler().update(1.0F / 60); }
  [[nodiscard]] std::vector<nlohmann::json> requests() const {
    return readLines(options_.dataFolder + "host-requests.jsonl");
  }
  // Values of "sharePhotoCompleted" events.
  std::vector<std::string>& listenForShares() {
    // Call it once per test: a second call would add a second listener and each event would be
    // recorded twice. The returned reference is to the member, so later events show up in it
    // without another call.
    eng::EventDispatcher::getInstance().addCustomEventListener(
        "sharePhotoCompleted", [this](eng::EventCustom* event) {
          // The cast is unchecked, so whoever raises this event must pass an eng::Value as its
          // user data.
          shares_.push_back(static_cast<const eng::Value*>(event->getUserData())->asString());
        });
    return shares_;
  }
  std::string picture(const std::string& name, const std::string& bytes) {
    const fs::path path = root_.path() / name;
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  test::TempFolder root_;
  host::HostEmulationOptions options_;
  std::vector<std::string> shares_;
};

TEST_F(HostEmulationTest, EveryRequestIsALineAndAnalyticsAlsoGoToTheirOwnLog) {
  ZoUtils::openURL("https://example.org/?a=1");
  ZoUtils::showMessage("Title", "Body");
  EXPECT_EQ(ZoUtils::callaction_retstr(18, ""), "2.3.4");
  ZoUtils::umengEvent1("towerCount", "500");
  ZoUtils::umengEvent0("pauseClick");
  // The bytes 0xff and 0xfe never occur in UTF-8, and the JSON library by default throws when it
  // writes such text. Each one must come out as U+FFFD, the bytes EF BF BD, so the logged line
  // holds two of them.
  ZoUtils::callaction_void(14, "bad \xff\xfe text");

  const std::vector<nlohmann::json> lines = requests();
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_EQ(lines[0]["method"], "cpp_actionvoid");
  EXPECT_EQ(lines[0]["code"], 1);
  // The vector is const, so indexing cannot add a missing key: "type" has to be in the line,
  // holding null.
  EXPECT_TRUE(lines[0]["type"].is_null());
  EXPECT_EQ(lines[0]["text"], "https://example.org/?a=1");
  EXPECT_EQ(lines[1]["method"], "cpp_actionvoid_callback");
  EXPECT_EQ(lines[1]["type"], 7);
  EXPECT_EQ(lines[1]["value"], -1);
  // Title and message travel as one text joined by a bar, just as an analytics name and its value
  // are joined by a comma below.
  EXPECT_EQ(lines[1]["text"], "Title|Body");
  EXPECT_EQ(lines[2]["method"], "cpp_action_retstring");
  EXPECT_EQ(lines[2]["code"], 18);
  EXPECT_EQ(lines[3]["text"], "towerCount,500");
  EXPECT_EQ(lines[5]["text"], "bad \xEF\xBF\xBD\xEF\xBF\xBD text") << "not UTF-8: replaced, kept";
  EXPECT_TRUE(lines[0].contains("ms"));

  const std::vector<nlohmann::json> analytics = readLines(options_.dataFolder + "analytics.jsonl");
  // Only the two umeng calls get here. The text "towerCount,500" is split again, and the value
  // stays the string "500" rather than a number.
  ASSERT_EQ(analytics.size(), 2U);
  EXPECT_EQ(analytics[0]["event"], "towerCount");
  EXPECT_EQ(analytics[0]["values"], nlohmann::json::array({"500"}));
  EXPECT_EQ(analytics[1]["event"], "pauseClick");
  EXPECT_TRUE(analytics[1]["values"].empty());
}

TEST_F(HostEmulationTest, ShareCopiesIntoAMissingPicturesFolderAndAnswersOnALaterFrame) {
  std::vector<std::string>& shares = listenForShares();
  // The length 6 is given because the data holds a zero byte; without it the string would end
  // after "PNG".
  const std::string path = picture("shot 1.png", std::string("\x89PNG\0\1", 6));
  ZoUtils::callaction_void(2101, path + "|my text");
  EXPECT_TRUE(shares.empty()) << "not inside the request";
  tick();
  const fs::path copied = fs::path(options_.picturesFolder) / "shot 1.png";
  EXPECT_EQ(shares, std::vector<std::string>{copied.string()});
  EXPECT_EQ(bytesOf(copied), bytesOf(path));
  // A second frame must not repeat the answer.
  tick();
  EXPECT_EQ(shares.size(), 1U);

  ZoUtils::sharePhoto(picture("two.jpg", "jpeg"), "t", "app");
  tick();
  EXPECT_EQ(shares.back(), (fs::path(options_.picturesFolder) / "two.jpg").string());
}

TEST_F(HostEmulationTest, AShareOfAMissingPictureIsLoggedAndNotAnswered) {
  std::vector<std::string>& shares = listenForShares();
  test::LogCapture log;
  // Three ways to name no picture: a path that does not exist, an empty text, and a text without
  // the bars that separate its parts. Each must log one line with "sharePhoto" and raise no event.
  ZoUtils::callaction_void(2101, root_.slashed() + "nothing.png|x");
  ZoUtils::callaction_void(2101, "");
  ZoUtils::callaction_void(8, "no bars");
  tick();
  EXPECT_TRUE(shares.empty());
  EXPECT_EQ(log.count("sharePhoto"), 3);
}

TEST_F(HostEmulationTest, FoldersAreCreatedAndAnsweredAsPaths) {
  EXPECT_EQ(ZoUtils::callaction_retstr(5, "album"), options_.picturesFolder);
  EXPECT_TRUE(fs::is_directory(options_.picturesFolder));
  EXPECT_EQ(ZoUtils::getTemporaryFolderPath(), options_.temporaryFolder);
  EXPECT_TRUE(fs::is_directory(options_.temporaryFolder));
}

TEST_F(HostEmulationTest, AnAlbumFolderThatCannotBeMadeIsEmptyAndLogged) {
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the user has.
  std::ofstream(root_.path() / "blocker") << "x";
  options_.picturesFolder = root_.slashed() + "blocker/Pictures";
  host::installHostEmulation(options_);
  test::LogCapture log;
  EXPECT_EQ(ZoUtils::callaction_retstr(5, "album"), "");
  EXPECT_EQ(log.count("albumFolder"), 1);
}

TEST_F(HostEmulationTest, UptimeComesFromTheUptimeFile) {
  EXPECT_GT(ZoUtils::getSystemUptime(), 0) << "/proc/uptime";
  // Only the first field counts, cut to whole seconds: 12345.67 becomes 12345.
  std::ofstream(root_.path() / "uptime") << "12345.67 999.00\n";
  options_.uptimeFile = (root_.path() / "uptime").string();
  host::installHostEmulation(options_);
  EXPECT_EQ(ZoUtils::getSystemUptime(), 12345);
  options_.uptimeFile = (root_.path() / "missing").string();
  host::installHostEmulation(options_);
  test::LogCapture log;
  EXPECT_EQ(ZoUtils::getSystemUptime(), 0);
  EXPECT_EQ(log.count("uptime"), 1);
}

TEST_F(HostEmulationTest, FolderListingsHoldTheFilesWithTheSuffix) {
  // Spaces and shell characters in the path must do no harm. The expected results keep the folder
  // as it was passed in, with the ".." not folded away.
  const fs::path folder = root_.path() / "odd name;$(x)" / ".." / "list";
  fs::create_directories(folder);
  for (const char* name : {"a b.png", ".hidden.png", "c.jpg", "d.png"}) {
    std::ofstream(folder / name) << "x";
  }
  // A folder whose name ends in the suffix is not a file and must be left out, as are the hidden
  // file and the one with another suffix.
  fs::create_directories(folder / "dir.png");
  std::vector<std::string> out;
  ZoUtils::getFolderFiles(folder.string(), out, ".png", 1);
  EXPECT_EQ(out,
            (std::vector<std::string>{folder.string() + "/a b.png", folder.string() + "/d.png"}));
  out.clear();
  ZoUtils::getFolderFiles((root_.path() / "missing").string(), out, ".png", 1);
  EXPECT_TRUE(out.empty());
}

TEST_F(HostEmulationTest, HeadlessLinksAreOnlyLogged) {
  test::LogCapture log;
  // If the opener were started, touch would create a file with the link's name, so the missing
  // file shows that nothing ran.
  options_.linkOpener = "touch";
  host::installHostEmulation(options_);
  const std::string link = root_.slashed() + "headless-link";
  ZoUtils::openURL(link);
  EXPECT_EQ(log.count("openURL: " + link), 1);
  // Gives an opener started by mistake the time to create its file before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(link));
}

TEST_F(HostEmulationTest, LinksReachTheOpenerAsOneArgumentWithoutAShell) {
  options_.headless = false;
  options_.linkOpener = "touch";  // makes a file named exactly like its argument
  host::installHostEmulation(options_);
  // A shell would split this at the semicolon, the bar and the ampersand and run both touch
  // commands. Passed as one argument, it is simply a file name.
  const std::string link = root_.slashed() + "a b;touch pwned $(touch pwned2)|x&";
  ZoUtils::openURL(link);
  // The opener works on its own time, so the test polls, for at most 100 times 50 ms, or 5
  // seconds.
  for (int i = 0; i < 100 && !fs::exists(link); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(fs::exists(link));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
  EXPECT_FALSE(fs::exists(root_.path() / "pwned"));

  test::LogCapture log;
  options_.linkOpener = "no-such-opener-program";
  host::installHostEmulation(options_);
  // The log is checked without waiting, so a program that cannot be started has to be reported
  // before openURL returns.
  ZoUtils::openURL("https://example.org");
  EXPECT_EQ(log.count("openURL"), 1);
}

TEST_F(HostEmulationTest, MessageBoxesGoThroughTheHookAndButtonsAnswerLater) {
  std::vector<host::HostMessage> shown;
  options_.messageBox = [&shown](const host::HostMessage& message) {
    shown.push_back(message);
    // The hook's return value becomes the code of the answer, seen below as "2:" with an empty
    // text.
    return 2;
  };
  host::installHostEmulation(options_);
  std::vector<std::string> answers;
  // The null third label ends the list, so the hook sees two buttons.
  ZoUtils::showMessage3Button("T", "M", "a", "b", nullptr, 9,
                              [&answers](int code, const std::string& text) {
                                answers.push_back(std::to_string(code) + ":" + text);
                              });
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].type, 27);
  EXPECT_EQ(shown[0].title, "T");
  EXPECT_EQ(shown[0].message, "M");
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(answers.empty());
  tick();  // the host answers
  tick();  // the bridge delivers on its next tick
  EXPECT_EQ(answers, std::vector<std::string>{"2:"});

  ZoUtils::showMessage("only a message");
  // Only the first bar separates title and message; later ones stay in the message. A text without
  // a bar is all message, with an empty title.
  ZoUtils::showMessage("Title", "with | bar");
  ASSERT_EQ(shown.size(), 3U);
  EXPECT_EQ(shown[1].title, "");
  EXPECT_EQ(shown[1].message, "only a message");
  EXPECT_EQ(shown[2].title, "Title");
  EXPECT_EQ(shown[2].message, "with | bar");
}

TEST_F(HostEmulationTest, WithoutAHookMessagesAreLogged) {
  test::LogCapture log;
  ZoUtils::showMessage("Success!", "Saved");
  EXPECT_EQ(log.count("message: Success!: Saved"), 1);
}

}  // namespace
