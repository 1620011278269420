#pragma once
// The panels on the real scene graph: the tower's scene (virtual clock, fresh store, headless
// GL for the images), a fake screen that records every call a panel makes and holds the
// placeholder nodes where the game screen puts them, touches in design points, and a real
// stack for the panels that move it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/zo_utils.h"
#include "eng/base/clock.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "panels/panel_screen.h"
#include "tower/floor_manager.h"
#include "tower/tower_fixture.h"

namespace test {

class FakePanelScreen : public PanelScreen {
 public:
  // The placeholders on an overlay over the whole window, hidden 150 beyond each edge.
  explicit FakePanelScreen(eng::Node* scene) {
    overlay_ = eng::Node::create();
    scene->addChild(overlay_, 1);
    dieShare_ = placeholder({-75, 175});
    dieAchieve_ = placeholder({-75, 305});
    dieMoreGame_ = placeholder({-75, 435});
    dieRestart_ = placeholder({843, 175});
    dieSave_ = placeholder({843, 320}, 140);
    pauseFavorite_ = placeholder({-75, 175});
    pauseAchieve_ = placeholder({-75, 305});
  }

  void restartGame() override {
    record("restartGame");
    if (manager != nullptr) manager->restartGame();
  }
  void gotoSavedFloor() override { record("gotoSavedFloor"); }
  void resumeGame() override { record("resumeGame"); }
  bool costMoneyOperating(int change) override {
    if (money + change < 0) {
      record("refused " + std::to_string(change));
      return false;
    }
    money += change;
    record("cost " + std::to_string(change));
    return true;
  }
  void sharingGameScreenShot(eng::Node* sender) override {
    record("share");
    lastSender = sender;
  }
  void popAchievementLayer(int panelType, eng::Node* opener) override {
    record("achievements " + std::to_string(panelType));
    lastSender = opener;
  }
  void setMoreGameWidgetVisible(bool visible) override {
    record(visible ? "moreGameWidget on" : "moreGameWidget off");
  }
  void setMoreGameButtonShown(bool shown) override {
    record(shown ? "moreGameButton on" : "moreGameButton off");
  }
  [[nodiscard]] eng::Node* getDieAchieveBtn() const override { return dieAchieve_; }
  [[nodiscard]] eng::Node* getDieShareBtn() const override { return dieShare_; }
  [[nodiscard]] eng::Node* getDieMoreGameBtn() const override { return dieMoreGame_; }
  [[nodiscard]] eng::Node* getDieRestartBtn() const override { return dieRestart_; }
  [[nodiscard]] eng::Node* getDieSaveBtn() const override { return dieSave_; }
  [[nodiscard]] eng::Node* getPauseFavoriteBtn() const override { return pauseFavorite_; }
  [[nodiscard]] eng::Node* getPauseAchieveBtn() const override { return pauseAchieve_; }
  [[nodiscard]] FloorManager* getFloorManager() const override { return manager; }
  void updateSkinBySkinIdx(int skinIdx) override { record("skin " + std::to_string(skinIdx)); }

  [[nodiscard]] int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<std::string> calls;
  int money = 0;
  eng::Node* lastSender = nullptr;
  FloorManager* manager = nullptr;  // not owned

 private:
  void record(const std::string& call) { calls.push_back(call); }
  eng::Node* placeholder(eng::Vec2 at, float height = 110) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({110, height});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(at);
    overlay_->addChild(node);
    return node;
  }

  eng::Node* overlay_;  // children of the scene
  eng::Node* dieShare_;
  eng::Node* dieAchieve_;
  eng::Node* dieMoreGame_;
  eng::Node* dieRestart_;
  eng::Node* dieSave_;
  eng::Node* pauseFavorite_;
  eng::Node* pauseAchieve_;
};

class PanelFixture : public TowerFixture {
 protected:
  void SetUp() override {
    TowerFixture::SetUp();
    eng::EventDispatcher::getInstance().reset();
    ZoUtils::resetClickGuards();
    screen_ = std::make_unique<FakePanelScreen>(scene_);
  }
  void TearDown() override {
    manager_.reset();
    eng::EventDispatcher::getInstance().reset();
    TowerFixture::TearDown();
  }

  // Game time by whole frames of 1/60 s, on the panels' clock too.
  void advance(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      clock_.advanceSeconds(kFrame);
      director().drawFrame(kFrame);
    }
  }
  // Clock time alone, to the millisecond, without a frame.
  void advanceClock(std::int64_t millis) { clock_.advanceMillis(millis); }

  static void touch(eng::EventTouch::EventCode code, eng::Vec2 point) {
    const std::array<int, 1> ids = {1};
    const std::array<eng::Vec2, 1> points = {point};
    eng::EventDispatcher::getInstance().dispatchTouches(code, ids, points);
  }
  static void press(eng::Vec2 point) { touch(eng::EventTouch::EventCode::BEGAN, point); }
  static void move(eng::Vec2 point) { touch(eng::EventTouch::EventCode::MOVED, point); }
  static void release(eng::Vec2 point) { touch(eng::EventTouch::EventCode::ENDED, point); }
  static void tap(eng::Vec2 point) {
    press(point);
    release(point);
  }
  // Adds the panel as the game screen does: anchored at its centre in the middle of the window.
  void addPanel(eng::Node* panel, int z, const std::string& name) {
    ASSERT_NE(panel, nullptr);
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(384, 681.5f);
    panel->setName(name);
    scene_->addChild(panel, z);
  }
  // The play field under the panels: counts the touches that reach it (it claims them all).
  const int& countTouchesBelow() {
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return ++touchesBelow_ > 0; };
    eng::Node* field = eng::Node::create();
    scene_->addChild(field, 0);
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, field);
    return touchesBelow_;
  }
  // A button's centre in the scene.
  static eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(eng::Vec2(size.width / 2, size.height / 2));
  }

  // A run of perfect floors that ended with the floor of the index, as the game screen
  // leaves it for the game-over panel; the screen hands it to the panels.
  FloorManager& endedRun(int index) {
    scenery_ = std::make_unique<FakeScenery>(scene_);
    eng::Node* floorNode = eng::Node::create();
    floorNode->setContentSize({768, 1363});
    floorNode->setAnchorPoint({0.5f, 0.5f});
    floorNode->setPosition(384, 681.5f);
    scene_->addChild(floorNode);
    manager_ = FloorManager::create(1, floorNode, scenery_.get());
    manager_->createFlyingFloor();
    while (manager_->getFloorCount() < index) land(0);
    advance(0.4f);
    land(500);
    EXPECT_TRUE(manager_->getIsDie());
    manager_->setFloorStuffInfoWhenDie();
    screen_->manager = manager_.get();
    return *manager_;
  }

  // Replaces the tower's clock while the test runs, so time can move by single milliseconds.
  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  std::unique_ptr<FakePanelScreen> screen_;
  std::unique_ptr<FakeScenery> scenery_;
  eng::RefPtr<FloorManager> manager_;

 private:
  int touchesBelow_ = 0;
  void land(float offset) {
    Floor& top = *manager_->getFloors().back();
    top.getFlyingFloor()->setPositionX(top.getPrePosX() + offset);
    manager_->setDownFloor();
    if (!manager_->getIsDie()) manager_->createFlyingFloor();
    advance(0.35f);
  }
};

}  // namespace test
