// The panels the main scene opens over itself: game over, pause, the skin selector in the
// skin strip, and the panels still to come (head start, achievements, daily tasks).

#include "eng/base/log.h"
#include "game/main_scene.h"
#include "panels/die_layer.h"
#include "panels/pause_layer.h"
#include "panels/skin_layer.h"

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

// Over the visible rectangle, the game dimmed.
void MainScene::addPauseLayer() {
  PauseLayer* panel =
      PauseLayer::create(visibleSize.width, visibleSize.height, {0, 0, 0, 63}, this);
  if (panel == nullptr) {
    resumeGame();  // a pause without its panel could not be left
    return;
  }
  panel->setIgnoreAnchorPointForPosition(false);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f + visibleOrigin.y);
  addChild(panel, kPauseLayerZ);
}

void MainScene::addSkinSelector() {
  const eng::Size strip = skinNode->getContentSize();
  if (SkinLayer* selector = SkinLayer::create(strip.width, strip.height, skinIdx, this)) {
    skinNode->addChild(selector);
  }
}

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
