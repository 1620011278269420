// The panels the main scene opens over itself: game over, pause, the skin selector in the
// skin strip, and the panels still to come (head start, achievements, daily tasks).

#include "eng/base/log.h"
#include "game/main_scene.h"
#include "panels/die_layer.h"

namespace {

// One line per panel kind that cannot be made yet.
eng::Node* unavailablePanel(const char* name) {
  eng::log("ZoUtils", "%s: %s", name, "this panel is not available");
  return nullptr;
}

}  // namespace

void MainScene::addDieLayer() {
  if (getDieLayer() != nullptr) return;
  DieLayer* panel =
      DieLayer::create(visibleSize.width, visibleSize.height, floorManager->getGoToSavedCount(),
                       floorManager->getFloorCount() > 9, this);
  if (panel == nullptr) return;  // logged by the panel
  panel->setIgnoreAnchorPointForPosition(false);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
  panel->setName(kDieLayerName);
  addChild(panel, kDieLayerZ);
}

void MainScene::addPauseLayer() {}

void MainScene::addSkinSelector() {}

eng::Node* MainScene::createHeadStartPanel() { return unavailablePanel("HeadStartLayer"); }

eng::Node* MainScene::createDailyTaskPanel(int /*actionType*/) {
  return unavailablePanel("DailyTaskLayer");
}

eng::Node* MainScene::createAchievementPanel(int /*panelType*/, eng::Node* /*opener*/) {
  return unavailablePanel("AchievementLayer");
}

bool MainScene::openDailyTaskPanel(int actionType) {
  eng::Node* panel = createDailyTaskPanel(actionType);
  if (panel == nullptr) return false;
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
  addChild(panel, kDailyTaskLayerZ);
  return true;
}

void MainScene::popAchievementLayer(int panelType, eng::Node* opener) {
  eng::Node* panel = createAchievementPanel(panelType, opener);
  if (panel == nullptr) return;
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
  addChild(panel, kAchievementLayerZ);
}
