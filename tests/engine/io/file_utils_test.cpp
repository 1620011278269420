/*
 * Exercises file lookup, reading, writing and folder handling against real files in temporary
 * folders, and then the search for the resource root itself. The FileUtils tests share one
 * process-wide singleton, so a fixture swaps its root, search paths and writable folder before
 * each test. Failing calls are checked twice: by the value they return and by the number of log
 * lines they leave. The resource root tests need no fixture, as they pass every path in as an
 * argument.
 */
#include "eng/io/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "io/resource_root.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::FileUtils;

// Points the singleton at a temporary resource root and data folder, restoring the search
// setup afterwards (the data folder stays pointed at a temporary one, never the user's).
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old setup has to be read before the setters below overwrite it, because TearDown puts
    // back exactly these two values.
    savedRoot_ = files().getResourceRoot();
    savedPaths_ = files().getSearchPaths();
    files().setResourceRoot(root_.path());
    // An empty list leaves the resource root as the one place to search, so a test sees only the
    // paths it adds.
    files().setSearchPaths({});
    files().setWritablePath(root_ / "data");
  }
  void TearDown() override {
    files().setResourceRoot(savedRoot_);
    files().setSearchPaths(savedPaths_);
  }
  static FileUtils& files() { return FileUtils::getInstance(); }

  test::TempFolder root_;

 private:
  std::string savedRoot_;
  std::vector<std::string> savedPaths_;
};

// A full path made from a relative root resolves to itself when handed back, as a
// texture's or a layout's path is.
TEST_F(FileUtilsTest, ARelativeRootIsTakenFromTheWorkingFolder) {
  root_.write("images/a.png", "png");
  const std::filesystem::path working = std::filesystem::current_path();
  // The relative root is set while the working folder is the temporary one, and the working folder
  // is put back before any lookup. The checks below therefore hold only if the root was made
  // absolute when it was set, not when it is used.
  std::filesystem::current_path(root_.path());
  files().setResourceRoot("./images/../");
  std::filesystem::current_path(working);

  EXPECT_EQ(files().getResourceRoot(), root_.slashed());
  const std::string full = files().fullPathForFilename("images/a.png");
  EXPECT_EQ(full, root_ / "images/a.png");
  EXPECT_EQ(files().fullPathForFilename(full), full);
  EXPECT_EQ(files().getStringFromFile(full), "png");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndAPrependedOneHidesTheRest) {
  root_.write("a.txt", "root");
  root_.write("zh-cn/a.txt", "zh");
  root_.write("extra/a.txt", "extra");
  root_.write("extra/b.txt", "b");
  test::TempFolder elsewhere;
  elsewhere.write("c.txt", "c");

  // A relative search path is taken below the resource root, while an absolute one stands by
  // itself. Both come back with a trailing slash, so "extra" is listed as "extra/".
  files().setSearchPaths({"extra", elsewhere.path()});
  EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"extra/", elsewhere.slashed()}));
  EXPECT_EQ(files().fullPathForFilename("a.txt"), root_ / "extra/a.txt");
  EXPECT_EQ(files().fullPathForFilename("c.txt"), elsewhere / "c.txt");

  files().addSearchPath("zh-cn/", true);
  files().addSearchPath("zh-cn", true);  // the same folder again: listed once
  EXPECT_EQ(files().getSearchPaths(),
            (std::vector<std::string>{"zh-cn/", "extra/", elsewhere.slashed()}));
  EXPECT_EQ(files().getStringFromFile("a.txt"), "zh");
  // There is no b.txt in zh-cn, so the search moves on to extra: a prepended folder hides files by
  // name, not whole folders.
  EXPECT_EQ(files().getStringFromFile("b.txt"), "b");

  // The root itself is always searched last.
  files().setSearchPaths({"missing-folder"});
  EXPECT_EQ(files().getStringFromFile("a.txt"), "root");
}

TEST_F(FileUtilsTest, FullPathAndExistence) {
  root_.write("images/x.png", "png");
  struct Case {
    std::string name;
    std::string fullPath;
    bool isFile;
    bool isFolder;
  };
  // A name that is not found gives an empty path, and an absolute one is no exception. The empty
  // name counts as neither file nor folder, although the resource root it could stand for does
  // exist.
  const Case cases[] = {
      {"images/x.png", root_ / "images/x.png", true, false},
      {"images", root_ / "images", false, true},
      {root_ / "images/x.png", root_ / "images/x.png", true, false},
      {"images/missing.png", "", false, false},
      {root_ / "missing.png", "", false, false},
      {"", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files().fullPathForFilename(c.name), c.fullPath);
    EXPECT_EQ(files().isFileExist(c.name), c.isFile);
    EXPECT_EQ(files().isDirectoryExist(c.name), c.isFolder);
  }
}

TEST_F(FileUtilsTest, MissingFileLogsOneLineAndReadsEmpty) {
  test::LogCapture capture;
  EXPECT_TRUE(files().getDataFromFile("nothing.bin").empty());
  EXPECT_EQ(files().getStringFromFile("images"), "");  // a folder is not a file
  ASSERT_EQ(capture.lines().size(), 2u);
  // The missing file was requested through getDataFromFile, yet its log line carries the name
  // getStringFromFile, so changing that prefix breaks this count.
  EXPECT_EQ(capture.count("FileUtils: getStringFromFile: no file nothing.bin"), 1);
}

TEST_F(FileUtilsTest, WritesReplaceFilesWholeAndReadBackExactly) {
  const std::string path = files().getWritablePath() + "blob.bin";
  // The zero bytes would cut the data short if it were handled as a C string, and 0xFF and 0x80
  // show that no text conversion takes place.
  const std::vector<std::uint8_t> bytes{0, 1, 2, 0xFF, 0, '\n', 0x80};
  ASSERT_TRUE(files().writeDataToFile(bytes, path));
  EXPECT_EQ(files().getDataFromFile(path), bytes);

  ASSERT_TRUE(files().writeStringToFile("second", path));
  EXPECT_EQ(files().getStringFromFile(path), "second");
  // Other users must be able to read the result, which would fail if a file created by mkstemp
  // with mode 0600 were left with that mode.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);
  // The file is alone in its folder, so neither write left a helper file beside it.
  EXPECT_EQ(files().listFiles(files().getWritablePath()), std::vector<std::string>{path});
}

TEST_F(FileUtilsTest, AFailedWriteLogsAndLeavesNothingBehind) {
  const std::string folder = files().getWritablePath();
  ASSERT_TRUE(files().createDirectory(folder + "occupied"));
  test::LogCapture capture;
  EXPECT_FALSE(files().writeStringToFile("x", folder + "occupied"));  // a folder is in the way
  EXPECT_FALSE(files().writeStringToFile("x", folder + "no/such/folder/file.txt"));
  EXPECT_FALSE(files().writeStringToFile("x", ""));
  EXPECT_EQ(capture.count("writeStringToFile"), 3);
  // The folder in the way is still there, listed with its trailing slash, and none of the three
  // failures added an entry.
  EXPECT_EQ(files().listFiles(folder), std::vector<std::string>{folder + "occupied/"});
}

TEST_F(FileUtilsTest, WritablePathAndFolderOperations) {
  files().setWritablePath(root_ / "deep/data");
  const std::string writable = files().getWritablePath();
  EXPECT_EQ(writable, root_ / "deep/data/");
  EXPECT_TRUE(std::filesystem::is_directory(writable));

  ASSERT_TRUE(files().createDirectory(writable + "a/b/c"));
  ASSERT_TRUE(files().writeStringToFile("z", writable + "z.txt"));
  // Only direct children are listed: a/ appears, a/b and a/b/c do not.
  EXPECT_EQ(files().listFiles(writable),
            (std::vector<std::string>{writable + "a/", writable + "z.txt"}));
  EXPECT_TRUE(files().removeFile(writable + "z.txt"));
  EXPECT_FALSE(files().isFileExist(writable + "z.txt"));

  root_.write("blocker", "a file where a folder should go");
  test::LogCapture capture;
  // A regular file cannot have children, so this fails and logs one line; listing the absent
  // folder logs the second.
  EXPECT_FALSE(files().createDirectory(root_ / "blocker/sub"));
  EXPECT_TRUE(files().listFiles("no-such-folder").empty());
  EXPECT_EQ(capture.lines().size(), 2u);
}

// The executable sits in <repo>/build/bin; assets are looked for upwards, no higher than the repo.
TEST(ResourceRoot, FoundBesideOrAboveTheExecutableWithinTheRepository) {
  test::TempFolder top;
  // The .git entry marks the folder at which the upward search has to stop.
  top.write("repo/.git/HEAD", "ref");
  top.write("repo/build/bin/tovira", "");
  const std::string executable = top / "repo/build/bin/tovira";
  const std::string working = top / "work";

  // Above the repository root does not count.
  std::filesystem::create_directories(top / "assets");
  // With assets only above the repository, the result falls back to the working folder, which need
  // not exist.
  EXPECT_EQ(eng::findResourceRoot("", executable, working), working + "/");

  std::filesystem::create_directories(top / "repo/assets");
  EXPECT_EQ(eng::findResourceRoot("", executable, working), top / "repo/assets/");

  std::filesystem::create_directories(top / "repo/build/bin/assets");
  // Both folders exist by now, and the one nearest the executable wins.
  EXPECT_EQ(eng::findResourceRoot("", executable, working), top / "repo/build/bin/assets/");

  // An explicit root beats the assets beside the executable and only gains a slash; nothing here
  // creates it.
  EXPECT_EQ(eng::findResourceRoot("/given/assets", executable, working), "/given/assets/");
}

// Installed to any prefix: <prefix>/bin/tovira finds <prefix>/share/tovira/assets.
TEST(ResourceRoot, AnInstalledExecutableFindsTheSharedDataFolder) {
  test::TempFolder top;
  top.write("prefix/bin/tovira", "");
  std::filesystem::create_directories(top / "prefix/share/tovira/assets");
  EXPECT_EQ(eng::findResourceRoot("", top / "prefix/bin/tovira", top / "work"),
            top / "prefix/share/tovira/assets/");
}

}  // namespace
