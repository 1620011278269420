/*
 * Checks how log lines are put together from tag and message, and that a failed assertion reaches
 * the installed handler with its expression as text.
 */
#include <gtest/gtest.h>

#include "eng/base/assert.h"
#include "support/log_capture.h"

namespace {

TEST(Log, FormatsWithTheOperationMessageConvention) {
  test::LogCapture capture;
  eng::log("ZoUtils", "%s: %s", "getFileData", "file not found");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], "ZoUtils: getFileData: file not found");
  EXPECT_EQ(eng::formatString("%03d|%s", 7, "x"), "007|x");
}

TEST(Log, AssertGoesThroughTheInstalledHandler) {
  std::string seen;
  auto previous =
      eng::setAssertHandler([&](const char* expression, const char* message, const char*, int) {
        seen = std::string(expression) + " / " + message;
      });
  ENG_ASSERT(1 + 1 == 3, "arithmetic");
  // The handler refers to a local string, so the previous one must be back before the test
  // returns.
  eng::setAssertHandler(previous);
  EXPECT_EQ(seen, "1 + 1 == 3 / arithmetic");
}

}  // namespace
