// One scripted day of a player through the award panels, with the game screen's rules for
// opening them played by the test: the store and the request log at the end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bridge/recording_host.h"
#include "data/achievement_manager.h"
#include "data/achievement_template.h"
#include "data/util_instance.h"
#include "panels/achievement_pop_layer.h"
#include "panels/daily_task_layer.h"
#include "panels/die_layer.h"
#include "panels/fake_game_screen.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_button.h"
#include "ui/zo_scroll_item.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

using testing::Contains;
using testing::StartsWith;

constexpr int kAnalyticsCode = 43;

class AwardPanelsDayTest : public test::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    MuToolbar::resetKeyClickedTimes();
    game_->onDieLayer = [this] { showDieLayer(); };
  }
  static UtilInstance& record() { return *UtilInstance::getInstance(); }
  template <class Panel>
  void closeAndSettle(Panel& panel) {
    tap(centreOf(*panel.getCloseButton()));
    advance(0.5f);
    MuToolbar::resetKeyClickedTimes();
  }
  void openDaily(DailyTaskActionType type) {
    eng::RefPtr<DailyTaskLayer> panel(addCentred(DailyTaskLayer::create(768, 1363, type), 9));
    advance(2.0f);
    closeAndSettle(*panel);
  }
  // The game screen's addDieLayer and showDieLayer: one game-over panel, shown.
  void showDieLayer() {
    if (die_ == nullptr) {
      die_ = DieLayer::create(768, 1363, 0, true, screen_.get());
      ASSERT_NE(die_, nullptr);
      die_->setName("dieLayer");
      game_->addChild(die_.get(), 4);
    }
    die_->setVisible(true);
  }

  test::RecordingHost host_;
  eng::RefPtr<DieLayer> die_;
};

TEST_F(AwardPanelsDayTest, LoginRunShareAndAnAchievementInOneDay) {
  record().setMoney(0);
  // Launch on a new day.
  ASSERT_TRUE(record().rollOverDailyTasks(UtilInstance::todayDateNumber()));
  openDaily(kDailyTaskNewDay);
  EXPECT_EQ(record().getMoney(), 100);

  // A run of 45 floors: the daily panel stands in for the game-over panel.
  FloorManager& run = endedRun(45);
  const int afterRun = record().getMoney();  // the landings paid
  ASSERT_GT(run.getFloorCount(), 39);
  ASSERT_FALSE(record().getFloorAwardIsReached());
  record().setFloorAwardIsReached(true);
  openDaily(kDailyTaskFloorTask);
  EXPECT_EQ(record().getMoney(), afterRun + 300);
  ASSERT_NE(die_, nullptr) << "the game-over panel follows";
  advance(0.4f);

  // A share from the game-over panel: hidden, the daily panel, shown again.
  tap(centreOf(*die_->getShareButton()));
  EXPECT_EQ(screen_->count("share"), 1);
  record().setShareAwardIsReached(true);
  die_->setVisible(false);
  openDaily(kDailyTaskShareTask);
  EXPECT_EQ(record().getMoney(), afterRun + 800);
  EXPECT_TRUE(die_->isVisible());
  EXPECT_EQ(game_->count("dailyButton off"), 1);

  // The achievements from the game-over panel: the run reached one at least.
  ASSERT_TRUE(AchievementManager::getInstance()->getAchieveHaveNew());
  tap(centreOf(*die_->getAchieveButton()));
  ASSERT_EQ(screen_->count("achievements 2"), 1);
  eng::RefPtr<AchievementPopLayer> achievements(
      addCentred(AchievementPopLayer::create(768, 1363, eng::Color4B(255, 255, 255, 0),
                                             AchievementPopLayer::kFromDie, screen_->lastSender),
                 8));
  advance(0.7f);
  EXPECT_FALSE(die_->isVisible());
  eng::Node* frame =
      achievements->getList()->getItem(0)->getContentNode()->getChildren().front().get();
  auto* collect = dynamic_cast<ZoButton*>(frame->getChildByName(AchievementPopLayer::kCollectName));
  ASSERT_NE(collect, nullptr);
  const auto id = static_cast<AchieveCfg>(collect->getTag());
  tap(centreOf(*collect));
  closeAndSettle(*achievements);
  EXPECT_TRUE(die_->isVisible());

  // The store and the request log.
  UtilInstance& player = record();
  EXPECT_TRUE(player.getLoginAwardIsGot());
  EXPECT_TRUE(player.getFloorAwardIsGot());
  EXPECT_TRUE(player.getShareAwardIsGot());
  EXPECT_TRUE(AchievementManager::getInstance()->getAchieveGotByID(id));
  EXPECT_FALSE(AchievementManager::getInstance()->getAchieveHaveNew());
  const AchievementTemplate* row = AchievementTable::Tem(AchievementManager::rowKey(id));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(player.getMoney(), afterRun + 800 + row->achievementPayout());
  const std::vector<std::string> analytics = host_.textsOf(kAnalyticsCode);
  EXPECT_THAT(analytics, Contains(StartsWith("achievement,")));
  EXPECT_THAT(analytics, Contains(StartsWith("achievementAward,")));
  EXPECT_EQ(game_->count("addDieLayer"), 1);
  EXPECT_EQ(game_->count("showDieLayer"), 1);
  EXPECT_EQ(game_->tapsReached, 0);
}

}  // namespace
