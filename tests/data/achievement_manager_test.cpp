/*
 * Drives the achievement flags and the play counter through the manager and checks the result in
 * the manager, in the raw settings store beneath it and in what the host recorded. The fixture
 * gives each test an empty store and its own host, so stored keys and reported lines can be
 * compared exactly. Stored keys are numbered from 00 and table rows from 01, and many expectations
 * rest on that shift of one. Reopening the store between a write and a read stands for a restart.
 * The play count test uses no store, because it calls a static function of the number alone.
 */
#include "data/achievement_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "data/achievement_template.h"
#include "data/temp_store.h"
#include "eng/io/user_default.h"

namespace {

// Passed to the recording host to pick out the achievement reports, so the lists compared below
// hold no other requests.
constexpr int kAnalyticsCode = 43;

// A fresh settings store and a host that records what the game sends it.
class AchievementRecords : public testing::Test {
 protected:
  static AchievementManager& records() { return *AchievementManager::getInstance(); }
  static eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
  [[nodiscard]] std::vector<std::string> analytics() const { return host_.textsOf(kAnalyticsCode); }
  // Looks the expected title up in the table instead of repeating it. A missing row adds a failure
  // and gives an empty string, so the calling loop goes on without touching a null pointer.
  static std::string title(AchieveCfg id) {
    const AchievementTemplate* row = AchievementTable::Tem(AchievementManager::rowKey(id));
    EXPECT_NE(row, nullptr) << AchievementManager::rowKey(id);
    return row != nullptr ? row->title : std::string();
  }

  test::TempStore store_;
  test::RecordingHost host_;
};

// Relies on the enumerators running without gaps from 0 to kAchieveCount - 1. One added below the
// count is picked up by itself.
std::vector<AchieveCfg> everyAchievement() {
  std::vector<AchieveCfg> all;
  for (int value = 0; value < kAchieveCount; ++value) all.push_back(static_cast<AchieveCfg>(value));
  return all;
}

TEST_F(AchievementRecords, AFreshInstallGetsEveryDefaultAndTheMarkerOnce) {
  ASSERT_FALSE(store().hasKey("isHaveAchieve"));
  // This first read is what writes the defaults, so it has to come before the direct looks into
  // the store.
  EXPECT_EQ(records().getPlayCount(), 0);
  EXPECT_EQ(store().getStringForKey("isHaveAchieve"), "isHaveAchieve");
  // Counts the play counter and three flags per achievement, but not the marker: 1 + 11 * 3 = 34.
  int defaults = store().hasKey("buildTower") ? 1 : 0;
  for (int n = 0; n < kAchieveCount; ++n) {
    for (const std::string& key :
         {eng::formatString("achi%02d", n), eng::formatString("achi%02dGot", n),
          eng::formatString("achi%02dNew", n)}) {
      EXPECT_TRUE(store().hasKey(key)) << key;
      // The fallback is true, so false can only come from an entry that is really stored.
      EXPECT_FALSE(store().getBoolForKey(key, true)) << key;
      defaults += store().hasKey(key) ? 1 : 0;
    }
  }
  EXPECT_EQ(defaults, 34);
  EXPECT_FALSE(store().hasKey("achi11")) << "stored keys run from 00 to 10";

  records().setPlayCount(7);
  records().setAchievedByID(kAchieveSpire20, true);
  store_.reopen();
  EXPECT_EQ(records().getPlayCount(), 7) << "defaults are written only without the marker";
  EXPECT_TRUE(records().getAchievedByID(kAchieveSpire20));
}

TEST_F(AchievementRecords, ReachingUsesTheValueForTheEntriesAndTheNextRowForTheTitle) {
  // This enumerator has the value 4: its flags live under achi04, while its title comes from row
  // achi05.
  records().setAchievedByID(kAchieveSpire35, true);
  EXPECT_TRUE(store().getBoolForKey("achi04"));
  EXPECT_TRUE(store().getBoolForKey("achi04New"));
  EXPECT_FALSE(store().getBoolForKey("achi05"));
  EXPECT_FALSE(records().getAchieveGotByID(kAchieveSpire35));
  EXPECT_THAT(analytics(), testing::ElementsAre("achievement,登天之塔"));  // the row "achi05"

  records().setAchievedByID(kAchieveSpire35, true);
  // The setter does not look at the old flag, so a caller that wants a single report must check it
  // first.
  EXPECT_EQ(analytics().size(), 2U) << "a second call reports again";
}

TEST_F(AchievementRecords, EveryAchievementReportsItsOwnTitle) {
  for (const AchieveCfg id : everyAchievement()) {
    // Drops the previous round's reports, so the list holds exactly this achievement's two lines,
    // reached before award.
    host_.requests.clear();
    records().setAchievedByID(id, true);
    records().setAchieveGotByID(id, true);
    EXPECT_THAT(analytics(),
                testing::ElementsAre("achievement," + title(id), "achievementAward," + title(id)))
        << AchievementManager::rowKey(id);
    EXPECT_TRUE(records().getAchievedByID(id));
    EXPECT_TRUE(records().getAchieveGotByID(id));
  }
  EXPECT_EQ(AchievementManager::rowKey(kAchieveTower50), "achi01");
  EXPECT_EQ(AchievementManager::rowKey(kAchieveTowers400), "achi11");
  // The last enumerator is 10, so its stored key ends in 10 and its row key in 11.
  EXPECT_EQ(AchievementManager::reachedKey(kAchieveTowers400), "achi10");
}

TEST_F(AchievementRecords, ClearingAFlagReportsNothing) {
  records().setAchievedByID(kAchievePerfect15, true);
  records().setAchieveGotByID(kAchievePerfect15, true);
  // The two calls above reported as well; without this the final emptiness check would fail.
  host_.requests.clear();
  records().setAchievedByID(kAchievePerfect15, false);
  records().setAchieveGotByID(kAchievePerfect15, false);
  EXPECT_FALSE(records().getAchievedByID(kAchievePerfect15));
  EXPECT_FALSE(records().getAchieveGotByID(kAchievePerfect15));
  EXPECT_TRUE(records().getAchieveNewByID(kAchievePerfect15)) << "only the reached flag changes";
  EXPECT_THAT(analytics(), testing::IsEmpty());
}

TEST_F(AchievementRecords, TheNewHintLastsUntilThePanelClearsItAndComesBackWithTheNext) {
  EXPECT_FALSE(records().getAchieveHaveNew());
  records().setAchievedByID(kAchieveTowers400, true);
  // Its flag is achi10New, which a scan ending one entry early would miss.
  EXPECT_TRUE(records().getAchieveHaveNew()) << "the last achievement counts too";
  records().setAchievedByID(kAchieveTower50, true);
  records().setAchieveNewAllFalse();
  EXPECT_FALSE(records().getAchieveHaveNew());
  EXPECT_TRUE(records().getAchievedByID(kAchieveTower50)) << "seen, still reached";
  records().setAchievedByID(kAchieveImperfect10, true);
  EXPECT_TRUE(records().getAchieveHaveNew());
}

TEST_F(AchievementRecords, RecordsSurviveARestartOfTheProcess) {
  records().setPlayCount(123);
  records().setAchievedByID(kAchieveTower88, true);
  records().setAchieveGotByID(kAchieveTower88, true);
  records().setAchieveNewByID(kAchieveTower88, false);
  store_.reopen();
  EXPECT_EQ(records().getPlayCount(), 123);
  EXPECT_TRUE(records().getAchievedByID(kAchieveTower88));
  EXPECT_TRUE(records().getAchieveGotByID(kAchieveTower88));
  EXPECT_FALSE(records().getAchieveNewByID(kAchieveTower88));
  EXPECT_FALSE(records().getAchievedByID(kAchieveTower150));
}

TEST_F(AchievementRecords, ValuesOfTheWrongTypeOrMissingReadAsTheDefaults) {
  // Writing the marker by hand keeps the first read from storing defaults over the odd values that
  // follow.
  store().setStringForKey("isHaveAchieve", "isHaveAchieve");
  store().setStringForKey("buildTower", "many");
  store().setStringForKey("achi02", "maybe");
  store().setIntegerForKey("achi03", 1);
  store().setBoolForKey("achi05Got", true);
  store_.reopen();

  EXPECT_EQ(records().getPlayCount(), 0);
  EXPECT_FALSE(records().getAchievedByID(kAchieveTower150));
  EXPECT_TRUE(records().getAchievedByID(kAchieveSpire20)) << "a number converts";
  EXPECT_FALSE(records().getAchievedByID(kAchieveTower50)) << "missing";
  EXPECT_FALSE(records().getAchieveHaveNew());
  EXPECT_TRUE(records().getAchieveGotByID(kAchieveImperfect10)) << "nothing else was lost";
  EXPECT_FALSE(store().hasKey("achi00")) << "with the marker present no defaults are written";
}

// Presence of the key decides, not its content. Were the value compared with the marker text, the
// defaults would be written again and 55 would turn into 0.
TEST_F(AchievementRecords, AMarkerOfAnotherTypeStillCountsAsPresent) {
  store().setIntegerForKey("isHaveAchieve", 1);
  store().setIntegerForKey("buildTower", 55);
  EXPECT_EQ(records().getPlayCount(), 55);
}

struct PlayCountCase {
  int playCount;
  // Empty when the count has not reached the lowest threshold.
  std::optional<AchieveCfg> granted;
};

TEST(PlayCountAchievements, StartAt100And200And400Towers) {
  const PlayCountCase cases[] = {
      {0, std::nullopt},        {99, std::nullopt},        {100, kAchieveTowers100},
      {199, kAchieveTowers100}, {200, kAchieveTowers200},  {399, kAchieveTowers200},
      {400, kAchieveTowers400}, {5000, kAchieveTowers400}, {-1, std::nullopt},
  };
  // The highest threshold reached wins: 399 still gives the one for 200, and 5000 stays at the one
  // for 400. Zero and negative counts give nothing.
  for (const PlayCountCase& row : cases) {
    EXPECT_EQ(AchievementManager::achievementForPlayCount(row.playCount), row.granted)
        << row.playCount;
  }
}

}  // namespace
