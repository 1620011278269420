/*
 * Opens the daily task panel on a fake game screen, closes it again and checks the payments, the
 * animation and the calls the screen receives. The panel books its payments in UtilInstance as
 * soon as it opens, while the coin display counts up to them about a second later, so the tests
 * check the stored money and the shown balance separately. On closing, the panel shrinks away and
 * hands control back through recorded calls, whose order matters.
 */
#include "panels/daily_task_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/util_instance.h"
#include "eng/scene/label.h"
#include "panels/award_coin_display.h"
#include "panels/fake_game_screen.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_button.h"
#include "ui/zo_sprite.h"

namespace {

using testing::ElementsAre;

class DailyTaskLayerTest : public test::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    MuToolbar::resetKeyClickedTimes();
    // The balances expected below start from 1000; the login adds 100, the floor task 300 and the
    // share 500.
    record().setMoney(1000);
  }
  static UtilInstance& record() { return *UtilInstance::getInstance(); }
  // settle is the time that passes before the test acts; a short one catches the panel before its
  // coins start to count.
  DailyTaskLayer* open(DailyTaskActionType type, float settle = 0.7f) {
    panel_ = addCentred(DailyTaskLayer::create(768, 1363, type), 9);
    advance(settle);
    return panel_.get();
  }
  void close() {
    tap(centreOf(*panel_->getCloseButton()));
    advance(0.4f);
  }
  [[nodiscard]] std::string balanceShown() const {
    return panel_->getCoinDisplay()->getBalanceLabel()->getString();
  }

  // This reference keeps the panel alive after it has left the screen, so hasChild can still
  // compare its address and a test can still read its parts.
  eng::RefPtr<DailyTaskLayer> panel_;
};

TEST_F(DailyTaskLayerTest, FirstOpeningOfTheDayPaysTheLoginOnceWithItsAnimation) {
  ASSERT_TRUE(record().rollOverDailyTasks(20270101));
  open(kDailyTaskNewDay, 0.1f);
  EXPECT_TRUE(record().getLoginAwardIsGot()) << "marked paid when the panel opens";
  EXPECT_EQ(record().getMoney(), 1100) << "the coins go with the mark";
  EXPECT_EQ(balanceShown(), "1000");
  EXPECT_TRUE(panel_->getCoinDisplay()->isVisible());
  eng::Node* mark = panel_->getPaidMark(1);
  EXPECT_FALSE(panel_->getPaidMark(2)->isVisible()) << "not met";
  EXPECT_FLOAT_EQ(mark->getScale(), 0.01f);
  advance(1.0f);
  EXPECT_TRUE(panel_->getCoinDisplay()->isCounting()) << "a second after opening";
  EXPECT_FLOAT_EQ(mark->getScale(), 0.01f);
  advance(1.0f);
  EXPECT_FLOAT_EQ(mark->getScale(), 1.0f) << "popped from 1.3 s";
  advance(4.0f);
  EXPECT_EQ(balanceShown(), "1100");
  close();
  EXPECT_FALSE(hasChild(panel_.get()));
  // ElementsAre takes the whole list in order, so this also proves that no game-over panel was
  // asked for and that the daily button was not switched off with two tasks unpaid.
  EXPECT_THAT(game_->calls, ElementsAre("resumeGame", "setMoneyNoAnimate"));

  // There is no rollover before this second opening, so the login still counts as paid and its
  // mark stands at full size without an animation.
  open(kDailyTaskButton);
  advance(2.0f);
  EXPECT_EQ(record().getMoney(), 1100) << "the same day pays nothing again";
  EXPECT_TRUE(panel_->getPaidMark(1)->isVisible());
  EXPECT_FLOAT_EQ(panel_->getPaidMark(1)->getScale(), 1.0f);
  EXPECT_FALSE(panel_->getCoinDisplay()->isCounting());
}

TEST_F(DailyTaskLayerTest, ClosingLeadsOnByTheReasonItOpened) {
  struct Case {
    DailyTaskActionType type;
    const char* after;  // the call after the panel has shrunk away, or ""
  };
  for (const Case& c :
       {Case{kDailyTaskButton, ""}, Case{kDailyTaskNewDay, ""},
        Case{kDailyTaskFloorTask, "addDieLayer"}, Case{kDailyTaskShareTask, "showDieLayer"}}) {
    SCOPED_TRACE(c.type);
    // The calls pile up on the one game screen, and the exact lists below hold for a single
    // opening.
    game_->calls.clear();
    open(c.type);
    close();
    EXPECT_FALSE(hasChild(panel_.get()));
    if (*c.after == '\0') {
      EXPECT_THAT(game_->calls, ElementsAre("resumeGame", "setMoneyNoAnimate"));
    } else {
      EXPECT_THAT(game_->calls, ElementsAre("resumeGame", "setMoneyNoAnimate", c.after));
    }
  }
}

TEST_F(DailyTaskLayerTest, FortyFloorRunPaysThreeHundredAndTheGameOverPanelFollows) {
  // With the login already paid, the floor task is the only payment left: 1000 + 300 = 1300.
  record().setLoginAwardIsGot(true);
  record().setFloorAwardIsReached(true);  // as the game screen sets it at the end of the run
  open(kDailyTaskFloorTask);
  EXPECT_TRUE(record().getFloorAwardIsGot());
  EXPECT_EQ(record().getMoney(), 1300);
  EXPECT_TRUE(panel_->getPaidMark(1)->isVisible()) << "paid before";
  EXPECT_FALSE(panel_->getPaidMark(3)->isVisible());
  advance(0.5f);
  close();
  EXPECT_THAT(game_->calls, ElementsAre("resumeGame", "setMoneyNoAnimate", "addDieLayer"));
  EXPECT_EQ(game_->tapsReached, 0);
}

TEST_F(DailyTaskLayerTest, PaymentsOfOneOpeningAddUpWhateverTheOrderTheyEnd) {
  record().setFloorAwardIsReached(true);
  record().setShareAwardIsReached(true);
  open(kDailyTaskShareTask);
  EXPECT_EQ(record().getMoney(), 1000 + 100 + 300 + 500);
  advance(6.0f);
  EXPECT_EQ(balanceShown(), "1900");
  close();
  // The button goes off only when no task is left to pay; with the share still open, as in the
  // next test, the call is missing.
  EXPECT_EQ(game_->count("dailyButton off"), 1) << "all three paid";
}

TEST_F(DailyTaskLayerTest, ClosedBeforeTheCountUpNothingIsLostAndItClosesOnce) {
  record().setFloorAwardIsReached(true);
  open(kDailyTaskFloorTask, 0.3f);
  tap(centreOf(*panel_->getCloseButton()));
  // The key arrives while the tap's closing is still running, so a panel that closed twice would
  // show a second resumeGame below.
  eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
  advance(2.0f);
  EXPECT_FALSE(hasChild(panel_.get()));
  EXPECT_EQ(record().getMoney(), 1400);
  EXPECT_TRUE(record().getLoginAwardIsGot());
  EXPECT_TRUE(record().getFloorAwardIsGot());
  EXPECT_EQ(game_->count("resumeGame"), 1);
  EXPECT_EQ(game_->count("addDieLayer"), 1);
  EXPECT_EQ(game_->count("dailyButton off"), 0) << "the share is not paid yet";
}

TEST_F(DailyTaskLayerTest, TapsOnTheDimAreSwallowedAndTheBackKeyCloses) {
  open(kDailyTaskButton);
  // Both points lie near corners of the window, outside the panel's picture.
  tap({20, 20});
  tap({700, 1300});
  advance(0.5f);
  EXPECT_TRUE(hasChild(panel_.get()));
  EXPECT_EQ(game_->tapsReached, 0);
  eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
  advance(0.4f);
  EXPECT_FALSE(hasChild(panel_.get()));
}

}  // namespace
