/*
 * Checks the replay text format in both directions: what the format functions write must parse
 * back to the same values, and a damaged file must give no replay but a one-line reason. The round
 * trip builds its file with fileOf, while the fault cases spell out their text, many of them on
 * top of kHead. Records do not hold their frame number; the writer passes in the count of frames
 * so far, and the parser checks it against its own count.
 */
#include "scripted/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using host::replay::Record;
using TouchCode = eng::EventTouch::EventCode;

// The file a recorder writes: the header, the records with their frame numbers, the end line.
std::string fileOf(const host::replay::Header& header, const std::vector<Record>& records) {
  std::string text = host::replay::formatHeader(header);
  std::int64_t frames = 0;
  for (const Record& record : records) {
    // The count is passed before this record is added to it. A key that follows one frame is
    // therefore written with 1, and the end line carries the total.
    text += host::replay::formatRecord(record, frames);
    if (std::holds_alternative<host::replay::Frame>(record)) ++frames;
  }
  return text + host::replay::formatEnd(frames);
}

TEST(ReplayFile, EveryRecordReadsBackExactly) {
  const host::replay::Header header{
      4'000'000'000U, 1'766'650'000'123, 21, 30, {5.5f, 0.1f, 768.0f}};
  const std::vector<Record> records = {
      host::replay::Frame{105, 0.000105f},
      host::replay::Touches{TouchCode::BEGAN, {0, 3}, {{0.1f, 681.5f}, {-2.5e-7f, 1363.0f}}},
      host::replay::Key{eng::KeyCode::MENU, true},
      host::replay::Frame{16667, 1.0f / 60.0f},
      host::replay::Key{eng::KeyCode::BACK, false},
      host::replay::LifecycleMove{true},
      host::replay::Pass{31000},
      host::replay::LifecycleMove{false},
      host::replay::HostAnswer{9, -2, "a \"quoted\"\nline, tab\t and 中文"},
      host::replay::Touches{TouchCode::CANCELLED, {7}, {{384.0f, 600.0f}}},
      host::replay::Frame{16666, 0.016666f},
  };
  const host::replay::ParseResult parsed = host::replay::parse(fileOf(header, records));
  ASSERT_TRUE(parsed.replay.has_value()) << parsed.error;
  const host::replay::Replay& replay = *parsed.replay;
  EXPECT_EQ(replay.header.seed, header.seed);
  EXPECT_EQ(replay.header.startMillis, header.startMillis);
  EXPECT_EQ(replay.header.scene, header.scene);
  EXPECT_EQ(replay.header.autoplayFloors, header.autoplayFloors);
  EXPECT_EQ(replay.header.autoplayOffsets, header.autoplayOffsets);
  ASSERT_EQ(replay.records.size(), records.size());
  // Written again, every record gives the same line: nothing was lost on the way.
  std::int64_t frames = 0;
  // Comparing the written lines covers every record type without an equality operator for each.
  // Both sides get the same frame count, so a difference can only come from the record.
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(host::replay::formatRecord(replay.records[i], frames),
              host::replay::formatRecord(records[i], frames));
    if (std::holds_alternative<host::replay::Frame>(records[i])) ++frames;
  }
  // Equal lines would not show a loss made by the writing itself, since both sides would lose the
  // same digits. Some values are therefore also compared directly, bit-sensitive floats and
  // escaped text among them.
  const auto& touches = std::get<host::replay::Touches>(replay.records[1]);
  EXPECT_EQ(touches.points[1].x, -2.5e-7f);
  EXPECT_EQ(std::get<host::replay::Frame>(replay.records[3]).dt, 1.0f / 60.0f);
  EXPECT_EQ(std::get<host::replay::HostAnswer>(replay.records[8]).text,
            "a \"quoted\"\nline, tab\t and 中文");
}

// The name also becomes the end of the test's name, so it must be unique and use only letters,
// digits and underscores.
struct BadFile {
  const char* name;
  std::string text;
  const char* error;  // a part of the message
};
// GoogleTest finds this by argument lookup and prints the short name instead of the raw bytes of
// the struct.
void PrintTo(const BadFile& row, std::ostream* out) { *out << row.name; }

const std::string kHead = "tovira-replay 1\nseed 7\nstart 0\n";

class ReplayFileFault : public testing::TestWithParam<BadFile> {};

TEST_P(ReplayFileFault, IsRefusedWithTheLineAndTheReason) {
  const host::replay::ParseResult parsed = host::replay::parse(GetParam().text);
  EXPECT_FALSE(parsed.replay.has_value());
  EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
}

// The garbage text is split into two literals because the E after \x7f would be read as part of
// the hex escape. The seed 4294967296 is 2^32, one more than 32 bits hold. A file with whole
// records but no end line still counts as cut short.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayFileFault,
    testing::Values(
        BadFile{"empty", "", "cut short"},
        BadFile{"garbage",
                "\x7f"
                "ELF\x02\x01\x01",
                "line 1: not a replay file"},
        BadFile{"another_version", "tovira-replay 2\nseed 7\nstart 0\nend 0\n",
                "line 1: version 2, but this build plays version 1"},
        BadFile{"no_seed", "tovira-replay 1\nstart 0\nend 0\n", "line 2: expected the seed"},
        BadFile{"cut_line", kHead + "frame 16667 0.016666668\ntouch 1 beg", "line 5:"},
        BadFile{"cut_before_the_end", kHead + "frame 16667 0.016666668\n", "cut short"},
        BadFile{"cut_in_a_frame", kHead + "frame 166", "line 4: \"frame\" takes 2 values"},
        BadFile{"no_number", kHead + "frame sixteen 0.016\nend 1\n",
                "line 4: \"sixteen\" is not a number"},
        BadFile{"number_with_tail", kHead + "frame 16667x 0.016\nend 1\n", "not a number"},
        BadFile{"seed_out_of_range", "tovira-replay 1\nseed 4294967296\nstart 0\nend 0\n",
                "line 2:"},
        BadFile{"not_finite", kHead + "frame 16667 nan\nend 1\n", "not a number in range"},
        BadFile{"negative_step", kHead + "frame -5 0.01\nend 1\n", "not a number in range"},
        BadFile{"wrong_frame", kHead + "frame 1 0.1\nkey 0 back down\nend 1\n",
                "line 5: an input of frame 0 after 1 frames"},
        BadFile{"unknown_key", kHead + "key 0 home down\nend 0\n", "unknown key"},
        BadFile{"too_many_touches",
                kHead + "touch 0 began" +
                    [] {
                      // Seventeen groups of id, x and y, numbered 0 to 16: one touch more than a
                      // line may carry.
                      std::string pairs;
                      for (int i = 0; i < 17; ++i) pairs += " " + std::to_string(i) + " 1 2";
                      return pairs;
                    }() +
                    "\nend 0\n",
                "up to 16 touches"},
        BadFile{"host_text_not_json", kHead + "host 0 9 0 hello\nend 0\n", "JSON string"},
        BadFile{"end_miscounted", kHead + "frame 1 0.1\nend 2\n", "counts 2 frames"},
        BadFile{"after_the_end", kHead + "end 0\nframe 1 0.1\n", "line 5: text after the end"},
        BadFile{"header_after_records", kHead + "frame 1 0.1\nscene 21\nend 1\n",
                "after the first record"},
        BadFile{"offsets_missing", kHead + "autoplay-offsets\nend 0\n", "takes 1 to 64 values"},
        BadFile{"offset_out_of_range", kHead + "autoplay-offsets 5.5 769\nend 0\n",
                "\"769\" is not a number in range"},
        BadFile{"offsets_after_records", kHead + "frame 1 0.1\nautoplay-offsets 5\nend 1\n",
                "after the first record"}),
    [](const testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

}  // namespace
