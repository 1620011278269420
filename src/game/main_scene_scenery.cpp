// The main scene's scenery — the far background, the star animation and the two ground
// backgrounds that the stack's camera scrolls —, the skin strip that slides in before a run,
// and sharing a picture of the run.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "bridge/zo_utils.h"
#include "data/tips_template.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/base/log.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/sprite.h"
#include "game/main_scene.h"
#include "tower/floor_picture.h"
#include "tower/tower_sprites.h"
#include "ui/zo_skeleton_data_cache.h"

namespace {

// The far background's eight tiles from the bottom row up, left then right.
constexpr std::array<int, 8> kTileOrder = {3, 4, 1, 2, 7, 8, 5, 6};
constexpr float kSkinStripHeight = 113.0f;
constexpr float kSkinStripDelaySeconds = 0.4f;
constexpr float kSkinStripShowDelaySeconds = 0.3f;
constexpr float kSkinStripMoveSeconds = 0.36f;
constexpr int kShareOverlayZ = 1000;
constexpr const char* kStarJson = "game/skeleton/star/skeleton.json";
constexpr const char* kStarAtlas = "game/skeleton/star/skeleton.atlas";

std::string tipText(const std::string& key) {
  const TipsTemplate* row = TipsTable::Tem(key);
  return row != nullptr ? row->text : std::string();
}

}  // namespace

// --- backgrounds -------------------------------------------------------------------------

void MainScene::initBgNode() {
  const std::string folder = tower::skinFolder(skinIdx);
  bgNode = eng::Node::create();
  std::array<eng::Node*, 9> tiles{};  // by tile number
  for (int number = 1; number <= 8; ++number) {
    tiles[number] =
        tower::makeImage(tower::imageName("%s/mainScenenBGP_%02d.png", folder.c_str(), number),
                         {0.0f, 0.0f}, {0, 0});
  }
  // Two columns, four rows, each tile on the one below it.
  float width = 0.0f;
  float height = 0.0f;
  for (std::size_t i = 0; i < kTileOrder.size(); ++i) {
    eng::Node* tile = tiles[kTileOrder[i]];
    if (tile == nullptr) continue;
    const bool right = i % 2 == 1;
    const eng::Node* left = right ? tiles[kTileOrder[i - 1]] : nullptr;
    const eng::Node* below = i >= 2 ? tiles[kTileOrder[i - 2]] : nullptr;
    const float x = left != nullptr ? left->getPositionX() + left->getContentSize().width : 0.0f;
    const float y =
        below != nullptr ? below->getPositionY() + below->getContentSize().height : 0.0f;
    tile->setPosition(x, y);
    width = std::max(width, x + tile->getContentSize().width);
    height = std::max(height, y + tile->getContentSize().height);
  }
  for (int number = 1; number <= 8; ++number) {
    if (tiles[number] != nullptr) bgNode->addChild(tiles[number]);
  }
  bgNode->setContentSize({width, height});
  bgNode->setAnchorPoint({0.5f, 0.0f});
  bgNode->setPosition(winSize.width * 0.5f, visibleOrigin.y * 0.5f);
  addChild(bgNode, 0);
  loadSkeletonResource();
  addGroundBackgrounds();
}

// Centred on the window, hidden until the star rain, right above the far background.
void MainScene::loadSkeletonResource() {
  if (ZoSkeletonDataCache::getInstance()->addSkeletonData(kStarJson, kStarAtlas) == nullptr) {
    return;  // logged by the cache
  }
  starAnimation = ZoSkeletonAnimation::createWithFile(kStarJson, kStarAtlas);
  if (starAnimation == nullptr) return;
  starAnimation->setAnchorPoint({0.5f, 0.5f});
  starAnimation->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
  starAnimation->setVisible(false);
  addChild(starAnimation, 0);
}

void MainScene::addGroundBackgrounds() {
  const std::string folder = tower::skinFolder(skinIdx);
  const eng::Vec2 at(winSize.width * 0.5f, 0.0f);
  bgNodePosY = bgNode->getPositionY();
  // The near one is drawn over the far one.
  depthBg01 = tower::addImage(this, tower::imageName("%s/buttomFloor_%03d.png", folder.c_str(), 1),
                              {0.5f, 0.0f}, at);
  depthBg02 = tower::addImage(this, tower::imageName("%s/buttomFloor_%03d.png", folder.c_str(), 2),
                              {0.5f, 0.0f}, at);
  for (ZoSprite* ground : {depthBg01, depthBg02}) {
    if (ground != nullptr) ground->saveCurrentPosition();
  }
}

void MainScene::playStarRain() {
  if (starAnimation == nullptr) return;
  starAnimation->setVisible(true);
  starAnimation->playAnimation("animation", true, 0);
}

// --- skin strip -------------------------------------------------------------------------------

// Waits just below the visible area.
void MainScene::initSkinNode() {
  skinNode = ZoSprite::create();
  if (skinNode == nullptr) return;
  skinNode->setContentSize({winSize.width, kSkinStripHeight});
  skinNode->setAnchorPoint({0.5f, 0.0f});
  skinNode->setPosition(winSize.width * 0.5f, visibleOrigin.y - kSkinStripHeight);
  skinNode->saveCurrentPosition();
  addChild(skinNode, 3);
  addSkinSelector();
  setSkinLayerVisible(true);
}

// The last call wins: a slide still running is stopped, so a hide and a show asked for
// close together cannot both end on the strip.
void MainScene::setSkinLayerVisible(bool visible) {
  if (skinNode == nullptr) return;
  ZoSprite* strip = skinNode;
  runActionDelay(kSkinStripDelaySeconds, [strip, visible] {
    strip->stopActionByTag(kMoveActionTag);
    const eng::Vec2 saved = strip->getSavedPosition();
    eng::Action* slide = nullptr;
    if (visible) {
      slide = eng::Sequence::create(
          eng::DelayTime::create(kSkinStripShowDelaySeconds), eng::Show::create(),
          eng::MoveTo::create(kSkinStripMoveSeconds,
                              {saved.x, saved.y + strip->getContentSize().height}));
    } else {
      slide = eng::Sequence::create(eng::MoveTo::create(kSkinStripMoveSeconds, saved),
                                    eng::Hide::create());
    }
    slide->setTag(kMoveActionTag);
    strip->runAction(slide);
  });
}

// --- sharing ------------------------------------------------------------------------------------

void MainScene::sharingGameScreenShot(eng::Node* sender) {
  shareSender = sender;
  if (drand48() >= 0.5) {
    shareScreenshot();
  } else {
    shareCard();
  }
  const std::string path = ZoUtils::saveLastScreenShot(true, false);
  sharePhoto(path, tipText("shareMsg01"));
}

// The scene with the share caption at the top left and the icon at the bottom right.
void MainScene::shareScreenshot() {
  eng::RefPtr<eng::Sprite> caption(eng::Sprite::create("game/images/UI/sharefont.png"));
  eng::RefPtr<eng::Sprite> icon(eng::Sprite::create("appIcon.png"));
  if (caption) {
    caption->setAnchorPoint({0.0f, 1.0f});
    caption->setPosition(visibleOrigin.x, winSize.height - visibleOrigin.y - 120.0f);
    addChild(caption.get(), kShareOverlayZ);
  }
  if (icon) {
    icon->setAnchorPoint({1.0f, 0.0f});
    icon->setPosition(winSize.width - visibleOrigin.x, visibleOrigin.y);
    addChild(icon.get(), kShareOverlayZ);
  }
  onSnapshotBefore();
  ZoUtils::captureScreen(this, true);
  onSnapshotClosed();
  for (eng::Sprite* overlay : {caption.get(), icon.get()}) {
    if (overlay != nullptr) overlay->removeFromParent();
  }
}

// The share card: the height reached on the card image.
void MainScene::shareCard() {
  eng::RefPtr<eng::LayerColor> layer(
      eng::LayerColor::create({0, 0, 0, 0}, winSize.width, winSize.height));
  eng::Sprite* image = eng::Sprite::create("game/images/UI/shareimage.png");
  if (!layer || image == nullptr) return;
  addChild(layer.get());
  image->setAnchorPoint({0.0f, 0.0f});
  layer->addChild(image);
  const eng::Size size = image->getContentSize();
  const std::string text =
      eng::formatString("%d%s", floorManager->getFloorCount(), tipText("tipShare").c_str());
  if (eng::Label* label = eng::Label::createWithSystemFont(text, "xxx", 33.0f)) {
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width * 0.5f, size.height * 0.5f + 180.0f);
    image->addChild(label);
  }
  ZoUtils::captureScreen(layer.get(), eng::Rect(0.0f, 0.0f, size.width, size.height), false);
  layer->removeFromParent();
}

void MainScene::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  setMoreGameWidgetVisible(false);
  if (shareSender) shareSender->setVisible(false);
}

void MainScene::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  setMoreGameWidgetVisible(true);
  if (shareSender) shareSender->setVisible(true);
}

void MainScene::onShareFinished() {
  PBase::onShareFinished();
  showDailyTaskByShare();
}
