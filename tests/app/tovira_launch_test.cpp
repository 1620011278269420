// The game launched by the tovira executable, headless on the virtual clock: the splash, the
// hand-over to the main scene and what the host was asked meanwhile.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_output.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, so this can also be used in failure messages.
std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One line of the host's request log: when it was asked, with which code and which text.
struct Request {
  std::int64_t ms = 0;
  int code = 0;
  std::string text;
};

// Reads one JSON object per line, in the order of the file. A missing file gives an empty list,
// while a broken line or a missing field throws and fails the test.
std::vector<Request> readRequests(const fs::path& path) {
  std::vector<Request> requests;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    const nlohmann::json object = nlohmann::json::parse(line);
    requests.push_back({object.at("ms").get<std::int64_t>(), object.at("code").get<int>(),
                        object.at("text").get<std::string>()});
  }
  return requests;
}

// Returns the first request with the code, or null. The pointer leads into the given list and
// holds only as long as that list is left unchanged.
const Request* find(const std::vector<Request>& requests, int code) {
  for (const Request& request : requests) {
    if (request.code == code) return &request;
  }
  return nullptr;
}

class ToviraLaunch : public ::testing::Test {
 protected:
  // A folder per test: ctest runs the cases side by side.
  void SetUp() override { folder_ = test::outputFolder(); }

  // A run of 300 frames (5 s) that notes the scene tree at 1 s and at 4.5 s.
  int run(const fs::path& data) const {
    const fs::path script = folder_ / "script.txt";
    // The waits add up: the second dump comes at 1000 + 3500 = 4500 ms, after the hand-over at
    // 4000 and before the run ends at 5 s.
    std::ofstream(script) << "wait 1000\ndump-tree " << (folder_ / "splash.txt").string()
                          << "\nscreenshot " << (folder_ / "splash.png").string()
                          << "\nwait 3500\ndump-tree " << (folder_ / "main.txt").string() << "\n";
    // The paths stand in single quotes so that the shell keeps one with spaces together.
    const std::string command = "'" TOVIRA_EXECUTABLE
                                "' --headless --virtual-clock --frames 300 "
                                "--data-dir '" +
                                data.string() + "' --script '" + script.string() +
                                "' --screenshot '" + (folder_ / "main.png").string() + "' 2>'" +
                                (folder_ / "stderr.txt").string() + "'";
    // std::system returns a wait status, not the exit code. A run without a normal exit gives -1,
    // which no caller takes for success.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path folder_;
};

TEST_F(ToviraLaunch, TheSplashHandsOverAt4000MsAfterTheSessionRequests) {
  ASSERT_EQ(run(folder_ / "data"), 0) << readText(folder_ / "stderr.txt");

  // The line break and the two spaces match a node line at that indent, and the space after the
  // name keeps longer names that begin with "Splash" from matching.
  EXPECT_NE(readText(folder_ / "splash.txt").find("\n  Splash "), std::string::npos)
      << readText(folder_ / "splash.txt");
  EXPECT_NE(readText(folder_ / "main.txt").find("\n  MainScene "), std::string::npos)
      << readText(folder_ / "main.txt");
  EXPECT_TRUE(fs::exists(folder_ / "splash.png"));
  EXPECT_TRUE(fs::exists(folder_ / "main.png"));

  const std::vector<Request> requests = readRequests(folder_ / "data" / "host-requests.jsonl");
  const Request* moreGames = find(requests, 21);
  const Request* rating = find(requests, 22);
  const Request* splashDone = find(requests, 14);
  ASSERT_NE(moreGames, nullptr);
  ASSERT_NE(rating, nullptr);
  ASSERT_NE(splashDone, nullptr);
  for (const Request* session : {moreGames, rating}) {
    EXPECT_GE(session->ms, 2000);
    // At 300 frames in 5 s a frame takes about 16.7 ms, so 50 ms leaves room for three of them.
    EXPECT_LE(session->ms, 2050);
  }
  EXPECT_GE(splashDone->ms, 4000);
  EXPECT_LE(splashDone->ms, 4050);
  // Compares addresses: both pointers lead into the same list, so the lower one was logged first.
  EXPECT_LT(rating, splashDone) << "the session requests come first";
  EXPECT_EQ(splashDone->text, "");
  EXPECT_EQ(moreGames->text, ",1,tovira");
}

TEST_F(ToviraLaunch, TwoRunsAskTheHostTheSameAtTheSameTimes) {
  ASSERT_EQ(run(folder_ / "first"), 0) << readText(folder_ / "stderr.txt");
  ASSERT_EQ(run(folder_ / "second"), 0) << readText(folder_ / "stderr.txt");
  // Comparing the whole text covers times, codes, texts and order at once. Each run has its own
  // data folder, so the second cannot read or add to the files of the first.
  EXPECT_EQ(readText(folder_ / "first" / "host-requests.jsonl"),
            readText(folder_ / "second" / "host-requests.jsonl"));
}

}  // namespace
