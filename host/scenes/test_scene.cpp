/*
 * Builds a fixed scene from a background and three groups of nodes. createTestScene adds the
 * background, then calls one helper each for the tower, the cloud and the labels; a helper returns
 * false when something it needs cannot be created. The first failure skips the remaining helpers
 * and makes the whole scene null.
 */
#include "scenes/test_scene.h"

#include <vector>

#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/base/log.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"

namespace host {
namespace {

// Floor tiles of both skins stacked up from the city at the bottom.
bool addTower(eng::Node& scene) {
  const std::vector<const char*> tiles = {
      "game/images/p001/buttomFloor_001.png", "game/images/p001/flyingFloor_01.png",
      "game/images/p002/flyingFloor_01.png", "game/images/p001/flyingFloor_02.png",
      "game/images/p002/flyingFloor_01plus.png"};
  float y = 0.0f;
  for (const char* tile : tiles) {
    eng::Sprite* sprite = eng::Sprite::create(tile);
    if (sprite == nullptr) return false;
    // Anchored at the bottom centre, so y is the tile's lower edge and the sum of the heights
    // below it: after tiles 100 and 80 high the third would stand at 180.
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition(kTestDesignSize.width / 2, y);
    y += sprite->getContentSize().height;
    scene.addChild(sprite);
  }
  return true;
}

bool addDriftingCloud(eng::Node& scene) {
  eng::Sprite* cloud = eng::Sprite::create("game/images/p001/cloud001.png");
  if (cloud == nullptr) return false;
  cloud->setPosition(220.0f, 900.0f);
  // The two moves cancel out, so the cloud goes from x 220 to 540 and back in four seconds, and
  // repeating them does not make it wander off.
  cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveBy::create(2.0f, {320.0f, 0.0f}), eng::MoveBy::create(2.0f, {-320.0f, 0.0f}))));
  scene.addChild(cloud);
  return true;
}

bool addLabels(eng::Node& scene) {
  eng::Label* title = eng::Label::createWithSystemFont("测试场景 Tovira", "", 56.0f);
  eng::Label* number = eng::Label::createWithBMFont("game/images/UI/number.fnt", "1234567890");
  // Both labels are checked before either is added, so a failure leaves neither in the scene.
  if (title == nullptr || number == nullptr) return false;
  title->setName("title");
  title->setPosition(kTestDesignSize.width / 2, 1180.0f);
  title->setTextColor({255, 255, 255, 255});
  number->setName("number");
  number->setPosition(kTestDesignSize.width / 2, 1060.0f);
  scene.addChild(title);
  scene.addChild(number);
  return true;
}

}  // namespace

eng::Scene* createTestScene() {
  eng::Scene* scene = eng::Scene::create();
  eng::LayerColor* background =
      eng::LayerColor::create({kTestBackground.r, kTestBackground.g, kTestBackground.b, 255},
                              kTestDesignSize.width, kTestDesignSize.height);
  if (scene == nullptr || background == nullptr) return nullptr;
  scene->setName("TestScene");
  background->setName("background");
  scene->addChild(background);
  if (!addTower(*scene) || !addDriftingCloud(*scene) || !addLabels(*scene)) {
    eng::log("host", "%s: %s", "test scene", "its resources are missing (is --assets right?)");
    return nullptr;
  }
  return scene;
}

}  // namespace host
