// The rows of the common, achievement and tips tables. Chinese texts are
// spelt out as UTF-8 bytes so an encoding slip in the tables shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "build_settings.h"
#include "data/achievement_template.h"
#include "data/common_template.h"
#include "data/tips_template.h"
#include "scoped_table_language.h"

namespace {

// Turns a missing row into a text that names the key, so a comparison fails with a readable
// message instead of dereferencing null.
std::string commonValue(const std::string& key) {
  const CommonTemplate* row = CommonTable::Tem(key);
  return row != nullptr ? row->value : "<missing " + key + ">";
}

TEST(CommonTable, StoreAndFeedbackRowsComeFromTheBuildSettings) {
  // Holds for this scope; the destructor puts the previous language source back for the tests that
  // follow.
  test::ScopedTableLanguage language("English");
  EXPECT_EQ(commonValue("Google:THIS_APP_ID"), build_settings::kStoreAppId);
  EXPECT_EQ(commonValue("Google:THIS_APP_STORE_URL"), build_settings::kStoreUrl);
  EXPECT_EQ(commonValue("Google:THIS_APP_STORE_URL_LONG"), build_settings::kStoreUrlLong);
  EXPECT_EQ(commonValue("Google:EMAIL_FEEDBACK"),
            std::string(build_settings::kFeedbackEmail) + "|Feedback about Tovira!(Android) V");
  // The four rows above and the share mail make five. A row added to the group needs its own check
  // and a new count here.
  EXPECT_EQ(CommonTable::Lis("Google").size(), 5u);
}

TEST(CommonTable, ShareMailFollowsTheLanguage) {
  test::ScopedTableLanguage language("English");
  // Bars separate the fields. The first, which holds the address in the feedback row, is empty
  // here, then come the title, the body and an empty last field.
  EXPECT_EQ(commonValue("Google:EMAIL_SHARE"),
            "|Tovira!|Look at the best app for you!\n\nIt's the most fun Kids game.\n\n"
            "Here is a link to Tovira in the App Store: %s|");

  // The same key is read again without an explicit reload; the lookup notices the changed name by
  // itself.
  language.set("Chinese");
  EXPECT_EQ(
      commonValue("Google:EMAIL_SHARE"),
      "|\xe6\x89\x98\xe7\xbb\xb4\xe6\x8b\x89!|\xe6\x89\xbe\xe5\x88\xb0\xe4\xb8\x80\xe4\xb8\xaa"
      "\xe5\xbe\x88\xe5\xa5\xbd\xe7\x8e\xa9\xe7\x9a\x84\xe5\x84\xbf\xe7\xab\xa5\xe6\xb8\xb8\xe6"
      "\x88\x8f\xef\xbc\x8c\xe8\xb5\xb6\xe5\xbf\xab\xe4\xb8\x8b\xe8\xbd\xbd\xe4\xb8\x8b\xe6\x9d"
      "\xa5\xe7\x8e\xa9\xe7\x8e\xa9\xe5\x90\xa7\xef\xbc\x81\n\n\xe8\xbf\x99\xe6\x98\xaf\xe4\xb8"
      "\x8b\xe8\xbd\xbd\xe5\x9c\xb0\xe5\x9d\x80\xef\xbc\x9a %s|");

  language.set("French");  // every language but Chinese shares the English text
  // Nine bytes cover both bars and the Latin title, enough to tell this text from the Chinese one,
  // whose title starts with other bytes.
  EXPECT_EQ(commonValue("Google:EMAIL_SHARE").substr(0, 9), "|Tovira!|");
}

// The text serves as a printf-style format, where a stray percent sign would ask for an argument
// nobody passes. An extra bar would likewise shift the fields.
TEST(CommonTable, ShareMailIsAFormatWithOneTextArgument) {
  test::ScopedTableLanguage language("English");
  for (const char* name : {"English", "Chinese"}) {
    language.set(name);
    const std::string format = commonValue("Google:EMAIL_SHARE");
    // Counting bytes works for the Chinese text too, because bytes of multi-byte UTF-8 characters
    // are 0x80 or higher and cannot equal a percent sign or a bar.
    EXPECT_EQ(std::count(format.begin(), format.end(), '%'), 1) << name;
    EXPECT_NE(format.find("%s|"), std::string::npos) << name;
    EXPECT_EQ(std::count(format.begin(), format.end(), '|'), 3) << name;
  }
}

TEST(AchievementTable, AwardsFactorsAndPayouts) {
  const struct {
    const char* key;
    float factor;
    int award;
    int payout;  // award * factor, truncated; what the achievement panel pays
  } rows[] = {
      {"achi01", 1.0F, 500, 500},  {"achi02", 5.0F, 500, 2500},  {"achi03", 10.0F, 500, 5000},
      {"achi04", 5.0F, 500, 2500}, {"achi05", 10.0F, 500, 5000}, {"achi06", 1.0F, 500, 500},
      {"achi07", 2.5F, 500, 1250}, {"achi08", 10.0F, 500, 5000}, {"achi09", 2.0F, 500, 1000},
      {"achi10", 4.0F, 500, 2000}, {"achi11", 10.0F, 500, 5000},
  };
  for (const auto& expected : rows) {
    const AchievementTemplate* row = AchievementTable::Tem(expected.key);
    ASSERT_NE(row, nullptr) << expected.key;
    // Exact comparison is fine for these factors: whole numbers and 2.5 have exact float values.
    EXPECT_EQ(row->factor, expected.factor) << expected.key;
    EXPECT_EQ(row->award, expected.award) << expected.key;
    // For achi07 this is 500 * 2.5 = 1250. The payout is written out in the rows, so a changed
    // formula shows even when award and factor still match.
    EXPECT_EQ(row->achievementPayout(), expected.payout) << expected.key;
  }
  // Daily tasks pay their award alone.
  for (const auto& [key, award] : {std::pair{"daily01", 100}, {"daily02", 300}, {"daily03", 500}}) {
    const AchievementTemplate* row = AchievementTable::Tem(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_EQ(row->award, award) << key;
    // Daily rows carry a factor as well, so paying them by the achievement product would give 1000
    // for daily01 instead of 100.
    EXPECT_EQ(row->factor, 10.0F) << key;
  }
  // The next number after each series must be absent, so an added row shows up here.
  EXPECT_EQ(AchievementTable::Tem("achi12"), nullptr);
  EXPECT_EQ(AchievementTable::Tem("daily04"), nullptr);
}

TEST(AchievementTable, ChineseTitlesAndTexts) {
  // The literals are split before digits because a hex escape takes in all hex digits after it:
  // \xa7 followed directly by 50 would be read as the single escape \xa750, which does not fit a
  // char. Adjacent literals are joined after their escapes are decoded, so the split leaves no
  // trace in the text.
  const struct {
    const char* key;
    std::string title;
    std::string text;
  } rows[] = {
      {"achi01", "\xe9\xab\x98\xe8\x80\xb8\xe5\x85\xa5\xe4\xba\x91",
       "\xe5\xbb\xba\xe6\x88\x90\xe4\xb8\x80\xe5\xba\xa7"
       "50\xe5\xb1\x82\xe7\x9a\x84\xe5\xa1\x94\xef\xbc\x81"},
      {"achi07", "\xe7\xb2\xbe\xe5\x87\x86\xe6\x97\xa0\xe6\xaf\x94",
       "\xe5\xbb\xba\xe6\x88\x90\xe4\xb8\x80\xe5\xba\xa7\xe8\xbf\x9e\xe7\xbb\xad"
       "15\xe6\xac\xa1\xe5\xae\x8c\xe7\xbe\x8e\xe8\x90\xbd\xe7\xa0\x96\xe7\x9a\x84\xe5\xa1\x94"
       "\xef\xbc\x81"},
      {"achi11",
       "\xe7\x8c\xae\xe7\xbb\x99\xe5\xbb\xba\xe5\xa1\x94\xe8\x80\x85\xe7\x9a\x84\xe8\xb5\x9e\xe6"
       "\xad\x8c",
       "\xe5\xbb\xba\xe6\x88\x90"
       "400\xe5\xba\xa7\xe5\xa1\x94\xef\xbc\x81"},
      {"daily02",
       "\xe5\xae\x8c\xe6\x88\x90\xe4\xb8\x80\xe5\xba\xa7"
       "40\xe5\xb1\x82\xe7\x9a\x84\xe5\xa1\x94",
       "xxx\xef\xbc\x81"},
  };
  for (const auto& expected : rows) {
    const AchievementTemplate* row = AchievementTable::Tem(expected.key);
    // Stops the test at a missing row, since the next lines dereference the pointer.
    ASSERT_NE(row, nullptr) << expected.key;
    EXPECT_EQ(row->title, expected.title) << expected.key;
    EXPECT_EQ(row->text, expected.text) << expected.key;
  }
}

TEST(TipsTable, EveryRowCarriesItsKeyAsTitle) {
  // Eleven numbered tips and three named texts. The list is kept by hand, so a new row has to be
  // added here to be checked.
  const char* keys[] = {"tips01", "tips02",   "tips03",   "tips04",    "tips05",
                        "tips06", "tips07",   "tips08",   "tips09",    "tips10",
                        "tips11", "tipStart", "tipShare", "shareMsg01"};
  for (const char* key : keys) {
    const TipsTemplate* row = TipsTable::Tem(key);
    ASSERT_NE(row, nullptr) << key;
    // Compares characters, not pointers, because title is a string object.
    EXPECT_EQ(row->title, key);
    EXPECT_FALSE(row->text.empty()) << key;
  }
  EXPECT_EQ(TipsTable::Tem("tips12"), nullptr);
}

TEST(TipsTable, ChineseTexts) {
  // A sample of the rows, compared byte for byte; the test above asks of the texts just that they
  // are not empty. The split before 632 keeps its digits out of the preceding hex escape.
  const struct {
    const char* key;
    std::string text;
  } rows[] = {
      {"tips01",
       "\xe6\xa5\xbc\xe5\xb1\x82\xe8\xb6\x8a\xe9\xab\x98\xef\xbc\x8c\xe9\x87\x91\xe5\xb8\x81\xe8"
       "\xb6\x8a\xe5\xa4\x9a\xe5\x93\x9f~"},
      {"tips10",
       "\xe6\x88\x91\xe5\x9b\xbd\xe6\x9c\x80\xe9\xab\x98\xe5\xbb\xba\xe7\xad\x91\xe6\x98\xaf\xe4"
       "\xb8\x8a\xe6\xb5\xb7\xe4\xb8\xad\xe5\xbf\x83\xe5\xa4\xa7\xe5\x8e\xa6\xef\xbc\x8c"
       "632\xe7\xb1\xb3\xe9\xab\x98\xef\xbc\x81"},
      {"tipStart",
       "\xe7\x82\xb9\xe5\x87\xbb\xe5\xb1\x8f\xe5\xb9\x95\xe5\xbc\x80\xe5\xa7\x8b\xe6\xb8\xb8\xe6"
       "\x88\x8f\xe5\x93\x9f~"},
      {"tipShare", "\xe5\xb1\x82~"},
      {"shareMsg01",
       "\xe8\xbf\x99\xe6\x98\xaf\xe6\x88\x91\xe7\x9a\x84\xe3\x80\x8a\xe6\x89\x98\xe7\xbb\xb4\xe6"
       "\x8b\x89\xe3\x80\x8b\xef\xbc\x8c\xe8\xb0\x81\xe8\x83\xbd\xe6\x90\xad\xe7\x9a\x84\xe6\xaf"
       "\x94\xe6\x88\x91\xe9\xab\x98\xef\xbc\x9f"},
  };
  for (const auto& expected : rows) {
    const TipsTemplate* row = TipsTable::Tem(expected.key);
    ASSERT_NE(row, nullptr) << expected.key;
    EXPECT_EQ(row->text, expected.text) << expected.key;
  }
}

}  // namespace
