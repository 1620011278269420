/*
 * Checks that XML property lists become Value trees and that written ones read back unchanged.
 * Most tests compare whole trees wrapped in Value, so a wrong type fails as surely as a wrong
 * number. Reading a list demands a dict at the root and gives an empty one on failure, whereas
 * parsePlist takes other roots and gives null. Each failure is expected to log exactly one line.
 */
#include "eng/io/plist.h"

#include <gtest/gtest.h>

#include "eng/io/file_utils.h"
#include "engine/base/value_printer.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Repeats all the opening tags and then all the closing ones, so the result is balanced: "<array>"
// with depth 2 gives two opening tags followed by two closing tags.
std::string nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(Plist, ReadsEveryElementKind) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- a comment between entries -->
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>ptm_ratio</key><real>32.5</real>
  </dict>
  <key>anchorpoint</key><string>{0.5,0.25}</string>
  <key>spaces</key><string>   </string>
  <key>cdata</key><string>a<![CDATA[<b>&]]>c</string>
  <key>escaped</key><string>&lt;&amp;&gt; &#x4E2D;</string>
  <key>big</key><integer>-9000000000</integer>
  <key>plus</key><integer> +5 </integer>
  <key>tiny</key><real>1e-3</real>
  <key>isSensor</key><false/>
  <key>on</key><true/>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>bytes</key><data>
    SGVs bG8A
    Af8=
  </data>
  <key>fixtures</key>
  <array>
    <dict><key>fixture_type</key><string>POLYGON</string></dict>
    <array/>
    <integer>7</integer>
  </array>
  <key>empty</key><dict/>
</dict>
</plist>)";
  // Whitespace matters in some elements only: " +5 " reads as 5 and the line breaks inside the
  // base64 data are skipped, but the string of three spaces is kept. A date stays plain text. The
  // data decodes to 8 bytes, five letters followed by 00, 01 and ff, and the explicit length keeps
  // the zero from ending the expected string early.
  const ValueMap expected{
      {"metadata", Value(ValueMap{{"format", Value(2)}, {"ptm_ratio", Value(32.5)}})},
      {"anchorpoint", Value("{0.5,0.25}")},
      {"spaces", Value("   ")},
      {"cdata", Value("a<b>&c")},
      {"escaped", Value("<&> \xe4\xb8\xad")},
      {"big", Value(std::int64_t{-9'000'000'000})},
      {"plus", Value(5)},
      {"tiny", Value(1e-3)},
      {"isSensor", Value(false)},
      {"on", Value(true)},
      {"when", Value("2024-01-02T03:04:05Z")},
      {"bytes", Value(std::string("Hello\0\x01\xff", 8))},
      {"fixtures", Value(ValueVector{Value(ValueMap{{"fixture_type", Value("POLYGON")}}),
                                     Value(ValueVector{}), Value(7)})},
      {"empty", Value(ValueMap{})},
  };
  test::LogCapture capture;
  EXPECT_EQ(Value(eng::readPlistData(text)), Value(expected));
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Plist, WritingAndReadingBackKeepsEveryValue) {
  // Several values break under a careless writer. XML turns a raw CR LF into a lone LF, so the
  // carriage return has to be escaped to survive. The ten bytes of "binary" contain a zero and are
  // not UTF-8, so they cannot be written as plain XML text. 1.0 / 3.0 needs up to 17 significant
  // digits to come back as the same double.
  const ValueMap original{
      {"flag", Value(true)},
      {"off", Value(false)},
      {"int", Value(-42)},
      {"int64", Value(std::int64_t{1} << 40)},
      {"third", Value(1.0 / 3.0)},
      {"huge", Value(1e300)},
      {"markup", Value("<a href=\"x\">&amp;</a> 'q'\ttab\nline\r\n \xe4\xb8\xad\xe6\x96\x87")},
      {"spaces", Value("  padded  ")},
      {"empty", Value("")},
      {"binary", Value(std::string("\0\x01\xfe\xff bytes", 10))},
      {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})})},
      {"nested", Value(ValueMap{{"inner", Value(ValueMap{{"deep", Value(3.5)}})}})},
  };
  test::LogCapture capture;
  const std::string text = eng::writePlist(original);
  EXPECT_EQ(Value(eng::readPlistData(text)), Value(original)) << text;

  // Forms without a plist twin: a float reads back as a double, int keys as text, nulls vanish.
  const ValueMap converted{{"float", Value(0.5f)},
                           {"byNumber", Value(eng::ValueMapIntKey{{3, Value("c")}})},
                           {"nothing", Value()}};
  // 0.5 is exact both as a float and as a double, so the widened value can be compared for
  // equality.
  const ValueMap expected{{"float", Value(0.5)}, {"byNumber", Value(ValueMap{{"3", Value("c")}})}};
  EXPECT_EQ(Value(eng::readPlistData(eng::writePlist(converted))), Value(expected));
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Plist, FileRoundTripThroughFileUtils) {
  test::TempFolder folder;
  auto& files = eng::FileUtils::getInstance();
  files.setResourceRoot(folder.path());
  const ValueMap dict{{"particles", Value(ValueVector{Value(1.5), Value("good")})}};
  ASSERT_TRUE(eng::writePlistFile(dict, folder / "good.plist"));
  // Written by full path but read by bare name, so the read depends on the resource root set
  // above.
  EXPECT_EQ(Value(eng::readPlistFile("good.plist")), Value(dict));

  test::LogCapture capture;
  EXPECT_TRUE(eng::readPlistFile("missing.plist").empty());
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.count("readPlistFile: no file missing.plist"), 1);
}

TEST(Plist, MalformedListsLogOneLineAndGiveAnEmptyDict) {
  // Holds only the opening tag; each case that uses it closes the list itself or leaves it open on
  // purpose.
  const std::string wrap = "<plist version=\"1.0\">";
  // Some of these are sound XML and fail on a rule of the format. 12x must not read as 12,
  // 99999999999999999999 is beyond the 64-bit limit of about 9.2e18, and base64 may not go on
  // after its padding. An array root is refused because the caller gets a dict, and the 2000
  // balanced arrays because of their depth.
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "this is not a property list"},
      {"empty", ""},
      {"unclosed", wrap + "<dict><key>a</key><string>x</string>"},
      {"key without value", wrap + "<dict><key>a</key></dict></plist>"},
      {"value without key", wrap + "<dict><string>x</string></dict></plist>"},
      {"unknown element", wrap + "<dict><key>a</key><color>red</color></dict></plist>"},
      {"bad integer", wrap + "<dict><key>a</key><integer>12x</integer></dict></plist>"},
      {"integer too big",
       wrap + "<dict><key>a</key><integer>99999999999999999999</integer></dict></plist>"},
      {"bad real", wrap + "<dict><key>a</key><real>one</real></dict></plist>"},
      {"bad data", wrap + "<dict><key>a</key><data>**==</data></dict></plist>"},
      {"data after padding", wrap + "<dict><key>a</key><data>QQ==QQ==</data></dict></plist>"},
      {"array root", wrap + "<array><integer>1</integer></array></plist>"},
      {"no value", wrap + "</plist>"},
      {"nested too deeply",
       wrap + "<dict><key>a</key>" + nested("<array>", "</array>", 2000) + "</dict></plist>"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    test::LogCapture capture;
    EXPECT_TRUE(eng::readPlistData(text).empty());
    EXPECT_EQ(capture.lines().size(), 1u);
    // The message carries the prefix of the public call, whichever rule the text broke.
    EXPECT_EQ(capture.count("Plist: readPlistData: "), 1);
  }
}

TEST(Plist, ParsePlistAcceptsAnyRoot) {
  // The same array root that readPlistData refuses is accepted here, and neither the XML header
  // nor a version attribute is needed.
  const Value root = eng::parsePlist("<plist><array><integer>1</integer><true/></array></plist>");
  EXPECT_EQ(root, Value(ValueVector{Value(1), Value(true)}));
  test::LogCapture capture;
  // Failure gives null, which a caller can tell apart from a list that is really empty.
  EXPECT_TRUE(eng::parsePlist("<plist><array>").isNull());
  EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
