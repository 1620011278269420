#pragma once
// Where a test writes what it makes (fixtures it reads back, pictures it renders): a folder
// of its own under the build folder, named by the test, kept after the run so a person can
// open what a failing test saw. Never the working folder: a test binary run by hand from the
// top of the repository would litter the source tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace test {

// "Suite.Case" of the running test ("Suite" in a suite's set-up), fit for a folder name.
inline std::string runningTestName() {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  std::string name =
      unit.current_test_suite() != nullptr ? unit.current_test_suite()->name() : "global";
  if (const ::testing::TestInfo* info = unit.current_test_info(); info != nullptr) {
    name = name + "." + info->name();
  }
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// The running test's output folder, emptied when the test first asks for it so that files
// of an earlier run cannot stand in for ones this run failed to write.
inline std::filesystem::path outputFolder() {
  static std::string emptiedFor;
  const std::string name = runningTestName();
  const std::filesystem::path folder = std::filesystem::path(TOVIRA_TEST_OUTPUT_DIR) / name;
  if (emptiedFor != name) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    emptiedFor = name;
  }
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed)
    ADD_FAILURE() << "cannot make the output folder " << folder << ": " << failed.message();
  return folder;
}

// A file of the running test's output folder, as an absolute path (file lookups then do not
// go through the resource search paths).
inline std::string outputPath(const std::string& name) { return (outputFolder() / name).string(); }

}  // namespace test
