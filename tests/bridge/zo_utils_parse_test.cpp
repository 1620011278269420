/*
 * Checks the ZoUtils parsers for brace positions, bar-separated colours and comma-separated
 * integers, mainly on malformed text. Each case is a table row, and the outputs start with known
 * values to show what the parser leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/zo_utils.h"

namespace {

TEST(ZoUtilsParse, BracePositions) {
  struct Case {
    const char* text;
    float x, y;  // starting from (7, 8)
  };
  // Without a comma, as in "{10.5}", both outputs keep their start values. Once a comma is found,
  // parts that are not numbers read as 0.
  const Case cases[] = {
      {"{10.5,-3}", 10.5F, -3}, {"{0,0}", 0, 0}, {"{ 1e2 , 2.25 }", 100, 2.25F},
      {"{10.5}", 7, 8},         {"", 7, 8},      {"{a,b}", 0, 0},
  };
  for (const Case& c : cases) {
    float x = 7;
    float y = 8;
    ZoUtils::parsePositionString(c.text, x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.text;
    EXPECT_FLOAT_EQ(y, c.y) << c.text;
  }
  float x = 7;
  float y = 8;
  ZoUtils::parsePositionCString(nullptr, x, y);
  EXPECT_EQ(x, 7);
}

TEST(ZoUtilsParse, Colours) {
  struct Case {
    const char* text;
    eng::Color3B colour;
  };
  // Values are cut to one byte, so 300 becomes 300 - 256 = 44 and -1 becomes 255. Fewer than three
  // parts give black, empty parts read as 0 and a fourth is ignored.
  const Case cases[] = {
      {"255|128|0", {255, 128, 0}}, {"1|2|3|4", {1, 2, 3}}, {"300|-1|7", {44, 255, 7}},
      {"10|20", {0, 0, 0}},         {"", {0, 0, 0}},        {"|5|", {0, 5, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoUtils::parseColorString(c.text), c.colour) << c.text;
  }
}

TEST(ZoUtilsParse, IntegerLists) {
  struct Case {
    const char* text;
    std::vector<int> values;
  };
  // Parsing stops at an empty item after adding a 0 for it, so the 3 in "1,,3" is lost; a closing
  // comma adds nothing.
  const Case cases[] = {
      {"12,3,45", {12, 3, 45}}, {"7", {7}},       {"", {}},        {"1,2,", {1, 2}},
      {"-4,10", {-4, 10}},      {"1,,3", {1, 0}}, {"x,2", {0, 2}},
  };
  for (const Case& c : cases) {
    // The 99 already in the list must survive, as the parser appends.
    std::vector<int> out = {99};
    ZoUtils::parseIntString(c.text, out);
    std::vector<int> expected = {99};
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(out, expected) << "\"" << c.text << "\"";
  }
}

}  // namespace
