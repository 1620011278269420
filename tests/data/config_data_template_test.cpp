/*
 * Exercises the keyed table template with a tiny row type that counts its own builds, which tells
 * a cached lookup from a rebuild. The table is built on the first lookup under a language and
 * again once the language source gives another name. The table and the counter are static and
 * outlive each test, so tests compare the counter with an earlier reading and not with a fixed
 * number.
 */
#include "data/config_data_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoped_table_language.h"
#include "support/log_capture.h"

namespace {

// A small table whose builds are counted; values carry the language they were built for.
struct CountedRow {
  std::string key;
  std::string value;

  static inline int builds = 0;
  // The rows are out of key order and hold Common:001 twice; the ordering and duplicate tests
  // depend on both.
  static std::vector<CountedRow> makeRows(const std::string& language) {
    ++builds;
    return {{"Common:002", "two " + language},
            {"Common", "group " + language},
            {"CommonX", "x"},
            {"Common:001", "first"},
            {"Other:001", "other"},
            {"Common:001", "second"}};
  }
};

using Table = ConfigDataTemplate<CountedRow>;

// Each test starts on a language no other test uses, so its first lookup builds the table.
class ConfigDataTemplateTest : public ::testing::Test {
 protected:
  test::ScopedTableLanguage language_{
      ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

std::vector<std::string> keysOf(const std::vector<const CountedRow*>& rows) {
  std::vector<std::string> keys;
  for (const CountedRow* row : rows) keys.push_back(row->key);
  return keys;
}

TEST_F(ConfigDataTemplateTest, BuildsOnceWhileTheLanguageStays) {
  const int before = CountedRow::builds;
  const CountedRow* first = Table::Tem("Common:002");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CountedRow::builds, before + 1);

  EXPECT_EQ(Table::Tem("Common:002"), first);
  (void)Table::Lis("Common");
  // An explicit initialisation under an unchanged language is no rebuild, so pointers handed out
  // before still match.
  Table::InitData();
  EXPECT_EQ(CountedRow::builds, before + 1);
  EXPECT_EQ(Table::Tem("Common:002"), first);
}

TEST_F(ConfigDataTemplateTest, RebuildsForTheNewLanguageAfterAChange) {
  language_.set("English");
  ASSERT_NE(Table::Tem("Common:002"), nullptr);
  EXPECT_EQ(Table::Tem("Common:002")->value, "two English");
  // Read after the English build, so the differences below count the later changes alone.
  const int before = CountedRow::builds;

  language_.set("Chinese");
  EXPECT_EQ(Table::Tem("Common:002")->value, "two Chinese");
  EXPECT_EQ(Table::Tem("Common")->value, "group Chinese");
  EXPECT_EQ(CountedRow::builds, before + 1);

  language_.set("English");
  EXPECT_EQ(Table::Tem("Common")->value, "group English");
  // Going back to English builds once more: the earlier English rows were not kept for reuse.
  EXPECT_EQ(CountedRow::builds, before + 2);
}

TEST_F(ConfigDataTemplateTest, UnknownKeyIsNullAndLeavesTheTableAsItWas) {
  const CountedRow* known = Table::Tem("Other:001");
  const int before = CountedRow::builds;

  EXPECT_EQ(Table::Tem("missing"), nullptr);
  EXPECT_EQ(Table::Tem(""), nullptr);
  EXPECT_EQ(Table::Tem("Other"), nullptr);  // a group name is not a key
  EXPECT_EQ(Table::Tem("Other:001"), known);
  EXPECT_EQ(Table::Lis("Other").size(), 1u);
  EXPECT_EQ(CountedRow::builds, before);
}

TEST_F(ConfigDataTemplateTest, DuplicateKeyIsRefusedWithOneLogLine) {
  // Must be in place before the first lookup, because the duplicate is logged while the table is
  // built. The later lookups add no line.
  test::LogCapture capture;
  ASSERT_NE(Table::Tem("Common:001"), nullptr);
  EXPECT_EQ(Table::Tem("Common:001")->value, "first");
  EXPECT_EQ(Table::Lis("Common:001").size(), 1u);
  EXPECT_EQ(capture.count("duplicate key \"Common:001\""), 1);
  EXPECT_EQ(capture.lines().size(), 1u);
}

// A group matches whole names up to a colon, not any prefix: Common takes Common:001 but not
// CommonX, and Common:00 finds nothing. A trailing colon in the request changes nothing.
TEST_F(ConfigDataTemplateTest, LisSelectsTheGroupUpToTheColonInKeyOrder) {
  const struct {
    const char* group;
    std::vector<std::string> keys;
  } cases[] = {
      {"Common", {"Common", "Common:001", "Common:002"}},
      {"Common:", {"Common", "Common:001", "Common:002"}},
      {"Common:002", {"Common:002"}},
      {"Common:00", {}},
      {"Comm", {}},
      {"CommonX", {"CommonX"}},
      {"Nothing", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keysOf(Table::Lis(c.group)), c.keys) << "group " << c.group;
  }
}

TEST_F(ConfigDataTemplateTest, LisRefillsItsListOnEveryCall) {
  const std::vector<const CountedRow*>& common = Table::Lis("Common");
  ASSERT_EQ(common.size(), 3u);
  const std::vector<const CountedRow*>& other = Table::Lis("Other");
  // The second call has overwritten what the first reference shows, so a caller must copy a list
  // it needs beyond the next call.
  EXPECT_EQ(&other, &common);  // one shared buffer
  EXPECT_EQ(keysOf(other), std::vector<std::string>{"Other:001"});
}

}  // namespace
