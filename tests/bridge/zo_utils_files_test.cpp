/*
 * Exercises the ZoUtils helpers that work with folders and files, the clock, click throttling and
 * the host's folder listing. The file cases run in a temporary folder that the fixture installs as
 * the engine's writable path, so a result is checked both as returned text and as what
 * std::filesystem finds on disk. The time cases put a virtual clock in scope and move it by hand.
 * The listing case plants a canned host answer and checks the paths built from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "bridge/zo_utils.h"
#include "eng/base/clock.h"
#include "eng/io/file_utils.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ZoUtilsFiles : public testing::Test {
 protected:
  // As a member, folder_ is built before this body runs, so its path is ready to hand over. The
  // slashed form matters because the tests expect results to be this text with the sub path
  // appended directly.
  ZoUtilsFiles() { eng::FileUtils::getInstance().setWritablePath(folder_.slashed()); }
  test::TempFolder folder_;
};

TEST_F(ZoUtilsFiles, SubPathFoldersEndingInASlashAreCreated) {
  EXPECT_EQ(ZoUtils::getWritableFolderPath("shots/day/"), folder_.slashed() + "shots/day/");
  EXPECT_TRUE(fs::is_directory(folder_.path() / "shots" / "day"));

  // Only the part up to the last slash counts as a folder: "cache/last" gives "cache/", and the
  // name after it is neither returned nor created.
  EXPECT_EQ(ZoUtils::getCachesFolderPath("cache/last"), folder_.slashed() + "cache/");
  EXPECT_TRUE(fs::is_directory(folder_.path() / "cache"));
  EXPECT_FALSE(fs::exists(folder_.path() / "cache" / "last"));

  EXPECT_EQ(ZoUtils::getWritableFolderPath(), folder_.slashed());
  EXPECT_EQ(ZoUtils::getWritableFolderPath("shots/day/"), folder_.slashed() + "shots/day/")
      << "existing folders are fine";
}

TEST_F(ZoUtilsFiles, SubPathsArePlainPathText) {
  // The name is full of shell syntax. If it ever passed through a shell, "$(touch x)" would leave
  // a file x in the working folder or the temporary one, which the checks below look for.
  const std::string odd = "a b;$(touch x)|&/";
  EXPECT_EQ(ZoUtils::getWritableFolderPath(odd), folder_.slashed() + odd);
  EXPECT_TRUE(fs::is_directory(folder_.path() / "a b;$(touch x)|&"));
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_FALSE(fs::exists(folder_.path() / "x"));

  // ".." is a path part like any other: it names the parent, which exists.
  fs::create_directories(folder_.path() / "inner");
  // The returned text keeps the ".." unresolved, while the folder on disk ends up beside "inner".
  EXPECT_EQ(ZoUtils::getWritableFolderPath("inner/../up/"), folder_.slashed() + "inner/../up/");
  EXPECT_TRUE(fs::is_directory(folder_.path() / "up"));
}

TEST_F(ZoUtilsFiles, AFolderThatCannotBeMadeIsLogged) {
  // A regular file where a parent folder is needed makes the creation fail. The caller still gets
  // the full path back, so the log entry is the sign of failure checked here.
  std::ofstream(folder_.path() / "file") << "x";
  test::LogCapture log;
  const std::string path = ZoUtils::getWritableFolderPath("file/sub/");
  EXPECT_EQ(path, folder_.slashed() + "file/sub/");
  EXPECT_EQ(log.count("getWritableFolderPath"), 1);
}

TEST_F(ZoUtilsFiles, CopyDeleteAndExistence) {
  const fs::path from = folder_.path() / "from.bin";
  // The explicit length keeps the bytes after the embedded zero; without it the string would stop
  // at "a".
  const std::string bytes("a\0b\r\n\xff", 6);
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // copy starts.
  std::ofstream(from, std::ios::binary) << bytes;
  const fs::path to = folder_.path() / "to.bin";
  ZoUtils::copyFile(from.string(), to.string());
  EXPECT_EQ(eng::FileUtils::getInstance().getStringFromFile(to.string()), bytes);
  EXPECT_TRUE(ZoUtils::fileExists(to.string()));
  EXPECT_EQ(ZoUtils::deleteFile(to.string()), 0);
  EXPECT_FALSE(ZoUtils::fileExists(to.string()));
  EXPECT_NE(ZoUtils::deleteFile(to.string()), 0);

  // Capture begins after the successful copy, so the count of 2 covers just the two failures: a
  // missing source and a target in a missing folder.
  test::LogCapture log;
  ZoUtils::copyFile((folder_.path() / "missing").string(), to.string());
  EXPECT_FALSE(fs::exists(to));
  ZoUtils::copyFile(from.string(), (folder_.path() / "no" / "such" / "dir").string());
  EXPECT_EQ(log.count("copyFile"), 2);
}

TEST(ZoUtilsTime, MillisecondsAndDatesComeFromTheEngineClock) {
  // 2026-03-04 05:06:07 local time.
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 126 is 2026 and 2 is March.
  local.tm_year = 126;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 5;
  local.tm_min = 6;
  local.tm_sec = 7;
  // A negative value lets mktime work out whether daylight saving applies.
  local.tm_isdst = -1;
  const std::int64_t seconds = std::mktime(&local);
  // The extra 999 ms must show in millisecond() but must not round the formatted time up to second
  // 08.
  eng::VirtualClock clock(seconds * 1000 + 999);
  eng::ScopedClock scoped(clock);
  EXPECT_EQ(ZoUtils::millisecond(), seconds * 1000 + 999);
  EXPECT_EQ(ZoUtils::getSystemYMDHMS(), "20260304050607");
  EXPECT_EQ(ZoUtils::getSystemYMD(), "20260304");
}

TEST(ZoUtilsTime, CanClickCountsFromTheLastAcceptedClick) {
  // The throttle keeps its times for the whole process: each run uses names of its own.
  static int run = 0;
  const std::string button = "button" + std::to_string(++run);
  const std::string other = "other" + std::to_string(run);
  eng::VirtualClock clock(1'000'000);
  eng::ScopedClock scoped(clock);
  EXPECT_TRUE(ZoUtils::canClick(button, 2000));
  EXPECT_TRUE(ZoUtils::canClick(other, 2000)) << "names are throttled apart";
  clock.advanceMillis(1500);
  EXPECT_FALSE(ZoUtils::canClick(button, 2000));
  clock.advanceMillis(501);  // 2001 ms after the first
  EXPECT_TRUE(ZoUtils::canClick(button, 2000)) << "the refusal did not restart the wait";
  // The wait now runs from the click accepted at 2001 ms: this check falls at 4001, exactly 2000
  // later, and the next one at 4002.
  clock.advanceMillis(2000);
  EXPECT_FALSE(ZoUtils::canClick(button, 2000)) << "exactly the interval is not enough";
  clock.advanceMillis(1);
  EXPECT_TRUE(ZoUtils::canClick(button, 2000));

  // The wait is elapsed time: setting the clock back an hour does not lengthen it.
  clock.shiftWallMillis(-3'600'000);
  // Measured by wall time, the last click would now lie about an hour in the future and the click
  // would be refused.
  clock.advanceMillis(2001);
  EXPECT_TRUE(ZoUtils::canClick(button, 2000)) << "after the clock was set back";
}

TEST(ZoUtilsFolderListing, HostListingsBecomeFolderPathsAndAreOrdered) {
  test::RecordingHost host;
  // The host's answer to type 28 is one text in which a bar closes each file name.
  host.answers[28] = "b.png|a.png|c d.png|";
  std::vector<std::string> out;
  ZoUtils::getFolderFiles("/sd/pics", out, ".png", 0);
  EXPECT_EQ(host.textsOf(28), std::vector<std::string>{"/sd/pics|.png"});
  EXPECT_EQ(out,
            (std::vector<std::string>{"/sd/pics/b.png", "/sd/pics/a.png", "/sd/pics/c d.png"}));

  out.clear();
  // The last argument picks the order: 0 keeps the host's, 1 sorts ascending and 2 descending.
  ZoUtils::getFolderFiles("/sd/pics", out, ".png", 1);
  EXPECT_EQ(out,
            (std::vector<std::string>{"/sd/pics/a.png", "/sd/pics/b.png", "/sd/pics/c d.png"}));
  out.clear();
  ZoUtils::getFolderFiles("/sd/pics", out, ".png", 2);
  EXPECT_EQ(out,
            (std::vector<std::string>{"/sd/pics/c d.png", "/sd/pics/b.png", "/sd/pics/a.png"}));

  // A name counts only once its bar is found, so a text without a bar yields no files.
  host.answers[28] = "no closing bar";
  out.clear();
  ZoUtils::getFolderFiles("/sd/pics", out, ".png", 1);
  EXPECT_TRUE(out.empty());
}

}  // namespace
