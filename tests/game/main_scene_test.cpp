#include "game/main_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tips_template.h"
#include "data/util_instance.h"
#include "eng/base/value.h"
#include "eng/render/image.h"
#include "eng/render/render_texture.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/daily_task_layer.h"
#include "panels/die_layer.h"
#include "panels/pause_layer.h"
#include "panels/skin_layer.h"
#include "shell/shell_fixture.h"
#include "support/capture_compare.h"

namespace {

constexpr eng::Vec2 kPlayField(384, 681);

class MainSceneTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    eng::Director::getInstance().setDesignResolutionSize(kWidth, kHeight,
                                                         eng::ResolutionPolicy::NO_BORDER);
  }
  // The scene as the splash builds it, with `coins` in the record, on a day whose daily tasks
  // have been opened already.
  MainScene& build(int coins = 100) {
    UtilInstance::getInstance()->setMoney(coins);
    UtilInstance::getInstance()->setUserDate(UtilInstance::todayDateNumber());
    scene = MainScene::create();
    EXPECT_NE(scene, nullptr);
    scene_->addChild(scene);
    frame();
    return *scene;
  }

  [[nodiscard]] FloorManager& manager() const { return *scene->getFloorManager(); }
  [[nodiscard]] Floor& top() const { return *manager().getFloors().back(); }
  [[nodiscard]] static int money() { return UtilInstance::getInstance()->getMoney(); }
  // Puts the floor in play `offset` points right of the floor below and taps the play field.
  void drop(float offset) {
    top().getFlyingFloor()->setPositionX(top().getPrePosX() + offset);
    tap(kPlayField);
  }
  // Perfect landings until `landed` floors stand, each given its camera step.
  void stackTo(int landed) {
    for (int tries = 0; manager().getFloorCount() < landed; ++tries) {
      ASSERT_LT(tries, 2 * landed + 5) << "the taps do not land floors";
      drop(0);
      wait(0.35);
    }
  }
  void missAndWaitForThePanel() {
    drop(400);
    ASSERT_TRUE(manager().getIsDie());
    wait(0.15);
  }
  [[nodiscard]] std::vector<std::string> analytics() const {
    return host_.textsOf(zo_host::kAnalytics);
  }
  [[nodiscard]] int countEvent(const std::string& text) const {
    const auto events = analytics();
    return static_cast<int>(std::count(events.begin(), events.end(), text));
  }
  // The floating label of the last change of balance, or "" without one.
  [[nodiscard]] std::string moneyChangeText() const {
    const auto* label = dynamic_cast<const eng::Label*>(
        scene->getCoinNode()->getChildByTag(MainScene::kMoneyChangeTag));
    return label != nullptr ? label->getString() : std::string();
  }
  template <class Panel>
  [[nodiscard]] int panels() const {
    const auto& children = scene->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& child) {
      return dynamic_cast<Panel*>(child.get()) != nullptr;
    }));
  }
  [[nodiscard]] int dailyTaskPanels() const { return panels<DailyTaskLayer>(); }
  // Perfect landings until `landed` floors stand; of each camera step only the last frame is
  // drawn, so lower floors are left out of many frames while their layer moves.
  void stackToDrawingOnlyRestingFrames(int landed) {
    eng::Director& director = eng::Director::getInstance();
    for (int tries = 0; manager().getFloorCount() < landed; ++tries) {
      ASSERT_LT(tries, 2 * landed + 5) << "the taps do not land floors";
      drop(0);
      director.setRenderer(nullptr);
      wait(0.34);
      director.setRenderer(&renderer_);
      frame();
    }
  }
  // The layers that move with the camera, in the order of kStuffLayers.
  [[nodiscard]] std::array<eng::Node*, kStuffLayerCount> cameraLayers() const {
    return {manager().getFloorLayer(), manager().getBackLayer(), scene->getDepthBg01(),
            scene->getDepthBg02(), scene->getBgNode()};
  }
  // A frame of no game time drawn into a window-sized target and read back, also saved as
  // name.png in the working folder.
  std::vector<std::uint8_t> drawStill(const std::string& name) {
    if (window_ == nullptr) window_ = eng::RenderTexture::create(kWidth, kHeight);
    if (window_ == nullptr) {
      ADD_FAILURE() << "no window-sized target";
      return {};
    }
    window_->begin(renderer_, eng::Color4F::BLACK);
    eng::Director::getInstance().drawFrame(0.0f);
    window_->end(renderer_);
    const eng::RefPtr<eng::Image> image(window_->newImage());
    EXPECT_NE(image, nullptr);
    if (image == nullptr) return {};
    EXPECT_TRUE(image->savePng(test::outputPath(name + ".png")));
    return {image->getData(), image->getData() + image->getDataSize()};
  }
  // The same frame drawn without culling and with every transform recomputed: what the
  // screen shows whatever was left out of earlier frames. First drawn flat (every quad placed
  // in world space, into `flat`), then with the camera layers' quads in their own space again.
  std::vector<std::uint8_t> drawReference(const std::string& name,
                                          std::vector<std::uint8_t>& flat) {
    renderer_.setCullingEnabled(false);
    renderer_.setTransformRootsEnabled(false);
    scene_->setPositionX(1.0f);  // marks every transform below for recomputation
    scene_->setPositionX(0.0f);
    flat = drawStill(name + "_flat");
    renderer_.setTransformRootsEnabled(true);  // places every quad below a layer again
    std::vector<std::uint8_t> pixels = drawStill(name);
    renderer_.setCullingEnabled(true);
    return pixels;
  }
  // A tap on the node's centre.
  void tapNode(const eng::Node* node) {
    tap(node->convertToWorldSpace(
        {node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f}));
  }

  MainScene* scene = nullptr;
  eng::RefPtr<eng::RenderTexture> window_;
};

TEST_F(MainSceneTest, BuildsTheScreenWithTheFirstFloorFlying) {
  build();
  EXPECT_EQ(scene->getGameNumber(), 21);
  ASSERT_EQ(manager().getFloors().size(), 1u);
  EXPECT_TRUE(manager().isFloorInPlay());
  EXPECT_EQ(scene->getFloorLabel()->getString(), "0");
  EXPECT_EQ(scene->getMoneyLabel()->getString(), "100");
  EXPECT_TRUE(scene->getPreStartNode()->isVisible());
  EXPECT_FALSE(scene->getUndoButton()->isVisible());
  EXPECT_EQ(scene->getUndoButton()->getTag(), 1);
  EXPECT_FALSE(scene->getInsuranceNode()->isVisible());
  EXPECT_EQ(scene->getInsuranceNode()->getParent(), scene->getBottomLayer());
  EXPECT_EQ(scene->getDieShareBtn()->getPosition(), eng::Vec2(-75, 175));
  EXPECT_EQ(scene->getDieMoreGameBtn()->getPosition(), eng::Vec2(-75, 435));
  EXPECT_EQ(scene->getDieSaveBtn()->getPosition(), eng::Vec2(843, 320));
  EXPECT_EQ(scene->getDieSaveBtn()->getContentSize(), eng::Size(110, 140));
  // The floors are drawn over every background.
  EXPECT_GT(scene->getChildren().size(), 4u);
  const auto& children = scene->getChildren();
  const auto indexOf = [&children](const eng::Node* node) {
    return std::find(children.begin(), children.end(), node) - children.begin();
  };
  EXPECT_LT(indexOf(scene->getBgNode()), indexOf(scene->getDepthBg01()));
  EXPECT_LT(indexOf(scene->getDepthBg01()), indexOf(scene->getDepthBg02()));
  EXPECT_LT(indexOf(scene->getDepthBg02()), indexOf(scene->getFloorNode()));
}

TEST_F(MainSceneTest, TheFirstTapStartsTheRunAndDropsTheFirstFloor) {
  build();
  drop(0);
  EXPECT_TRUE(scene->getIsGameStarted());
  EXPECT_EQ(manager().getFloorCount(), 1);
  EXPECT_FALSE(scene->getPreStartNode()->isVisible());
  EXPECT_EQ(countEvent("propHeart,0"), 1);
  EXPECT_EQ(countEvent("theme,theme01"), 1);
  EXPECT_EQ(scene->getFloorLabel()->getString(), "0") << "the counter bounces first";
  wait(0.35);
  EXPECT_EQ(scene->getFloorLabel()->getString(), "1");
  EXPECT_FLOAT_EQ(scene->getFloorLabel()->getScale(), 0.4f);
  drop(0);
  EXPECT_EQ(manager().getFloorCount(), 2);
  EXPECT_EQ(countEvent("propHeart,0"), 1) << "sent once a run";
}

TEST_F(MainSceneTest, TheEndOfARunOpensTheGameOverPanelOnceATenthOfASecondLater) {
  build();
  stackTo(3);
  drop(400);
  ASSERT_TRUE(manager().getIsDie());
  EXPECT_FALSE(scene->getPauseButton()->isVisible());
  EXPECT_EQ(scene->getDieLayer(), nullptr);
  wait(0.15);
  auto* panel = dynamic_cast<DieLayer*>(scene->getDieLayer());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getLocalZOrder(), 4);
  EXPECT_FALSE(panel->getContinueButton()->isVisible()) << "3 floors cannot continue";
  const int coins = money();
  const std::size_t children = scene->getChildren().size();
  scene->onPlayFieldTouched();
  wait(0.2);
  EXPECT_EQ(money(), coins);
  EXPECT_EQ(scene->getChildren().size(), children) << "a second panel";
}

// Taps while the stack slides in after a restart or continue judge nothing: no coins, no
// second flying floor, no early start of the run.
TEST_F(MainSceneTest, ATapWhileANewStackSlidesInJudgesNothing) {
  for (const bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart" : "continue");
    build(2000);
    stackTo(12);
    missAndWaitForThePanel();
    const int coins = money();
    if (restart) {
      scene->restartGame();
    } else {
      scene->costMoneyOperating(-500);
      scene->gotoSavedFloor();
    }
    const int paid = money();
    for (int i = 0; i < 3; ++i) {  // within the 0.36 s slide
      EXPECT_FALSE(scene->onPlayFieldTouched());
      wait(0.1);
    }
    wait(0.5);
    EXPECT_EQ(money(), paid) << "coins of a floor judged twice (before: " << coins << ")";
    const auto& floors = manager().getFloors();
    EXPECT_EQ(std::count_if(floors.begin(), floors.end(),
                            [](const auto& floor) { return !floor->isJudged(); }),
              1);
    EXPECT_EQ(manager().getFloorCount(), restart ? 0 : 10);
    EXPECT_EQ(scene->getIsGameStarted(), !restart);
    scene->removeFromParent();
    wait(0.1);
  }
}

TEST_F(MainSceneTest, UndoCostsAHundredOnceAndTapsWaitForIt) {
  build(500);
  stackTo(3);
  wait(0.9);  // the undo button has moved in
  ZoButton* undo = scene->getUndoButton();
  ASSERT_TRUE(undo->isVisible());
  const int coins = money();
  tapNode(undo);
  tapNode(undo);
  EXPECT_EQ(undo->getTag(), 0);
  scene->onPlayFieldTouched();
  EXPECT_EQ(manager().getFloorCount(), 1) << "a tap during the undo dropped a floor";
  wait(0.8);
  EXPECT_EQ(money(), coins - 100);
  EXPECT_EQ(undo->getTag(), 1);
  EXPECT_EQ(manager().getFloorCount(), 2);
  EXPECT_TRUE(manager().isFloorInPlay());
}

// With one landed floor an undo would take the stack below its first floor.
TEST_F(MainSceneTest, UndoOfTheOnlyLandedFloorIsRefusedBeforeCharging) {
  build(500);
  stackTo(1);
  scene->setUndoButtonVisible(true);
  wait(0.9);
  const int coins = money();
  tapNode(scene->getUndoButton());
  wait(0.8);
  EXPECT_EQ(money(), coins);
  EXPECT_EQ(manager().getFloorCount(), 1);
  EXPECT_EQ(top().getFloorIndex(), 1);
  EXPECT_EQ(scene->getUndoButton()->getTag(), 1);
}

TEST_F(MainSceneTest, RestartSendsTheTowerCountBucket) {
  const std::vector<std::pair<int, std::string>> cases = {{7, ""},
                                                          {37, "towerCount,30"},
                                                          {140, "towerCount,120"},
                                                          {199, "towerCount,150"},
                                                          {12000, "towerCount,10000"}};
  build();
  for (const auto& [floors, expected] : cases) {
    host_.requests.clear();
    manager().setFloorCount(floors);
    scene->restartGame();
    std::string sent;
    for (const std::string& text : analytics()) {
      if (text.starts_with("towerCount")) sent = text;
    }
    EXPECT_EQ(sent, expected) << floors << " floors";
    wait(0.8);
  }
  EXPECT_TRUE(scene->getPreStartNode()->isVisible());
  EXPECT_FALSE(scene->getIsGameStarted());
}

TEST_F(MainSceneTest, OnlySkinsOneAndTwoAreTaken) {
  build();
  scene->updateSkinBySkinIdx(3);
  scene->updateSkinBySkinIdx(0);
  wait(0.8);
  EXPECT_EQ(scene->getSkinIdx(), 1);
  EXPECT_TRUE(manager().isFloorInPlay());
  EXPECT_EQ(top().getFlyingFloor()->getParent(), manager().getFloorLayer());
  scene->updateSkinBySkinIdx(2);
  EXPECT_EQ(scene->getSkinIdx(), 2);
}

TEST_F(MainSceneTest, TheDoublerPaysDoubleAndChargesShowTheirOwnLabel) {
  build(2000);
  scene->touchedItem02(scene->getCoinDoublerButton());
  EXPECT_EQ(money(), 1000);
  EXPECT_EQ(countEvent("propDouble"), 1);
  wait(0.9);
  EXPECT_TRUE(scene->getIsCoinDoubled());
  EXPECT_FALSE(scene->getCoinDoublerButton()->isVisible());
  drop(0);  // a perfect landing on floor index 0 pays 10
  EXPECT_EQ(money(), 1020);
  EXPECT_EQ(moneyChangeText(), "+ 10 x 2");
  scene->touchedItem03(scene->getInsuranceButton());
  EXPECT_EQ(money(), 520);
  EXPECT_EQ(moneyChangeText(), "- 500");
  EXPECT_EQ(scene->getMoneyLabel()->getString(), "520") << "a charge shows at once";
  EXPECT_EQ(scene->getCoinNode()->getChildren().size(), 3u) << "one floating label at a time";
}

TEST_F(MainSceneTest, ARefusedChargeBouncesTheArrowOnce) {
  build(999);
  EXPECT_FALSE(scene->costMoneyOperating(-1000));
  ZoSprite* arrow = scene->getNoMoneyArrow();
  ASSERT_TRUE(arrow->isVisible());
  const eng::Action* bounce = arrow->getActionByTag(MainScene::kMoveActionTag);
  wait(0.5);
  EXPECT_FALSE(scene->costMoneyOperating(-1000));
  EXPECT_EQ(arrow->getActionByTag(MainScene::kMoveActionTag), bounce) << "the bounce restarted";
  wait(1.0);
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(arrow->getPosition(), arrow->getSavedPosition());
  EXPECT_EQ(money(), 999);
  EXPECT_TRUE(scene->costMoneyOperating(-999));
  EXPECT_EQ(money(), 0);
}

TEST_F(MainSceneTest, AHeadStartBuildsTheChosenFloorsAndTheRunStartsWithTheNextTap) {
  build(999);
  scene->touchedItem01(scene->getHeadStartButton());
  EXPECT_EQ(money(), 999);
  EXPECT_TRUE(scene->getNoMoneyArrow()->isVisible()) << "refused";
  EXPECT_TRUE(scene->getHeadStartButton()->isVisible());
  UtilInstance::getInstance()->setMoney(2000);
  clock_.advanceMillis(2001);  // past the button's click guard
  scene->touchedItem01(scene->getHeadStartButton());
  EXPECT_EQ(money(), 1000);
  EXPECT_EQ(countEvent("propUp"), 1);
  EXPECT_FALSE(scene->getPreStartNode()->isVisible());
  tap(kPlayField);  // the panel takes it: the default single floor
  EXPECT_FALSE(scene->getIsGameStarted());
  wait(1.5);
  EXPECT_EQ(manager().getFloorCount(), 1);
  EXPECT_TRUE(scene->getPreStartNode()->isVisible());
  EXPECT_FALSE(scene->getHeadStartButton()->isVisible());
  EXPECT_TRUE(scene->getGameRunNode()->isVisible());
  EXPECT_TRUE(scene->acceptsPlayFieldTaps());
  drop(0);
  EXPECT_TRUE(scene->getIsGameStarted());
  EXPECT_EQ(manager().getFloorCount(), 2);
}

TEST_F(MainSceneTest, ThreeHeartsFillTheSlotsAndSendTheButtonAway) {
  build(2000);
  ZoButton* button = scene->getInsuranceButton();
  for (int i = 0; i < 3; ++i) scene->touchedItem03(button);
  EXPECT_EQ(manager().getInsuranceCount(), 3);
  EXPECT_EQ(money(), 500);
  const auto& slots = scene->getInsuranceNode()->getChildren();
  ASSERT_EQ(slots.size(), 3u);
  for (const auto& slot : slots) EXPECT_EQ(slot->getChildren().size(), 1u) << "a filled heart";
  scene->touchedItem03(button);  // while it is sent away
  EXPECT_EQ(money(), 500) << "a fourth heart was charged";
  wait(0.5);
  EXPECT_FALSE(button->isVisible());
}

TEST_F(MainSceneTest, TheBalanceCountsUpForFiveSecondsThenJumps) {
  build(100);
  scene->setMoney(150, false);
  EXPECT_EQ(money(), 250) << "stored at once";
  EXPECT_EQ(scene->getMoneyLabel()->getString(), "100");
  wait(1.0);
  const int shown = std::stoi(scene->getMoneyLabel()->getString());
  EXPECT_GT(shown, 115);
  EXPECT_LT(shown, 125);
  wait(4.1);
  EXPECT_EQ(scene->getMoneyLabel()->getString(), "250");
}

TEST_F(MainSceneTest, TwoLandingsApartCountOnFromTheStoredBalance) {
  build(100);
  drop(0);
  wait(0.2);
  drop(0);
  EXPECT_EQ(scene->getMoneyLabel()->getString(), "110") << "restarts from the stored balance";
  wait(2.0);
  EXPECT_EQ(scene->getMoneyLabel()->getString(), "120");
  EXPECT_EQ(money(), 120);
}

TEST_F(MainSceneTest, TheSkinStripSlidesInAfterSevenTenthsAndOutAfterFourTenths) {
  build();
  ZoSprite* strip = scene->getSkinNode();
  const float saved = strip->getSavedPosition().y;
  EXPECT_FLOAT_EQ(saved, -113);
  wait(0.6);
  EXPECT_FLOAT_EQ(strip->getPositionY(), saved);
  wait(0.5);
  EXPECT_FLOAT_EQ(strip->getPositionY(), saved + 113);
  EXPECT_TRUE(strip->isVisible());
  drop(0);
  wait(0.3);
  EXPECT_FLOAT_EQ(strip->getPositionY(), saved + 113);
  wait(0.5);
  EXPECT_FLOAT_EQ(strip->getPositionY(), saved);
  EXPECT_FALSE(strip->isVisible());
}

TEST_F(MainSceneTest, APauseAndResumeTogetherLeaveTheSkinStripShown) {
  build();
  wait(1.2);
  scene->pauseGame(false);
  scene->resumeGame();
  wait(1.5);
  EXPECT_TRUE(scene->getSkinNode()->isVisible());
  EXPECT_FLOAT_EQ(scene->getSkinNode()->getPositionY(), 0);
}

TEST_F(MainSceneTest, TheMoreGamesWidgetFollowsItsPlaceholderWithTheHostsButton) {
  build();
  scene->setMoreGameWidgetVisible(true);
  const auto shown = host_.textsOf(zo_host::kShowMoreGameButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].starts_with("30,873,90,90,0,")) << shown[0];
  ZoButton* button = scene->getMoreGameButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(scene->getMoreGameButtonVisible());
  scene->getDieMoreGameBtn()->setPosition(75, 435);
  frame();
  EXPECT_EQ(button->getPosition(), eng::Vec2(75, 435));
  scene->setMoreGameWidgetVisible(false);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(scene->getMoreGameButtonVisible());
  EXPECT_EQ(host_.textsOf(zo_host::kHideMoreGameButton).size(), 1u);
  host_.answers[zo_host::kMoreGameEnabled] = "0";
  scene->setMoreGameWidgetVisible(true);
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(host_.textsOf(zo_host::kShowMoreGameButton).size(), 1u);
  EXPECT_EQ(scene->getMoreGameButton(), button) << "made once";
}

TEST_F(MainSceneTest, TheSceneryStandsOnTheVisibleOrigin) {
  // A frame 100 pixels shorter than the design: 50 design points are cropped at each edge.
  eng::Director::getInstance().setFrameSize({768, 1263});
  eng::Director::getInstance().setDesignResolutionSize(kWidth, kHeight,
                                                       eng::ResolutionPolicy::NO_BORDER);
  ASSERT_FLOAT_EQ(eng::Director::getInstance().getVisibleOrigin().y, 50);
  build();
  EXPECT_FLOAT_EQ(scene->getBgNode()->getPositionY(), 25);
  EXPECT_FLOAT_EQ(scene->getBgNodePosY(), 25);
  EXPECT_FLOAT_EQ(scene->getSkinNode()->getSavedPosition().y, -63);
  EXPECT_EQ(scene->getInsuranceNode()->getPosition(), eng::Vec2(384, 190));
}

// The far background's tiles and the ground pieces share the stack's atlas page, so the
// screen before a run costs a few draw calls rather than one per background image.
TEST_F(MainSceneTest, TheSceneryDrawsFromTheStacksAtlasPage) {
  build();
  const auto* floorPiece =
      dynamic_cast<const eng::Sprite*>(top().getFlyingFloor()->getChildren().front().get());
  ASSERT_NE(floorPiece, nullptr);
  const eng::Texture2D* page = floorPiece->getTexture();
  std::vector<const eng::Sprite*> scenery = {scene->getDepthBg01(), scene->getDepthBg02()};
  for (const auto& child : scene->getBgNode()->getChildren()) {  // eight tiles, cloud bands
    if (const auto* tile = dynamic_cast<const eng::Sprite*>(child.get())) scenery.push_back(tile);
  }
  ASSERT_EQ(scenery.size(), 2u + 8u);
  for (const eng::Sprite* sprite : scenery) {
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), page);
  }
  frame();
  EXPECT_LE(renderer_.getFrameStats().drawCalls, 8u);
}

TEST_F(MainSceneTest, AShareSendsAPictureAndLeavesNothingBehind) {
  build();
  stackTo(2);
  missAndWaitForThePanel();
  eng::Node* panel = scene->getDieLayer();
  const std::size_t children = scene->getChildren().size();
  for (const long seed : {1L, 2L, 3L, 4L}) {
    srand48(seed);
    host_.requests.clear();
    scene->sharingGameScreenShot(panel);
    const auto shares = host_.textsOf(zo_host::kShareScenePhoto);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_TRUE(shares[0].ends_with(".jpg|" + TipsTable::Tem("shareMsg01")->text)) << shares[0];
    EXPECT_EQ(scene->getChildren().size(), children);
    EXPECT_TRUE(panel->isVisible());
  }
  // The host's answer reaches the daily share task a second later: the daily task panel
  // opens in place of the game-over panel, which comes back when it closes.
  eng::Value result(std::string("success"));
  eng::EventDispatcher::getInstance().dispatchCustomEvent(PBase::kShareResultEvent, &result);
  wait(1.1);
  EXPECT_TRUE(UtilInstance::getInstance()->getShareAwardIsReached());
  EXPECT_EQ(dailyTaskPanels(), 1);
  EXPECT_FALSE(panel->isVisible());
  key(eng::KeyCode::BACK);
  wait(1.0);
  EXPECT_EQ(dailyTaskPanels(), 0);
  EXPECT_TRUE(panel->isVisible());
}

// The first 40-floor run of a day opens the daily tasks before the game-over panel; the next
// opens the game-over panel at once.
TEST_F(MainSceneTest, AFortyFloorRunReachesTheDailyFloorTaskOnceADay) {
  build();
  ASSERT_FALSE(UtilInstance::getInstance()->getFloorAwardIsReached());
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first run" : "second run");
    stackTo(1);
    manager().setFloorCount(45);
    missAndWaitForThePanel();
    EXPECT_TRUE(UtilInstance::getInstance()->getFloorAwardIsReached());
    EXPECT_EQ(dailyTaskPanels(), first ? 1 : 0);
    EXPECT_EQ(scene->getDieLayer() != nullptr, !first);
    key(eng::KeyCode::BACK);
    wait(1.0);
    auto* panel = dynamic_cast<DieLayer*>(scene->getDieLayer());
    ASSERT_NE(panel, nullptr) << "the daily task panel adds it when it closes";
    wait(0.4);
    tapNode(panel->getRestartButton());
    wait(1.2);
  }
}

TEST_F(MainSceneTest, PauseOpensItsPanelOnceInTwoSecondsAndResumeGivesTheRunBack) {
  build();
  tapNode(scene->getPauseButton());
  EXPECT_EQ(countEvent("pauseClick"), 1);
  EXPECT_FALSE(scene->getGameRunNode()->isVisible());
  EXPECT_FALSE(scene->getPreStartNode()->isVisible()) << "paused before the first tap";
  ASSERT_EQ(panels<PauseLayer>(), 1);
  const float x = top().getFlyingFloor()->getPositionX();
  wait(1.0);
  EXPECT_FLOAT_EQ(top().getFlyingFloor()->getPositionX(), x) << "the floor flies on";
  scene->resumeGame();
  EXPECT_TRUE(scene->getGameRunNode()->isVisible());
  EXPECT_TRUE(scene->getPreStartNode()->isVisible());
  scene->pauseGame(true);  // the button again, within 2000 ms
  const int before = countEvent("pauseClick");
  tapNode(scene->getPauseButton());
  EXPECT_EQ(countEvent("pauseClick"), before);
}

// With the pause panel open, the back key resumes the run and does nothing else: the host
// hears no back key and the run is not paused again.
TEST_F(MainSceneTest, TheBackKeyOverThePausePanelOnlyResumes) {
  build();
  tapNode(scene->getPauseButton());
  wait(1.0);
  key(eng::KeyCode::BACK);
  wait(1.0);
  EXPECT_EQ(panels<PauseLayer>(), 0);
  EXPECT_TRUE(scene->getGameRunNode()->isVisible());
  EXPECT_EQ(countEvent("pauseClick"), 1);
  EXPECT_TRUE(host_.textsOf(zo_host::kBackKey).empty());
}

TEST_F(MainSceneTest, TheSkinSelectorInTheStripSwitchesTheStack) {
  build();
  SkinLayer* selector = nullptr;
  for (const auto& child : scene->getSkinNode()->getChildren()) {
    if (auto* found = dynamic_cast<SkinLayer*>(child.get())) selector = found;
  }
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->getSelectedSkin(), 1);
  selector->onTouchedSkinSelectButton(selector->getSkinButton(2));
  EXPECT_EQ(scene->getSkinIdx(), 2);
  wait(0.8);
  EXPECT_TRUE(manager().isFloorInPlay());
  EXPECT_EQ(manager().getFloorCount(), 0);
}

// A whole session: a run of 30 floors, its end, a continue, a second end and a new run.
TEST_F(MainSceneTest, ARunContinuedAndRestartedLeavesItsTraceInTheLogTheStoreAndTheTree) {
  build(100);
  stackTo(30);
  const int earned = money();
  EXPECT_EQ(earned, 100 + 10 * 10 + 10 * 20 + 10 * 30) << "perfect landings by height";
  missAndWaitForThePanel();
  auto* panel = dynamic_cast<DieLayer*>(scene->getDieLayer());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->getContinueButton()->isVisible());
  wait(0.4);  // the buttons have slid in
  tapNode(panel->getContinueButton());
  EXPECT_EQ(money(), earned - 500);
  wait(1.2);
  EXPECT_EQ(scene->getDieLayer(), nullptr);
  EXPECT_EQ(manager().getFloorCount(), 30) << "back on the checkpoint";
  EXPECT_TRUE(scene->getPauseButton()->isVisible());
  stackTo(32);
  missAndWaitForThePanel();
  panel = dynamic_cast<DieLayer*>(scene->getDieLayer());
  ASSERT_NE(panel, nullptr);
  wait(0.4);
  tapNode(panel->getRestartButton());
  wait(1.2);

  EXPECT_EQ(UtilInstance::getInstance()->getBest(), 32);
  EXPECT_EQ(money(), earned - 500 + 2 * 40);
  const auto events = analytics();
  const std::vector<std::string> expected = {"propHeart,0", "theme,theme01", "propExtend",
                                             "towerCount,30"};
  std::vector<std::string> run;
  std::copy_if(events.begin(), events.end(), std::back_inserter(run),
               [](const std::string& e) { return !e.starts_with("achievement"); });
  EXPECT_EQ(run, expected);
  EXPECT_EQ(scene->getDieLayer(), nullptr);
  EXPECT_TRUE(scene->getPreStartNode()->isVisible());
  EXPECT_FALSE(scene->getUndoButton()->isVisible());
  EXPECT_EQ(scene->getFloorLabel()->getString(), "0");
  EXPECT_EQ(manager().getFloors().size(), 1u);
  EXPECT_TRUE(manager().isFloorInPlay());
}

// Leaving out what lies outside the view changes no pixel: the tower at each height, the
// camera scrolled down to the first floors and back up (frames drawn with culling, whose
// floors were left out while their layers moved), against the same frames drawn in full; and
// the camera layers drawn through their own matrices look as when every quad is placed.
TEST_F(MainSceneTest, ATowerScrolledDownAndBackLooksTheSameWithCullingAsWithout) {
  build();
  constexpr std::array kScroll = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};  // of the way down
  for (const int floors : {20, 200, 1000}) {
    stackToDrawingOnlyRestingFrames(floors);
    const auto layers = cameraLayers();
    std::array<float, kStuffLayerCount> top{};
    std::array<float, kStuffLayerCount> bottom{};
    for (std::size_t i = 0; i < layers.size(); ++i) {
      top[i] = layers[i]->getPositionY();
      bottom[i] = manager().getStuffInfo(kStuffLayers[i]).birthPosY;
    }
    const auto scrollTo = [&](float down) {
      for (std::size_t i = 0; i < layers.size(); ++i) {
        layers[i]->setPositionY(top[i] + (bottom[i] - top[i]) * down);
      }
    };
    std::vector<std::vector<std::uint8_t>> culled;
    for (std::size_t step = 0; step < kScroll.size(); ++step) {
      scrollTo(kScroll[step]);
      culled.push_back(drawStill("tower_" + std::to_string(floors) + "_" + std::to_string(step)));
    }
    EXPECT_NE(culled[0], culled[2]) << "the first floors are not what the top shows";
    for (std::size_t step = 0; step < kScroll.size(); ++step) {
      scrollTo(kScroll[step]);
      const std::string name = "tower_" + std::to_string(floors) + "_" + std::to_string(step);
      std::vector<std::uint8_t> flat;
      EXPECT_TRUE(culled[step] == drawReference(name + "_full", flat))
          << floors << " floors, " << kScroll[step] << " of the way down";
      // Through the layers' matrices the GL rounds differently: a step or two of colour, up to
      // six where another compiler rounds the flat corners otherwise; a floor placed a pixel
      // off would change thousands of bytes by far more.
      EXPECT_LE(test::bytesDifferingBeyond(culled[step], flat, 8), flat.size() / 10000)
          << floors << " floors, " << kScroll[step] << " of the way down, drawn flat";
    }
    scrollTo(0.0f);
  }
}

}  // namespace
