/*
 * Drives the game-over panel against a fake screen that records its calls, keeps the money and
 * holds the placeholder nodes the buttons are lined up with. Opening slides the buttons in; a
 * choice of restart or continue goes to the screen at once, locks the panel, slides the buttons
 * out and then removes it. The tests stop the clock at these stages and check what the panel does
 * and what it has to refuse meanwhile. The last ones put a real stack beneath it to follow a drag
 * on the panel.
 */
#include "panels/die_layer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "data/achievement_manager.h"
#include "data/tips_template.h"
#include "data/util_instance.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/panel_fixture.h"
#include "ui/zo_button.h"

namespace {

// The scene owns the panel and the fixture keeps no reference to it. A pointer from open() must
// not be used once the panel has removed itself, so the checks after that go through isOpen(),
// which looks it up by name.
class DieLayerTest : public test::PanelFixture {
 protected:
  // The panel as the game screen adds it: anchored at its centre in the middle of the window,
  // its buttons slid in.
  DieLayer* open(int continueCount = 0, bool canContinue = true) {
    DieLayer* panel = DieLayer::create(768, 1363, continueCount, canContinue, screen_.get());
    addPanel(panel, 4, "dieLayer");
    advance(0.4f);
    return panel;
  }
  [[nodiscard]] bool isOpen() const { return scene_->getChildByName("dieLayer") != nullptr; }
  // The price is the text of the button's first label child; a button without one gives an empty
  // string, which matches no price.
  static std::string priceOn(const ZoButton& button) {
    for (const auto& child : button.getChildren()) {
      if (auto* label = dynamic_cast<const eng::Label*>(child.get())) return label->getString();
    }
    return "";
  }
};

TEST_F(DieLayerTest, ContinuePriceGrowsByAHundredAndIsChargedBeforeTheContinue) {
  struct Case {
    int continues;
    int price;
  };
  for (const Case& c : {Case{0, 500}, Case{1, 600}, Case{2, 700}}) {
    SCOPED_TRACE(c.continues);
    screen_->calls.clear();
    // The balance is set anew for each case, as the one before has spent from it: 1000 - 500
    // leaves 500, too little for the 600 of the second case.
    screen_->money = 1000;
    DieLayer* panel = open(c.continues);
    EXPECT_EQ(priceOn(*panel->getContinueButton()), std::to_string(c.price));
    tap(centreOf(*panel->getContinueButton()));
    EXPECT_EQ(screen_->money, 1000 - c.price);
    EXPECT_EQ(screen_->count("gotoSavedFloor"), 1);
    EXPECT_FALSE(panel->getContinueButton()->isEnabled());
    advance(1.1f);
    EXPECT_FALSE(isOpen());
  }
}

TEST_F(DieLayerTest, ContinueButtonOnlyWhereTheRunCanContinue) {
  EXPECT_FALSE(open(0, false)->getContinueButton()->isVisible());
  // The first panel was given a plain pointer to the screen, so it has to go before that screen is
  // replaced. This also clears the old placeholders; the new fake screen adds its own.
  scene_->removeAllChildren();
  screen_ = std::make_unique<test::FakePanelScreen>(scene_);
  EXPECT_TRUE(open(0, true)->getContinueButton()->isVisible());
}

TEST_F(DieLayerTest, ContinueTheBalanceCannotPayLeavesThePanelAsItIs) {
  // One coin short of the first price: 499 - 500 is below zero, so the fake screen refuses and the
  // panel has to stay usable.
  screen_->money = 499;
  DieLayer* panel = open();
  tap(centreOf(*panel->getContinueButton()));
  EXPECT_EQ(screen_->count("refused -500"), 1);
  EXPECT_EQ(screen_->count("gotoSavedFloor"), 0);
  EXPECT_TRUE(panel->getContinueButton()->isEnabled());
  EXPECT_TRUE(panel->getRestartButton()->isEnabled());
  EXPECT_FALSE(panel->isSlidingOut());
  advance(2.0f);
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(panel->getBestPlate()->isVisible());
}

TEST_F(DieLayerTest, ButtonsSlideInFromTheEdgesAndOutAgainBeforeThePanelGoes) {
  DieLayer* panel = open();
  // The placeholders wait at x -75 and 843, and the slide moves them 150 inwards: -75 + 150 = 75
  // on the left, 843 - 150 = 693 on the right. The heights stay as they were.
  EXPECT_EQ(centreOf(*panel->getShareButton()), eng::Vec2(75, 175));
  EXPECT_EQ(centreOf(*panel->getAchieveButton()), eng::Vec2(75, 305));
  EXPECT_EQ(centreOf(*panel->getRestartButton()), eng::Vec2(693, 175));
  EXPECT_EQ(centreOf(*panel->getContinueButton()), eng::Vec2(693, 320));
  // The more-game button is moved on the screen's own placeholder, not on a node of the panel.
  EXPECT_EQ(screen_->getDieMoreGameBtn()->getPosition(), eng::Vec2(75, 435));

  tap(centreOf(*panel->getRestartButton()));
  // The direct call goes past the buttons, so it is the panel's own check that has to turn the
  // second choice down.
  panel->runOutAction(DieLayer::kOutContinue);  // too late: the panel is on its way out
  EXPECT_EQ(screen_->count("restartGame"), 1);
  EXPECT_EQ(screen_->count("gotoSavedFloor"), 0);
  EXPECT_FALSE(panel->getBestPlate()->isVisible());
  EXPECT_FALSE(panel->getTipsLabel()->isVisible());
  EXPECT_EQ(screen_->calls.back(), "restartGame");
  // After 0.6 s the buttons are back at their hidden places while the panel is still in the scene;
  // it goes within the next 0.2 s.
  advance(0.6f);
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(centreOf(*panel->getRestartButton()), eng::Vec2(843, 175)) << "out of sight";
  EXPECT_EQ(centreOf(*panel->getShareButton()), eng::Vec2(-75, 175));
  EXPECT_EQ(screen_->getDieMoreGameBtn()->getPosition(), eng::Vec2(-75, 435));
  advance(0.2f);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(screen_->count("moreGameWidget off"), 1);
}

TEST_F(DieLayerTest, AChoiceIsFinalWhileThePanelSlidesOut) {
  // There is money for a continue, so one that slipped through would show in the balance as well
  // as in the calls.
  screen_->money = 5000;
  DieLayer* panel = open();
  ASSERT_TRUE(panel->getContinueButton()->isVisible());
  tap(centreOf(*panel->getRestartButton()));
  EXPECT_FALSE(panel->getRestartButton()->isEnabled());
  EXPECT_TRUE(panel->isSlidingOut());
  advance(0.1f);
  // The buttons are still on screen for a moment: none of them may act on the new run.
  tap(centreOf(*panel->getRestartButton()));
  tap(centreOf(*panel->getContinueButton()));
  tap(centreOf(*panel->getShareButton()));
  tap(centreOf(*panel->getAchieveButton()));
  // The first two calls come from opening the panel and the last two from the first tap on
  // restart; the four later taps add nothing.
  EXPECT_EQ(screen_->calls, (std::vector<std::string>{"moreGameWidget on", "moreGameButton on",
                                                      "moreGameWidget off", "restartGame"}));
  EXPECT_EQ(screen_->money, 5000);
}

TEST_F(DieLayerTest, ShareAtMostOnceInTwoSecondsWithThePanelAsSender) {
  DieLayer* panel = open();
  tap(centreOf(*panel->getShareButton()));
  advance(1.9f);
  tap(centreOf(*panel->getShareButton()));
  EXPECT_EQ(screen_->count("share"), 1);
  EXPECT_EQ(screen_->lastSender, panel);
  // This is 2.1 s after the first share but only 0.2 s after the refused tap, so a refused tap
  // must not start the wait again.
  advance(0.2f);
  tap(centreOf(*panel->getShareButton()));
  EXPECT_EQ(screen_->count("share"), 2);
}

TEST_F(DieLayerTest, AchievementsOpenOverThePanelAndTheUnseenHintGoes) {
  // The achievement has to be there before the panel opens, since a panel opened without an unseen
  // one has no hint node at all.
  AchievementManager::getInstance()->setAchievedByID(kAchieveTower50, true);
  DieLayer* panel = open();
  ASSERT_NE(panel->getAchieveHint(), nullptr);
  EXPECT_TRUE(panel->getAchieveHint()->isVisible());
  tap(centreOf(*panel->getAchieveButton()));
  EXPECT_EQ(screen_->count("achievements 2"), 1);
  EXPECT_EQ(screen_->lastSender, panel);
  EXPECT_FALSE(panel->getAchieveHint()->isVisible());

  panel->setSelfVisible(false);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(screen_->calls.back(), "moreGameWidget off");
  panel->setSelfVisible(true);
  EXPECT_EQ(screen_->calls.back(), "moreGameWidget on");
  EXPECT_FALSE(panel->getAchieveHint()->isVisible()) << "seen once, the hint stays away";
}

TEST_F(DieLayerTest, NoHintWithoutUnseenAchievements) {
  EXPECT_EQ(open()->getAchieveHint(), nullptr);
}

TEST_F(DieLayerTest, ShowsTheBestHeightAndATipOfTheTable) {
  UtilInstance::getInstance()->setBest(37);
  DieLayer* panel = open();
  const eng::Node& plate = *panel->getBestPlate();
  ASSERT_EQ(plate.getChildren().size(), 1u);
  EXPECT_EQ(dynamic_cast<const eng::Label&>(*plate.getChildren()[0]).getString(), "37");
  EXPECT_GT(plate.getPositionY(), 1100) << "near the top";

  std::set<std::string> seen;
  // The tips are drawn at random, so the loop goes on until all eleven have turned up. If each is
  // equally likely, the chance that a given one is missed in 300 draws is (10/11)^300, far below
  // one in a billion.
  for (int i = 0; i < 300 && seen.size() < 11; ++i) {
    // addTips puts up a new label, so the old one is taken away first or the labels would pile up
    // on the panel.
    panel->removeChild(panel->getTipsLabel());
    panel->addTips(768, 1363);
    const eng::Label& tip = *panel->getTipsLabel();
    ASSERT_NE(TipsTable::Tem(tip.getName()), nullptr) << tip.getName();
    EXPECT_EQ(tip.getString(), TipsTable::Tem(tip.getName())->text);
    seen.insert(tip.getName());
  }
  EXPECT_EQ(seen.size(), 11u) << "every tip from tips01 to tips11 turns up";
  // The set is sorted and the numbers in the names have two digits, so its ends are the lowest and
  // the highest tip.
  EXPECT_EQ(*seen.begin(), "tips01");
  EXPECT_EQ(*seen.rbegin(), "tips11");
}

TEST_F(DieLayerTest, TouchesNeverReachTheScreenBelow) {
  // The count is held by reference, so it follows the touches made later. The field lies at z 0,
  // under the panel at 4.
  const int& below = countTouchesBelow();
  DieLayer* panel = open();
  tap({384, 600});
  tap({20, 1340});
  EXPECT_EQ(below, 0);
  panel->setSelfVisible(false);  // another panel is open over it, or a screenshot is taken
  tap({384, 600});
  EXPECT_EQ(below, 1);
}

// The stack is dragged by the finger and coasts on: with s the drag and t the time the finger
// was down (from 0.5 s), it goes on by -(s/t * 2 - s/t^2 * 2) over 2 s.
TEST_F(DieLayerTest, DragMovesTheStackAndItCoastsOnByTheDragSpeed) {
  struct Case {
    float heldSeconds;
    float travel;  // the drag plus the coast
  };
  FloorManager& manager = endedRun(30);
  eng::Node& floorLayer = *manager.getFloorLayer();
  DieLayer* panel = open();
  (void)panel;
  // The time starts at 0.5 s, so a hold of 0.5 s gives t = 1 and a coast of -(200 - 200) = 0,
  // which leaves the drag of 100. No hold gives t = 0.5 and -(400 - 800) = 400, together 500.
  for (const Case& c : {Case{0.5f, 100.0f}, Case{0.0f, 500.0f}}) {
    SCOPED_TRACE(c.heldSeconds);
    // Read again for each case, because the stack stays where the last coast left it.
    const float startY = floorLayer.getPositionY();
    press({384, 600});
    advance(c.heldSeconds);
    move({384, 650});
    move({384, 700});
    EXPECT_FLOAT_EQ(floorLayer.getPositionY(), startY + 100) << "follows the finger";
    release({384, 700});
    advance(2.1f);
    EXPECT_NEAR(floorLayer.getPositionY(), startY + c.travel, 0.5f);
  }
}

TEST_F(DieLayerTest, ADragWhileSlidingOutLeavesTheNewStackWhereItBelongs) {
  FloorManager& manager = endedRun(12);
  // The starting heights are read before the restart, so they are what the restarted scenery is
  // measured against.
  const float farBirthY = manager.getStuffInfo(StuffLayer::BgNode).birthPosY;
  const float streetBirthY = manager.getStuffInfo(StuffLayer::DepthBg02).birthPosY;
  DieLayer* panel = open();
  tap(centreOf(*panel->getRestartButton()));  // the fake screen restarts the stack
  advance(0.1f);
  press({384, 900});
  move({384, 700});
  move({384, 500});
  release({384, 500});
  // Longer than the 2 s of a coast, so a coast started by this drag would have moved the scenery
  // by now as well.
  advance(2.5f);
  EXPECT_FLOAT_EQ(scenery_->getBgNode()->getPositionY(), farBirthY);
  EXPECT_FLOAT_EQ(scenery_->getDepthBg02()->getPositionY(), streetBirthY);
}

}  // namespace
