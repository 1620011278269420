/*
 * Runs the tower in a scene of its own with one fixed set of images. init adds the backgrounds and
 * the hidden star animation, then the tower, then the touch listener. Touches and the autoplay
 * both end in tap, which drops the flying block and asks for the next one, or restarts after a
 * death. From that restart until the manager calls floorCallback, isRestarting_ holds further taps
 * back.
 */
#include "game/tower_test_screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/director.h"
#include "game/floor_picture.h"
#include "game/tower_sprites.h"

namespace {

// The far background's eight tiles from the bottom row up, left then right.
constexpr std::array<int, 8> kTileOrder = {3, 4, 1, 2, 7, 8, 5, 6};

}  // namespace

bool TowerTestScreen::init() {
  if (!eng::Scene::init()) return false;
  addFarBackground();
  addStarAnimation();
  addGroundBackgrounds();
  // The listener comes last because tap uses the manager without checking it; if the tower cannot
  // be made, init fails before any touch is listened for.
  if (!addTower()) return false;
  listenForTaps();
  return true;
}

void TowerTestScreen::addFarBackground() {
  const eng::Director& director = eng::Director::getInstance();
  bgNode_ = eng::Node::create();
  float width = 0.0f;
  float height = 0.0f;
  std::array<eng::Node*, 9> tiles{};  // by tile number
  for (int number = 1; number <= 8; ++number) {
    tiles[number] = tower::makeImage(
        tower::imageName("game/images/p001/mainScenenBGP_%02d.png", number), {0.0f, 0.0f}, {0, 0});
  }
  // Two columns, four rows, each tile on the one below it.
  for (std::size_t i = 0; i < kTileOrder.size(); ++i) {
    // Going from the bottom row up means the neighbours used here are already placed. At index 5,
    // tile 8 goes to the right of tile 7 and on top of tile 2. A missing neighbour counts as
    // position 0.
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
    if (tiles[number] != nullptr) bgNode_->addChild(tiles[number]);
  }
  bgNode_->setContentSize({width, height});
  bgNode_->setAnchorPoint({0.5f, 0.0f});
  bgNode_->setPosition(director.getWinSize().width * 0.5f, director.getVisibleOrigin().y * 0.5f);
  addChild(bgNode_);
}

// Centred on the window, hidden until the star rain, right above the far background.
void TowerTestScreen::addStarAnimation() {
  starAnimation_ = ZoSkeletonAnimation::createWithFile("game/skeleton/star/skeleton.json",
                                                       "game/skeleton/star/skeleton.atlas", 1.0f);
  if (starAnimation_ == nullptr) return;
  const eng::Size& window = eng::Director::getInstance().getWinSize();
  starAnimation_->setAnchorPoint({0.5f, 0.5f});
  starAnimation_->setPosition(window.width * 0.5f, window.height * 0.5f);
  starAnimation_->setVisible(false);
  addChild(starAnimation_, 0);
}

void TowerTestScreen::playStarRain() {
  if (starAnimation_ == nullptr) return;
  starAnimation_->setVisible(true);
  starAnimation_->playAnimation("animation", true, 0);
}

void TowerTestScreen::addGroundBackgrounds() {
  const eng::Vec2 at(eng::Director::getInstance().getWinSize().width * 0.5f, 0.0f);
  // The near one is drawn over the far one.
  depthBg01_ = tower::addImage(this, "game/images/p001/buttomFloor_001.png", {0.5f, 0.0f}, at);
  depthBg02_ = tower::addImage(this, "game/images/p001/buttomFloor_002.png", {0.5f, 0.0f}, at);
}

bool TowerTestScreen::addTower() {
  const eng::Size visible = eng::Director::getInstance().getVisibleSize();
  eng::Node* floorNode = eng::Node::create();
  floorNode->setContentSize(visible);
  floorNode->setAnchorPoint({0.5f, 0.5f});
  floorNode->setPosition(visible.width * 0.5f, visible.height * 0.5f);
  addChild(floorNode);
  manager_ = FloorManager::create(1, floorNode, this);
  if (!manager_) return false;
  // Ends the wait begun in tap; the argument makes no difference here.
  manager_->floorCallback = [this](bool) { isRestarting_ = false; };
  // The first block has to be requested here, since tap asks for the next one only after a drop.
  manager_->createFlyingFloor();
  return true;
}

void TowerTestScreen::listenForTaps() {
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    tap();
    return true;
  };
  eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, this);
}

// After a death the first tap just restarts; dropping resumes with a later tap, once the restart
// is reported finished.
void TowerTestScreen::tap() {
  if (isRestarting_) return;
  if (manager_->getIsDie()) {
    // Set before restartGame, so that a callback arriving during that call is not overwritten
    // afterwards.
    isRestarting_ = true;
    if (starAnimation_ != nullptr) {
      starAnimation_->setVisible(false);
      starAnimation_->stopAnimation(0);
    }
    manager_->restartGame();
    return;
  }
  manager_->setDownFloor();
  // Asked again because the drop itself can end the run; a new block is made only if it did not.
  if (manager_->getIsDie()) {
    manager_->setFloorStuffInfoWhenDie();
  } else {
    manager_->createFlyingFloor();
  }
}

// Plays until the manager's floor count reaches floors, then unschedules itself.
void TowerTestScreen::setAutoplay(int floors) {
  autoplayFloors_ = floors;
  schedule([this](float) { autoplayStep(); }, "autoplay");
}

void TowerTestScreen::autoplayStep() {
  // Within this many points of the floor below a drop is judged perfect at any width.
  constexpr float kPerfectOffset = 4.0f;
  const auto& floors = manager_->getFloors();
  // A death pauses the autoplay without ending it: it does not restart the game, but goes on once
  // a tap has done so.
  if (isRestarting_ || floors.empty() || manager_->getIsDie()) return;
  if (manager_->getFloorCount() >= autoplayFloors_) {
    unschedule("autoplay");
    return;
  }
  // The last floor in the list is taken as the one in flight.
  const Floor* flying = floors.back().get();
  const eng::Node* block = flying->getFlyingFloor();
  // With the floor below at x 320, the drop comes while the block is between 316 and 324;
  // otherwise the next step looks again.
  if (block != nullptr &&
      std::fabs(block->getPosition().x - flying->getPrePosX()) <= kPerfectOffset) {
    tap();
  }
}
