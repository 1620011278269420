#pragma once
// The award and head-start panels on the real scene graph: a fake game screen that is the
// panels' parent, records every call they make of it, counts the taps that reach it through
// the panels and, given a stack, builds the head-start floors the way the game screen does.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/node.h"
#include "panels/achievement_screen.h"
#include "panels/daily_task_screen.h"
#include "panels/head_start_layer.h"
#include "panels/head_start_screen.h"
#include "panels/panel_fixture.h"
#include "tower/floor_manager.h"

namespace test {

class FakeGameScreen : public eng::Node,
                       public HeadStartScreen,
                       public AchievementScreen,
                       public DailyTaskScreen {
 public:
  static FakeGameScreen* create() { return eng::createAutoreleased<FakeGameScreen>(); }
  bool init() override {
    if (!eng::Node::init()) return false;
    setContentSize({768, 1363});
    // The screen's own taps, which no panel over it may let through.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
      ++tapsReached;
      return true;
    };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
  }

  void autoSetFloor(int floorCount, HeadStartLayer* panel) override {
    record("autoSetFloor " + std::to_string(floorCount));
    if (manager == nullptr) return;
    // The screen paused the stack for the panel; the floors are built on a running one.
    manager->resumeGame();
    manager->autoSetFloorHidden();
    const eng::RefPtr<HeadStartLayer> built(panel);
    manager->autoSetFloor(floorCount, [built] { built->removeSelfAndAnimation(); });
  }
  void setPreStartNodeVisible(bool visible) override {
    record(visible ? "preStart on" : "preStart off");
  }
  void resumeGame() override { record("resumeGame"); }
  void setMoneyNoAnimate() override { record("setMoneyNoAnimate"); }
  void setDailyTaskButtonVisible(bool visible) override {
    record(visible ? "dailyButton on" : "dailyButton off");
  }
  void addDieLayer() override {
    record("addDieLayer");
    if (onDieLayer) onDieLayer();
  }
  void showDieLayer() override {
    record("showDieLayer");
    if (onDieLayer) onDieLayer();
  }

  [[nodiscard]] int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<std::string> calls;
  int tapsReached = 0;
  FloorManager* manager = nullptr;  // not owned
  // What addDieLayer and showDieLayer do besides being recorded.
  std::function<void()> onDieLayer;

 private:
  void record(const std::string& call) { calls.push_back(call); }
};

// The panel fixture with the fake game screen over the whole window.
class GameScreenFixture : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    game_ = FakeGameScreen::create();
    scene_->addChild(game_, 2);
  }
  // A toolbar panel as the game screen adds one: anchored at its centre, in the middle.
  template <class Panel>
  Panel* addCentred(Panel* panel, int z) {
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return nullptr;
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(384, 681.5f);
    game_->addChild(panel, z);
    return panel;
  }
  [[nodiscard]] bool hasChild(const eng::Node* child) const {
    const auto& children = game_->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [child](const auto& node) { return node.get() == child; });
  }

  FakeGameScreen* game_ = nullptr;  // a child of the scene
};

}  // namespace test
