/*
 * Opens the achievement panel over a fake game screen and plays through listing, collecting and
 * closing it. Each test first sets the achieved, collected and new marks in the shared records,
 * then opens the panel, taps or sends the back key, and advances time by hand so that animations
 * reach a known moment. Results are read from the stored money and records, from the panel's
 * visible parts, and from the calls the fake screens counted. Stored money and the shown balance
 * are checked apart, since the label lags behind the store while it counts up.
 */
#include "panels/achievement_pop_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "data/achievement_template.h"
#include "data/util_instance.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/award_coin_display.h"
#include "panels/die_layer.h"
#include "panels/fake_game_screen.h"
#include "panels/pause_layer.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_button.h"
#include "ui/zo_scroll_item.h"
#include "ui/zo_sprite.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

using testing::ElementsAre;

constexpr int kAnalyticsCode = 43;

class AchievementPopLayerTest : public test::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    MuToolbar::resetKeyClickedTimes();
    // A known starting balance, so that each expected sum is 1000 plus the payouts collected.
    money().setMoney(1000);
  }
  static UtilInstance& money() { return *UtilInstance::getInstance(); }
  static AchievementManager& records() { return *AchievementManager::getInstance(); }
  // The panel as the game screen opens it, popped up.
  AchievementPopLayer* open(int type = AchievementPopLayer::kFromDie, eng::Node* opener = nullptr,
                            float settle = 0.7f) {
    panel_ = addCentred(
        AchievementPopLayer::create(768, 1363, eng::Color4B(255, 255, 255, 0), type, opener), 8);
    advance(settle);
    return panel_.get();
  }
  // The row's parts hang on a frame that is the first child of the item's content node. The other
  // row helpers go through here, so a change in that nesting needs a change in this one place.
  [[nodiscard]] eng::Node* frameAt(int index) const {
    return panel_->getList()->getItem(index)->getContentNode()->getChildren().front().get();
  }
  // The collect button carries the achievement's id as its tag. This also works for a collected
  // row, whose button is hidden but still there.
  [[nodiscard]] int idAt(int index) const {
    return frameAt(index)->getChildByName(AchievementPopLayer::kCollectName)->getTag();
  }
  [[nodiscard]] ZoButton* collectAt(int index) const {
    return dynamic_cast<ZoButton*>(
        frameAt(index)->getChildByName(AchievementPopLayer::kCollectName));
  }
  // A part that does not exist counts as not shown, so a false result does not tell hidden from
  // missing.
  [[nodiscard]] bool shows(int index, const char* part) const {
    const eng::Node* node = frameAt(index)->getChildByName(part);
    return node != nullptr && node->isVisible();
  }
  [[nodiscard]] std::string balanceShown() const {
    return panel_->getCoinDisplay()->getBalanceLabel()->getString();
  }
  static void backKey() {
    eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
  }
  // The award the panel pays for an achievement.
  static int payout(AchieveCfg id) {
    const AchievementTemplate* row = AchievementTable::Tem(AchievementManager::rowKey(id));
    // A missing row gives -1, so a comparison with the expected award fails instead of the test
    // reading a null pointer.
    return row == nullptr ? -1 : row->achievementPayout();
  }

  // Holds a reference of its own, so that after the panel has closed and left its parent,
  // hasChild(panel_.get()) still compares a live pointer.
  eng::RefPtr<AchievementPopLayer> panel_;
};

TEST(AchievementDescription, TowerCountsShowTheirProgressUntilTheTarget) {
  struct Case {
    AchieveCfg id;
    int playCount;
    std::string shown;
  };
  // The count is shown below the target and dropped on reaching it: 199 of 200 gives the suffix,
  // 400 of 400 the plain text. A count of 0 is shown too. kAchieveTower50 has no running count, so
  // 57 adds nothing.
  for (const Case& c :
       {Case{kAchieveTowers100, 57, "T(57 / 100)"}, Case{kAchieveTowers100, 100, "T"},
        Case{kAchieveTowers200, 199, "T(199 / 200)"}, Case{kAchieveTowers400, 400, "T"},
        Case{kAchieveTowers400, 0, "T(0 / 400)"}, Case{kAchieveTower50, 57, "T"}}) {
    EXPECT_EQ(AchievementPopLayer::descriptionOf(c.id, "T", c.playCount), c.shown)
        << c.id << " at " << c.playCount;
  }
}

TEST_F(AchievementPopLayerTest, ListsWaitingThenUnreachedThenCollectedWithTheirMarks) {
  records().setAchievedByID(kAchieveSpire20, true);
  records().setAchieveGotByID(kAchieveSpire20, true);
  // Reaching an achievement also marks it as new, as the next one shows, so the mark has to be
  // cleared after setAchievedByID().
  records().setAchieveNewByID(kAchieveSpire20, false);
  records().setAchievedByID(kAchieveTower88, true);  // reached in the last run: new
  records().setAchievedByID(kAchievePerfect15, true);
  records().setAchieveNewByID(kAchievePerfect15, false);
  open();
  ASSERT_EQ(panel_->getList()->getItemCount(), kAchieveCount);
  std::vector<int> order;
  for (int i = 0; i < kAchieveCount; ++i) order.push_back(idAt(i));
  // Ids 1 and 6 are reached and wait to be collected, 3 is already collected, and the rest are
  // unreached. Within each group the ids rise.
  EXPECT_THAT(order, ElementsAre(1, 6, 0, 2, 4, 5, 7, 8, 9, 10, 3));

  EXPECT_TRUE(shows(0, AchievementPopLayer::kNewName));
  EXPECT_TRUE(collectAt(0)->isTouchSwallowsTouches());
  EXPECT_FALSE(shows(1, AchievementPopLayer::kNewName)) << "seen already";
  EXPECT_TRUE(shows(1, AchievementPopLayer::kCollectName));
  EXPECT_TRUE(collectAt(2)->isGrayEnabled()) << "unreached";
  EXPECT_TRUE(shows(2, AchievementPopLayer::kCollectName));
  EXPECT_FALSE(shows(10, AchievementPopLayer::kCollectName));
  EXPECT_TRUE(shows(10, AchievementPopLayer::kCollectedName));

  tap(centreOf(*collectAt(2)));
  // Row 2 holds id 0, the first unreached one, which is kAchieveTower50. Its button is visible but
  // gray, and a tap on it must change neither the record nor the money.
  EXPECT_FALSE(records().getAchieveGotByID(kAchieveTower50)) << "an unreached one pays nothing";
  EXPECT_EQ(money().getMoney(), 1000);

  tap(centreOf(*panel_->getCloseButton()));
  advance(0.4f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_FALSE(records().getAchieveHaveNew()) << "every new mark is cleared on closing";
  // Opening again builds a new panel from the records. Closing took away the new mark but not the
  // waiting award, so id 1 stays on top with its collect button.
  open();
  EXPECT_EQ(idAt(0), 1);
  EXPECT_FALSE(shows(0, AchievementPopLayer::kNewName));
  EXPECT_TRUE(shows(0, AchievementPopLayer::kCollectName)) << "still waiting to be collected";
}

TEST_F(AchievementPopLayerTest, CollectingStoresTheAwardAtOnceAndCountsTheLabelUp) {
  test::RecordingHost host;
  records().setAchievedByID(kAchieveTower88, true);
  open();
  // Fixes the award as a plain number, so that the 3500 below can be read as 1000 + 2500.
  ASSERT_EQ(payout(kAchieveTower88), 2500);
  EXPECT_EQ(balanceShown(), "1000");
  tap(centreOf(*collectAt(0)));
  EXPECT_EQ(money().getMoney(), 3500) << "stored at once";
  EXPECT_TRUE(records().getAchieveGotByID(kAchieveTower88));
  EXPECT_THAT(host.textsOf(kAnalyticsCode),
              testing::Contains(testing::StartsWith("achievementAward,")));
  EXPECT_FALSE(shows(0, AchievementPopLayer::kCollectName));
  EXPECT_FALSE(shows(0, AchievementPopLayer::kNewName));
  EXPECT_TRUE(shows(0, AchievementPopLayer::kCollectedName));

  advance(1.0f);
  const int shown = std::stoi(balanceShown());
  // One second holds 20 steps of 0.05 s, so the label should be near 1020. The range leaves room
  // for where the frames fall.
  EXPECT_GE(shown, 1015);
  EXPECT_LE(shown, 1021) << "one coin a step of 0.05 s";
  EXPECT_TRUE(panel_->getCoinDisplay()->getArrows()->isVisible());
  advance(1.0f);
  // Seven bounces take 1.4 s, so the arrows are still there after 1 s and gone after 2 s.
  EXPECT_FALSE(panel_->getCoinDisplay()->getArrows()->isVisible()) << "seven bounces of 0.2 s";
  // Brings the time since the collection to 5.1 s, just past the end of the count. At one coin a
  // step the label would be far from 3500, so it has to jump.
  advance(3.1f);
  EXPECT_EQ(balanceShown(), "3500") << "the count jumps to the balance after 5 s";
  EXPECT_FALSE(panel_->getCoinDisplay()->isCounting());

  tap(centreOf(*panel_->getCloseButton()));
  advance(0.4f);
  EXPECT_EQ(game_->count("setMoneyNoAnimate"), 1);
}

TEST_F(AchievementPopLayerTest, ASecondCollectionCountsOnWithoutASecondBounce) {
  records().setAchievedByID(kAchieveTower50, true);
  records().setAchievedByID(kAchievePerfect15, true);
  open();
  AwardCoinDisplay& display = *panel_->getCoinDisplay();
  tap(centreOf(*collectAt(0)));
  const int first = 1000 + payout(kAchieveTower50);
  advance(1.0f);
  EXPECT_TRUE(display.getArrows()->isVisible());
  // Row 1 is still kAchievePerfect15, because collecting row 0 does not sort the open list again.
  tap(centreOf(*collectAt(1)));
  const int second = first + payout(kAchievePerfect15);
  EXPECT_EQ(money().getMoney(), second);
  // The second collection moves the label straight to the first target, and the count continues
  // from there towards the new sum.
  EXPECT_EQ(display.getShownBalance(), first) << "the count goes on from the first balance";
  EXPECT_EQ(display.getTargetBalance(), second);
  advance(0.5f);
  // 1.5 s after the first tap, past its 1.4 s of bouncing. A bounce started by the second tap
  // would still be running.
  EXPECT_FALSE(display.getArrows()->isVisible()) << "the first bounce ends, none follows";
  // This is 4.9 s after the first tap, and the next advance makes it 5.2 s. A count timed from the
  // second tap would run until about 6 s, so the two checks show that the time is not started
  // again.
  advance(3.4f);
  EXPECT_TRUE(display.isCounting());
  advance(0.3f);
  EXPECT_FALSE(display.isCounting()) << "5 s from the first collection";
  EXPECT_EQ(balanceShown(), std::to_string(second));
}

TEST_F(AchievementPopLayerTest, GameOverPanelIsHiddenWhileOpenAndShownAgainOnClosing) {
  DieLayer* die = DieLayer::create(768, 1363, 0, true, screen_.get());
  ASSERT_NE(die, nullptr);
  game_->addChild(die, 4);
  advance(0.4f);
  // Stops 0.1 s into the pop-up, while the opener must still be visible. By 0.3 s it has to be
  // hidden.
  open(AchievementPopLayer::kFromDie, die, 0.1f);
  EXPECT_TRUE(die->isVisible()) << "until the first peak";
  advance(0.2f);
  EXPECT_FALSE(die->isVisible());
  EXPECT_EQ(screen_->count("moreGameWidget off"), 1);
  backKey();
  advance(0.4f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_TRUE(die->isVisible());
  EXPECT_EQ(game_->count("setMoneyNoAnimate"), 1);
}

TEST_F(AchievementPopLayerTest, PausePanelWidgetsAreHiddenWhileOpenAndTheBackKeyIsOurs) {
  PauseLayer* pause = PauseLayer::create(768, 1363, eng::Color4B(0, 0, 0, 63), screen_.get());
  ASSERT_NE(pause, nullptr);
  game_->addChild(pause, 5);
  advance(0.4f);
  open(AchievementPopLayer::kFromPause, pause);
  EXPECT_FALSE(pause->getWidgetContainer()->isVisible());
  EXPECT_TRUE(pause->isVisible()) << "its dim stays under the panel";
  backKey();
  advance(0.4f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_TRUE(pause->getWidgetContainer()->isVisible());
  // Both panels are open when the key is released, and the press must not reach the pause panel as
  // well, or the game would resume under the player.
  EXPECT_FALSE(pause->isClosing()) << "the back key closed only the panel over it";
  EXPECT_EQ(screen_->count("resumeGame"), 0);
}

TEST_F(AchievementPopLayerTest, ClosedDuringThePopUpTheOpenerComesBack) {
  DieLayer* die = DieLayer::create(768, 1363, 0, true, screen_.get());
  ASSERT_NE(die, nullptr);
  game_->addChild(die, 4);
  // Closes the panel before the moment at which the opener would be hidden. The full second that
  // follows gives a late hide time to show itself, which would leave the game-over panel invisible
  // with nothing over it.
  open(AchievementPopLayer::kFromDie, die, 0.05f);
  backKey();
  advance(1.0f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_TRUE(die->isVisible());
}

TEST_F(AchievementPopLayerTest, DimSwallowsTapsAndTheCloseButtonThenTheBackKeyCloseOnce) {
  open(AchievementPopLayer::kFromPause, nullptr);
  tap({30, 30});
  tap({384, 1300});
  advance(0.5f);
  EXPECT_TRUE(hasChild(panel_.get())) << "a tap on the dim does not close";
  EXPECT_EQ(game_->tapsReached, 0);
  EXPECT_FALSE(panel_->getCoinDisplay()->isVisible()) << "shown only for an opener";

  tap(centreOf(*panel_->getCloseButton()));
  // The button is disabled within the tap itself. The back key then comes 0.1 s into the closing,
  // and the single setMoneyNoAnimate call shows that it did not start a second close.
  EXPECT_FALSE(panel_->getCloseButton()->isEnabled());
  advance(0.1f);
  backKey();
  advance(0.4f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_EQ(game_->count("setMoneyNoAnimate"), 1) << "one way out";
}

TEST_F(AchievementPopLayerTest, NothingIsCollectedOnceThePanelCloses) {
  records().setAchievedByID(kAchieveTower50, true);
  open();
  // Measured while the panel is still open, so the later tap lands where the button was when the
  // closing began.
  const eng::Vec2 collect = centreOf(*collectAt(0));
  tap(centreOf(*panel_->getCloseButton()));
  tap(collect);
  advance(0.4f);
  EXPECT_FALSE(records().getAchieveGotByID(kAchieveTower50));
  EXPECT_EQ(money().getMoney(), 1000) << "the screen was shown the balance before";
}

TEST_F(AchievementPopLayerTest, AButtonScrolledOutOfTheListWindowCannotBeCollected) {
  // With every achievement reached, no button is gray, so a refused tap further down can only be
  // due to the button's place.
  for (int n = 0; n < kAchieveCount; ++n)
    records().setAchievedByID(static_cast<AchieveCfg>(n), true);
  open();
  ZoButton* hidden = collectAt(kAchieveCount - 1);
  const eng::Vec2 at = centreOf(*hidden);
  // 681.5 is half the height of 1363, so the window's lower edge lies at 681.5 - 40 - 300 = 341.5.
  ASSERT_LT(at.y, 681.5f - 40 - 300) << "below the list's window";
  tap(at);
  // The button keeps its visible flag outside the window, so that flag alone would not stop the
  // tap from collecting.
  EXPECT_TRUE(hidden->isVisible());
  EXPECT_FALSE(records().getAchieveGotByID(static_cast<AchieveCfg>(idAt(kAchieveCount - 1))));
  EXPECT_EQ(money().getMoney(), 1000);

  // Dragged up into the window, it collects.
  const eng::Vec2 start = centreOf(*panel_->getPanel()) + eng::Vec2(-100, -150);
  press(start);
  // Twenty moves of 50 make a drag of 1000 upwards, with a frame after each so that the list
  // follows step by step.
  for (int step = 1; step <= 20; ++step) {
    move(start + eng::Vec2(0, 50.0f * step));
    advance(kFrame);
  }
  release(start + eng::Vec2(0, 1000));
  advance(1.5f);
  // The position is read again because the button moved with the list. The 1.5 s before it let the
  // scrolling come to rest, so the tap does not miss a moving button.
  const eng::Vec2 shown = centreOf(*hidden);
  ASSERT_GT(shown.y, 681.5f - 40 - 300) << "scrolled into the window";
  tap(shown);
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_GT(money().getMoney(), 1000);
}

}  // namespace
