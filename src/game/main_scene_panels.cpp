// The panels the main scene opens over itself: game over, pause, the skin selector in the
// skin strip, the head start, the achievements and the daily tasks.

#include "game/main_scene.h"
#include "panels/achievement_pop_layer.h"
#include "panels/daily_task_layer.h"
#include "panels/die_layer.h"
#include "panels/head_start_layer.h"
#include "panels/pause_layer.h"
#include "panels/skin_layer.h"

namespace {

// Anchored at its centre in the middle of the window.
void centreOnWindow(eng::Node* panel, const eng::Size& window) {
  panel->setIgnoreAnchorPointForPosition(false);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(window.width * 0.5f, window.height * 0.5f);
}

}  // namespace

void MainScene::addDieLayer() {
  if (getDieLayer() != nullptr) return;
  DieLayer* panel =
      DieLayer::create(visibleSize.width, visibleSize.height, floorManager->getGoToSavedCount(),
                       floorManager->getFloorCount() > 9, this);
  if (panel == nullptr) return;  // logged by the panel
  centreOnWindow(panel, winSize);
  panel->setName(kDieLayerName);
  addChild(panel, kDieLayerZ);
}

// Over the visible rectangle, the game dimmed.
void MainScene::addPauseLayer() {
  PauseLayer* panel =
      PauseLayer::create(visibleSize.width, visibleSize.height, {0, 0, 0, 63}, this);
  if (panel == nullptr) {
    resumeGame();  // a pause without its panel could not be left
    return;
  }
  centreOnWindow(panel, winSize);
  panel->setPositionY(panel->getPositionY() + visibleOrigin.y);
  addChild(panel, kPauseLayerZ);
}

void MainScene::addSkinSelector() {
  const eng::Size strip = skinNode->getContentSize();
  if (SkinLayer* selector = SkinLayer::create(strip.width, strip.height, skinIdx, this)) {
    skinNode->addChild(selector);
  }
}

eng::Node* MainScene::createHeadStartPanel() {
  return HeadStartLayer::create(winSize.width, winSize.height, {0, 0, 0, 0});
}

bool MainScene::openDailyTaskPanel(int actionType) {
  if (actionType < kDailyTaskButton || actionType > kDailyTaskShareTask) return false;
  DailyTaskLayer* panel = DailyTaskLayer::create(winSize.width, winSize.height,
                                                 static_cast<DailyTaskActionType>(actionType));
  if (panel == nullptr) return false;  // logged by the panel
  centreOnWindow(panel, winSize);
  addChild(panel, kDailyTaskLayerZ);
  return true;
}

void MainScene::popAchievementLayer(int panelType, eng::Node* opener) {
  AchievementPopLayer* panel = AchievementPopLayer::create(winSize.width, winSize.height,
                                                           {255, 255, 255, 0}, panelType, opener);
  if (panel == nullptr) return;  // logged by the panel
  centreOnWindow(panel, winSize);
  addChild(panel, kAchievementLayerZ);
}
