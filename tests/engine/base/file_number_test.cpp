/*
 * Checks the conversion of doubles to integers at the edges of each type, where a plain cast would
 * be undefined. A value that doesn't fit gives nullopt, or a fallback and a log line.
 */
#include "eng/base/file_number.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/log_capture.h"

namespace {

using eng::integralFrom;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FileNumber, IntegersComeOnlyFromFiniteValuesInsideTheRange) {
  EXPECT_EQ(integralFrom<int>(42.9), 42);
  EXPECT_EQ(integralFrom<int>(-42.9), -42);
  EXPECT_EQ(integralFrom<int>(2147483647.0), 2147483647);
  // The fraction is cut off before the range counts, so a value slightly above the maximum still
  // fits. In the same way -0.5 becomes 0 and is valid for unsigned types.
  EXPECT_EQ(integralFrom<int>(2147483647.9), 2147483647);
  EXPECT_EQ(integralFrom<int>(-2147483648.0), -2147483648);
  EXPECT_EQ(integralFrom<int>(2147483648.0), std::nullopt);
  EXPECT_EQ(integralFrom<int>(-2147483649.0), std::nullopt);
  EXPECT_EQ(integralFrom<int>(1e20), std::nullopt);
  EXPECT_EQ(integralFrom<int>(kNan), std::nullopt);
  EXPECT_EQ(integralFrom<int>(kInf), std::nullopt);
  EXPECT_EQ(integralFrom<int>(-kInf), std::nullopt);
  EXPECT_EQ(integralFrom<unsigned>(-1.0), std::nullopt);
  EXPECT_EQ(integralFrom<unsigned>(-0.5), 0u);
  EXPECT_EQ(integralFrom<unsigned>(4294967295.0), 4294967295u);
  EXPECT_EQ(integralFrom<unsigned>(4294967296.0), std::nullopt);
  EXPECT_EQ(integralFrom<std::uint8_t>(255.0), 255);
  EXPECT_EQ(integralFrom<std::uint8_t>(256.0), std::nullopt);
  // The 64-bit limit is about 9.22e18, so this is just outside it.
  EXPECT_EQ(integralFrom<std::int64_t>(9.3e18), std::nullopt);
  EXPECT_EQ(integralFrom<std::int64_t>(-9223372036854775808.0), INT64_MIN);
}

TEST(FileNumber, OutOfRangeGivesTheFallbackAndOneLine) {
  test::LogCapture logs;
  EXPECT_EQ(eng::integralOr<int>(1e300, 7, "test", "count"), 7);
  EXPECT_EQ(eng::integralOr<int>(12.0, 7, "test", "count"), 12);
  // The value in range logs nothing, so the one line belongs to 1e300.
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.count("count"), 1);
}

}  // namespace
