/*
 * Checks the path from JSON text to a Value tree and back, first on strings and then on files
 * found through FileUtils. Parsing reports failure as a null Value plus a single log line, so the
 * tests capture the log as well as comparing results.
 */
#include "eng/io/json.h"

#include <gtest/gtest.h>

#include "eng/io/file_utils.h"
#include "engine/base/value_printer.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

TEST(Json, ParsesIntoValues) {
  const std::string text = R"({
    "name": "Layer \u4e2d\n",
    "visible": true,
    "tag": -3,
    "big": 9000000000,
    "unsigned": 18446744073709551615,
    "scale": 0.5,
    "nothing": null,
    "children": [1, "two", {"x": []}]
  })";
  // The type follows the size of the number: -3 is an int, 9000000000 needs 64 bits, and
  // 18446744073709551615 is beyond the signed 64-bit range and so becomes a double.
  const Value expected(ValueMap{
      {"name", Value("Layer \xe4\xb8\xad\n")},
      {"visible", Value(true)},
      {"tag", Value(-3)},
      {"big", Value(std::int64_t{9'000'000'000})},
      {"unsigned", Value(18446744073709551615.0)},
      {"scale", Value(0.5)},
      {"nothing", Value()},
      {"children",
       Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"x", Value(ValueVector{})}})})},
  });
  test::LogCapture capture;
  EXPECT_EQ(eng::parseJson(text), expected);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Json, MalformedTextLogsOneLineAndGivesNull) {
  // The last case is well-formed, with 5000 brackets opened and closed, so only a limit on depth
  // can refuse it.
  const std::pair<const char*, std::string> cases[] = {
      {"unclosed", "{\"a\": 1"},
      {"trailing comma", "[1, 2,]"},
      {"single quotes", "{'a': 1}"},
      {"empty", ""},
      {"trailing text", "{} x"},
      {"not UTF-8", "\"\xff\xfe\""},
      {"nested too deeply", std::string(5000, '[') + std::string(5000, ']')},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    test::LogCapture capture;
    EXPECT_TRUE(eng::parseJson(text).isNull());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("Json: parseJson: "), 1);
  }
}

TEST(Json, WrittenTextReadsBackTheSameValues) {
  const Value original(ValueMap{
      {"text", Value("quote \" backslash \\ tab\t \xe6\x96\x87")},
      {"list", Value(ValueVector{Value(1), Value(2.25), Value(false), Value()})},
      {"wide", Value(std::int64_t{1} << 50)},
      {"nested", Value(ValueMap{{"empty", Value(ValueMap{})}})},
  });
  EXPECT_EQ(eng::parseJson(eng::writeJson(original)), original);
  // The keys go in as b, a and come out as a, b, so the text has a fixed order that can be
  // compared.
  EXPECT_EQ(eng::writeJson(Value(ValueMap{{"b", Value(1)}, {"a", Value("x")}})),
            R"({"a":"x","b":1})");
  // JSON object keys must be strings, so the integer key 7 is written as "7".
  EXPECT_EQ(eng::writeJson(Value(eng::ValueMapIntKey{{7, Value(true)}})), R"({"7":true})");
  // A byte that is not valid UTF-8 is replaced by U+FFFD, the three bytes ef bf bd, and the rest
  // of the string is kept.
  EXPECT_EQ(eng::writeJson(Value("bad \xff byte")), "\"bad \xef\xbf\xbd byte\"");
}

TEST(Json, ReadsFilesThroughFileUtils) {
  test::TempFolder folder;
  folder.write("ui/layout.json", R"({"widgetTree": {"tag": 5}})");
  folder.write("ui/broken.json", "{");
  eng::FileUtils::getInstance().setResourceRoot(folder.path());

  const Value layout = eng::readJsonFile("ui/layout.json");
  EXPECT_EQ(layout.asValueMap().at("widgetTree").asValueMap().at("tag").asInt(), 5);

  test::LogCapture capture;
  EXPECT_TRUE(eng::readJsonFile("ui/missing.json").isNull());
  EXPECT_TRUE(eng::readJsonFile("ui/broken.json").isNull());
  EXPECT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.count("readJsonFile: no file ui/missing.json"), 1);
  // A missing file is logged by the name that was requested, a broken one by the full path it was
  // found at.
  EXPECT_EQ(capture.count("readJsonFile: " + (folder / "ui/broken.json")), 1);
}

}  // namespace
