/*
 * Runs the stack of one tower run and keeps five layers moving in step with it. createFlyingFloor
 * adds a block, setDownFloor judges it, and the next createFlyingFloor reads the landed floor's
 * width, hearts and position before stepping the camera. The per-layer records in infos_ and
 * saves_ hold the positions that continue, undo, restart and browsing return to, while motions_
 * tells where a running move will end. Operations that slide layers finish in callbacks, and the
 * stack is changed again there. setFloorStuffInfoWhenDie has to run before a drag, because it sets
 * the range and ratios the drag uses.
 */
#include "tower/floor_manager.h"

#include <cmath>

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/scene/director.h"
#include "tower/floor_picture.h"
#include "tower/tower_random.h"
#include "tower/tower_services.h"
#include "tower/tower_sprites.h"
#include "ui/zo_layer.h"

namespace {

constexpr float kFirstFloorWidth = 320.0f;
constexpr float kCameraSeconds = 0.3f;
constexpr float kSlideSeconds = 0.36f;
// The bottom floor's top edge: skin 1 stands a little right of centre, its top rows clear.
constexpr float kSkinOneBottomY = 568.0f;
constexpr float kSkinOneBottomOffsetX = 22.0f;
constexpr float kSkinOneClearRows = 45.0f;
constexpr float kSkinTwoBottomY = 520.0f;
constexpr int kBottomFloorZ = 100000;
constexpr int kBackLayerZ = 1;
constexpr int kFloorLayerZ = 3;

std::string bottomFloorFile(int skinIdx) {
  return tower::imageName("game/images/p%03d/buttomFloor_003.png", skinIdx);
}

// Removes a floor's block and cut-off piece from the floor layer.
void detachFloor(Floor& floor) {
  // Letting go of a Floor does not take its nodes out of the layer, so code that drops floors
  // calls this first.
  if (eng::Node* block = floor.getFlyingFloor()) block->removeFromParentAndCleanup(true);
  if (eng::Node* piece = floor.getDieFloor()) piece->removeFromParentAndCleanup(true);
}

}  // namespace

FloorManager* FloorManager::create(int skinIdx, eng::Node* parent, TowerScenery* scenery) {
  return eng::createAutoreleased<FloorManager>(skinIdx, parent, scenery);
}

FloorManager::~FloorManager() {
  // The layers belong to the parent and can outlive the manager, so the blocks are taken out here.
  for (const auto& floor : floors_) detachFloor(*floor);
}

bool FloorManager::init(int skinIdx, eng::Node* parent, TowerScenery* scenery) {
  // Only the parent is required. The scenery may be null: stuffNode then reports its three layers
  // as absent and the code that moves layers skips them.
  if (parent == nullptr) return false;
  scenery_ = scenery;
  skinIdx_ = skinIdx;
  parentNode_ = parent;
  const eng::Size size = parent->getContentSize();

  backLayer_ = eng::Node::create();
  backLayer_->setContentSize(size);
  backLayer_->setAnchorPoint({0.0f, 0.0f});
  backLayer_->setPosition(0.0f, 0.0f);
  parent->addChild(backLayer_, kBackLayerZ);

  floorLayer_ = ZoLayer::create();
  floorLayer_->setContentSize(size);
  floorLayer_->setAnchorPoint({0.0f, 0.0f});
  floorLayer_->setPosition(0.0f, 0.0f);
  // The camera moves this layer: its floors keep their quads and move with its matrix.
  floorLayer_->setTransformRoot(true);
  parent->addChild(floorLayer_, kFloorLayerZ);

  // The floor layer must exist by now, because the bottom picture is added to it. Clouds are made
  // once, here; initVars leaves them alone, so a restart keeps the same ones.
  placeBottomFloor();
  initVars();
  initClouds();
  return true;
}

void FloorManager::placeBottomFloor() {
  // A skin change calls this again, so the old skin's picture has to go first.
  if (bottomFloor_) bottomFloor_->removeFromParentAndCleanup(true);
  const float centre = floorLayer_->getContentSize().width * 0.5f;
  const eng::Vec2 at = skinIdx_ == 2 ? eng::Vec2(centre, kSkinTwoBottomY)
                                     : eng::Vec2(centre + kSkinOneBottomOffsetX, kSkinOneBottomY);
  // The anchor is the middle of the top edge, so the picture's y is the height that
  // createFirstFloor builds on.
  bottomFloor_ =
      tower::addImage(floorLayer_, bottomFloorFile(skinIdx_), {0.5f, 1.0f}, at, kBottomFloorZ);
}

// --- floors -----------------------------------------------------------------------------

void FloorManager::createFlyingFloor() {
  if (floors_.empty()) {
    createFirstFloor();
  } else {
    createNextFloor();
  }
  if (floorCallback) floorCallback(true);
}

void FloorManager::createFirstFloor() {
  Floor* floor =
      Floor::createFlyingFloor(kFirstFloorWidth, floorCount_, insuranceCount_, 0, skinIdx_);
  if (floor == nullptr) return;
  floors_.emplace_back(floor);
  // The left edge of a centred block: in a window 640 wide, 320 - 160 = 160. Nothing lies below
  // the first floor, so this stands in as the previous position it is judged against.
  centerPosX_ = eng::Director::getInstance().getWinSize().width * 0.5f - kFirstFloorWidth * 0.5f;
  floor->setPrePosX(centerPosX_);
  (void)tower::randomInteger();  // the first draw after seeding is discarded
  // Starts at the left or the right edge: with a layer 640 wide and a block of 320, x is 0 or 320.
  const auto side = static_cast<float>(tower::randomInteger() % 2);
  const float x = side * (floorLayer_->getContentSize().width - floor->getFlyingFloorWidth());
  const float bottomY = bottomFloor_ ? bottomFloor_->getPositionY()
                                     : (skinIdx_ == 2 ? kSkinTwoBottomY : kSkinOneBottomY);
  // Skin 1 has empty rows above its visible edge, so the block starts lower: 568 - 45 = 523. Skin
  // 2 starts at its top edge, 520.
  const float y = skinIdx_ == 1 ? bottomY - kSkinOneClearRows : bottomY;
  floor->getFlyingFloor()->setPosition(x, y);
  launchFloor(floor);
  // After a restart or skin change the layers may still be sliding to their places.
  for (StuffLayer layer : kStuffLayers) info(layer).birthPosY = restingY(layer);
}

void FloorManager::createNextFloor() {
  Floor& prev = *floors_.back();
  // A heart spent on the last landing is settled when the next floor is made. Clearing the flag
  // makes it count once, even if an undo or continue brings this floor back to the top.
  if (prev.getIsUsedInsurance()) {
    prev.setIsUsedInsurance(false);
    insuranceCount_ = prev.getInsuranceCount();
    if (insuranceCallback) insuranceCallback();
  }
  // The count is the index of the top floor, starting at 0, so the stack holds one floor more than
  // the count. Undo and continue lower it to match the floors left, and rely on this increment for
  // the replacement.
  ++floorCount_;
  Floor* floor = Floor::createFlyingFloor(prev.getAliveWidth(), floorCount_, insuranceCount_,
                                          prev.getDropCount(), skinIdx_);
  if (floor == nullptr) return;
  floors_.emplace_back(floor);
  eng::Node* below = prev.getFlyingFloor();
  // The new block is judged against where the floor below came to rest.
  floor->setPrePosX(below->getPositionX());
  const auto side = static_cast<float>(tower::randomInteger() % 2);
  floor->getFlyingFloor()->setPosition(
      side * (floorLayer_->getContentSize().width - floor->getFlyingFloorWidth()),
      below->getPositionY() + below->getContentSize().height);
  launchFloor(floor);

  // The camera stays still for floors 0 to 4 and steps once for each floor from 5 on. undoFloor
  // counts steps back by the same limit, so the two must change together.
  if (floorCount_ > 4) {
    // Taken before fixedHeight, which changes the resting positions. A continue returns to these
    // values and then creates the checkpoint floor again, which repeats its camera step; saving
    // the later values would apply that step twice.
    StuffValues beforeStep{};
    for (StuffLayer layer : kStuffLayers) {
      beforeStep[static_cast<std::size_t>(layer)] = restingY(layer);
    }
    fixedHeight(-below->getContentSize().height);
    // The second test stops a floor that is created again, after a continue or an undo, from
    // recording its checkpoint twice.
    if (floorCount_ % 10 == 0 && savedFloorCount_ < floorCount_) {
      savedFloorCount_ = floorCount_;
      setFloorStuffInfoWhenSaved(beforeStep);
    }
    if (floorCount_ > 39) showStarRain();
  }
  placeMedalMarker(*floor);
}

void FloorManager::launchFloor(Floor* floor) {
  floorLayer_->addChild(floor->getFlyingFloor());
  floor->flying(floorLayer_->getContentSize().width);
}

void FloorManager::placeMedalMarker(const Floor& floor) {
  const int best = UtilInstance::getInstance()->getBest();
  // With a best of 25 the marker appears when floor 15 is created. It is placed once per run, and
  // not at all for a best below 10.
  if (floorCount_ < best - 10 || isMedalShown_ || best <= 9) return;
  isMedalShown_ = true;
  if (!medalMarker_) {
    medalMarker_ = tower::addImage(floorLayer_, "game/images/UI/medal.png", {0.5f, 0.0f}, {0, 0});
    if (!medalMarker_) return;
  }
  medalMarker_->setVisible(!isBestFlagAdded_);
  const eng::Node* block = floor.getFlyingFloor();
  // The best is a number of floors, so a best of 25 ends at the top of floor 24, ten block heights
  // above the bottom of floor 15. The extra half block lifts the marker just clear of it.
  medalMarker_->setPosition(floorLayer_->getContentSize().width * 0.5f,
                            block->getPositionY() + block->getContentSize().height * 10.5f);
}

// --- camera -----------------------------------------------------------------------------

void FloorManager::fixedHeight(float h) {
  // The layers move down while the stack grows, so h is negative here. stepY keeps the positive
  // amount that undoFloor adds to go back up.
  for (StuffLayer layer : {StuffLayer::Floor, StuffLayer::Back, StuffLayer::DepthBg02}) {
    moveStuffBy(layer, h, kCameraSeconds);
    info(layer).stepY = -h;
  }
  const eng::Director& director = eng::Director::getInstance();
  const float originY = director.getVisibleOrigin().y;
  const float visibleHeight = director.getVisibleSize().height;
  if (eng::Node* near = stuffNode(StuffLayer::DepthBg01)) {
    // The near background moves by a fixed share of its own height, whatever the block's height:
    // 1000 high with origin 0 gives 50 per floor.
    const float step = (near->getContentSize().height - originY) / 20.0f;
    moveStuffBy(StuffLayer::DepthBg01, -step, kCameraSeconds);
    info(StuffLayer::DepthBg01).stepY = step;
  }
  if (const eng::Node* far = stuffNode(StuffLayer::BgNode)) {
    // The far background scrolls its part above the screen into view, then stops; judged
    // where its previous step ends.
    const float range = far->getContentSize().height - visibleHeight - originY;
    // Example: 1800 high, 1080 visible and origin 0 give a range of 720 and steps of 20. From y 0
    // the layer goes down to -700 and stays there, since the next step would reach -720, which is
    // not above the limit.
    const float step = range / 36.0f;
    const float y = restingY(StuffLayer::BgNode);
    if (y - step > -range) {
      moveStuffBy(StuffLayer::BgNode, -step, kCameraSeconds);
    } else {
      info(StuffLayer::BgNode).limitPosY = y;
    }
    info(StuffLayer::BgNode).stepY = step;
  }
}

void FloorManager::setFloorStuffInfoWhenSaved(const StuffValues& restingYs) {
  for (StuffLayer layer : kStuffLayers) {
    const auto index = static_cast<std::size_t>(layer);
    if (stuffNode(layer) != nullptr) info(layer).savedPosY = restingYs[index];
    // An absent layer gets an entry too, which keeps the lists equally long.
    saves_[index].push_back(info(layer));
  }
}

void FloorManager::setFloorStuffInfoByPreSaved() {
  for (const auto& list : saves_) {
    // Two entries are needed, one to drop and one to return to. Checking each list before changing
    // any keeps them the same length.
    if (list.size() < 2) return;
  }
  for (StuffLayer layer : kStuffLayers) {
    auto& list = saves_[static_cast<std::size_t>(layer)];
    list.pop_back();
    // The whole record comes back, so the saved position is again that of the checkpoint before.
    info(layer) = list.back();
  }
}

// --- landing ----------------------------------------------------------------------------

bool FloorManager::isFloorInPlay() const { return !floors_.empty() && !floors_.back()->isJudged(); }

// An undo removes two floors, the one in play and the last landed. With floor 2 in play that
// leaves floor 0 to build on; with floor 1 in play it would empty the stack.
bool FloorManager::canUndoFloor() const { return isFloorInPlay() && floorCount_ >= 2; }

void FloorManager::setDownFloor() {
  // Ignores a tap during a slide, when the top floor has already been judged or the stack is
  // empty.
  if (!isFloorInPlay()) return;
  Floor& floor = *floors_.back();
  floor.stoping();
  // The cut-off piece joins the layer before it starts to fall. The parent test keeps a piece that
  // is already in a layer from being added twice.
  if (eng::Node* piece = floor.getDieFloor(); piece != nullptr && piece->getParent() == nullptr) {
    floorLayer_->addChild(piece);
    floor.dropDieFloor();
  }
  isDie_ = floor.getIsDie();
  // A landing that ends the run sets no record and touches no streak.
  if (!isDie_) applyLandingRules(floor);
  if (moneyCallback && floor.getMoney() > 0) moneyCallback(floor.getMoney(), true);
}

void FloorManager::applyLandingRules(Floor& floor) {
  // Landing floor 1 or higher means the next floor in play has index 2 or more, which is what
  // canUndoFloor asks for.
  if (floorCount_ > 0 && undoCallback) undoCallback(true);

  UtilInstance* record = UtilInstance::getInstance();
  bool bestFlagsNow = false;
  // The index is compared with a number of floors: with a best of 12, landing floor 12 is the 13th
  // floor and stores 13, while landing floor 11 only equals the best.
  if (floorCount_ >= record->getBest()) {
    record->setBest(floorCount_ + 1);
    // Only the first floor to beat the best in a run gets the flags; later ones just raise the
    // number. The marker for the old best is hidden at the same time.
    if (!isBestFlagAdded_) {
      isBestFlagAdded_ = true;
      bestFlagsNow = true;
      floor.addBestFlag();
      if (medalMarker_) medalMarker_->setVisible(false);
    }
  }
  // The 10th, 20th and later tenth floors have index 9, 19 and so on. The checkpoint itself is
  // recorded when the next floor is created. Best flags take the place of these if both fall on
  // one floor.
  if ((floorCount_ + 1) % 10 == 0 && !bestFlagsNow) floor.addSavedFlag();

  // One grant per landing, for the highest mark reached. The count rises one floor at a time, so
  // the lower marks were met on earlier floors.
  if (floorCount_ >= 150) {
    tower::grantAchievement(kAchieveTower150);
  } else if (floorCount_ >= 88) {
    tower::grantAchievement(kAchieveTower88);
  } else if (floorCount_ >= 50) {
    tower::grantAchievement(kAchieveTower50);
  }

  // One landing without it ends the streak.
  hbwCount_ = floor.getIsHBW() ? hbwCount_ + 1 : 0;
  if (floor.getIsPerfect()) {
    ++perfectCount_;
    notPerfectCount_ = 0;
  } else {
    ++notPerfectCount_;
    perfectCount_ = 0;
  }
  grantStreakAchievements();
}

void FloorManager::grantStreakAchievements() {
  // Streaks are not reset when they pay out, so a longer one asks for the same grant on each
  // landing. The higher mark is tested first because it also meets the lower one.
  if (hbwCount_ >= 35) {
    tower::grantAchievement(kAchieveSpire35);
  } else if (hbwCount_ >= 20) {
    tower::grantAchievement(kAchieveSpire20);
  }
  if (notPerfectCount_ >= 10) tower::grantAchievement(kAchieveImperfect10);
  if (perfectCount_ >= 30) {
    tower::grantAchievement(kAchievePerfect30);
  } else if (perfectCount_ >= 15) {
    tower::grantAchievement(kAchievePerfect15);
  }
}

// --- end of a run -----------------------------------------------------------------------

void FloorManager::setFloorStuffInfoWhenDie() {
  // A camera step may still move: the run ends where it stops.
  for (StuffLayer layer : kStuffLayers) {
    if (stuffNode(layer) != nullptr) info(layer).diePosY = restingY(layer);
  }
  const FloorStuffInfo& floorInfo = info(StuffLayer::Floor);
  const float distance = std::fabs(floorInfo.diePosY - floorInfo.birthPosY);
  for (StuffLayer layer : kStuffLayers) {
    FloorStuffInfo& record = info(layer);
    // A run that ended before the camera moved has no distance to scroll, and this also avoids
    // dividing by zero.
    if (distance <= 0.0f) {
      record.moveRatio = 0.0f;
    } else if (layer == StuffLayer::Floor || layer == StuffLayer::Back) {
      record.moveRatio = 1.0f;
    } else {
      // Every layer reaches its birth position when the floor layer does.
      record.moveRatio = std::fabs(record.diePosY - record.birthPosY) / distance;
    }
  }
}

float FloorManager::draggedY(StuffLayer layer, const eng::Node& node, float dy) const {
  const FloorStuffInfo& record = infos_[static_cast<std::size_t>(layer)];
  const float y = node.getPositionY() + dy * record.moveRatio;
  // Birth is the upper limit and death the lower one, because layers move down during a run.
  if (y >= record.birthPosY) return record.birthPosY;
  if (y <= record.diePosY) return record.diePosY;
  return y;
}

void FloorManager::moveHeight(float dy) {
  for (StuffLayer layer : kStuffLayers) {
    if (eng::Node* node = stuffNode(layer)) node->setPositionY(draggedY(layer, *node, dy));
  }
}

void FloorManager::moveHeightAuto(float dy, float seconds, float unused) {
  (void)unused;
  for (StuffLayer layer : kStuffLayers) {
    eng::Node* node = stuffNode(layer);
    if (node == nullptr) continue;
    const float y = draggedY(layer, *node, dy);
    eng::FiniteTimeAction* move =
        eng::EaseOut::create(eng::MoveTo::create(seconds, {node->getPositionX(), y}), 3.0f);
    // The tag sits on the move itself, and no follow-up is passed, so runStuffMove runs it
    // unwrapped and stopStuffsMovingAction can find it by tag.
    move->setTag(kStuffMoveActionTag);
    runStuffMove(layer, move, y);
  }
}

void FloorManager::stopStuffsMovingAction() {
  for (StuffLayer layer : kStuffLayers) {
    // Stops only the eased browsing moves; camera steps and slides carry no such tag here and run
    // on. A stopped layer stays where it is, and restingY then reports that place.
    if (eng::Node* node = stuffNode(layer)) node->stopActionByTag(kStuffMoveActionTag);
  }
}

// --- continue, undo, restart, skin ------------------------------------------------------

void FloorManager::removeTopFloor() {
  if (floors_.empty()) return;
  detachFloor(*floors_.back());
  floors_.pop_back();
}

void FloorManager::gotoSavedFloor() {
  if (savedFloorCount_ < 1) return;
  ++goToSavedCount_;
  tower::sendEvent("propExtend");
  stopStuffsMovingAction();
  const int top = floorCount_;
  const int saved = savedFloorCount_;
  removeTopFloor();  // the floor that ended the run
  // With floor 23 on top and the checkpoint at 20, floor 23 goes, then 22, 21 and 20. Floors 0 to
  // 19 stay, the count is 19, and the next created floor is 20 again.
  floorCount_ = saved - 1;
  for (int i = 0; i < top - saved; ++i) removeTopFloor();

  for (StuffLayer layer :
       {StuffLayer::BgNode, StuffLayer::DepthBg01, StuffLayer::DepthBg02, StuffLayer::Floor}) {
    moveStuffTo(layer, info(layer).savedPosY, kSlideSeconds);
  }
  // The follow-up hangs on the companion layer because init always creates it. A scenery layer may
  // be absent, and its follow-up would then never run.
  moveStuffTo(StuffLayer::Back, info(StuffLayer::Back).savedPosY, kSlideSeconds,
              [self = eng::RefPtr<FloorManager>(this)] { self->createFlyingFloor(); });
}

void FloorManager::undoFloor(eng::Node* undoButton) {
  if (!canUndoFloor()) {
    // Nothing to take back: the button is ready again at once.
    if (undoButton != nullptr) undoButton->setTag(1);
    return;
  }
  const int top = floorCount_;
  tower::playSound("Common:005");
  tower::sendEvent("propRevert");
  // Undoing while the checkpoint floor is in play withdraws that checkpoint: 20 falls back to 10,
  // and 10 falls back to 0, which gotoSavedFloor treats as none.
  if (top == savedFloorCount_) {
    savedFloorCount_ = top > 10 ? top - 10 : 0;
    setFloorStuffInfoByPreSaved();
  }
  // Two floors go and one is created: with floor 7 in play the count drops to 5 and the
  // replacement is floor 6.
  floorCount_ -= 2;
  if (top < 3 && undoCallback) undoCallback(false);

  // The replacement floor takes a camera step of its own from index 5 on. With floor 5 in play,
  // one step is taken back and floor 4 adds none. With floor 7, two go back and floor 6 adds one,
  // so the view ends one step higher up the layer's travel than before.
  const int steps = top < 5 ? 0 : (top == 5 ? 1 : 2);
  StuffValues back{};
  for (StuffLayer layer : kStuffLayers) {
    back[static_cast<std::size_t>(layer)] = info(layer).stepY * static_cast<float>(steps);
  }
  // The companion layer follows the floor layer.
  back[static_cast<std::size_t>(StuffLayer::Back)] =
      back[static_cast<std::size_t>(StuffLayer::Floor)];

  // The floor now on top has been judged, so taps and a second undo do nothing while it slides
  // away.
  removeTopFloor();  // the floor in play
  eng::Node* block = floors_.back()->getFlyingFloor();
  // Holds the button until the last move ends, even if its panel lets go of it meanwhile.
  eng::RefPtr<eng::Node> button = undoButton;
  auto slideDone = [self = eng::RefPtr<FloorManager>(this), back, button] {
    self->finishUndo(back, button);
  };
  // The last landed floor slides away to the right before it is removed.
  block->runAction(eng::Sequence::create(
      eng::EaseIn::create(
          eng::MoveBy::create(kCameraSeconds, {parentNode_->getContentSize().width, 0.0f}), 2.0f),
      eng::CallFunc::create(std::move(slideDone))));
}

void FloorManager::finishUndo(const StuffValues& back, const eng::RefPtr<eng::Node>& button) {
  // The slid floor must be gone first, since createFlyingFloor builds on whatever is on top.
  removeTopFloor();
  createFlyingFloor();
  for (StuffLayer layer :
       {StuffLayer::BgNode, StuffLayer::DepthBg01, StuffLayer::DepthBg02, StuffLayer::Floor}) {
    moveStuffBy(layer, back[static_cast<std::size_t>(layer)], kCameraSeconds);
  }
  moveStuffBy(StuffLayer::Back, back[static_cast<std::size_t>(StuffLayer::Back)], kCameraSeconds,
              [button] {
                if (button) button->setTag(1);
              });
}

void FloorManager::restartGame() {
  stopStuffsMovingAction();
  for (StuffLayer layer : {StuffLayer::DepthBg01, StuffLayer::DepthBg02, StuffLayer::BgNode}) {
    moveStuffTo(layer, info(layer).birthPosY, kSlideSeconds);
  }
  for (const auto& cloud : clouds_) cloud->resume();
  // Copied now because initVars clears the records before the new stack slides in.
  const float floorBirthY = info(StuffLayer::Floor).birthPosY;
  // The old stack slides out to the right.
  runStuffMove(StuffLayer::Floor,
               eng::MoveTo::create(kSlideSeconds, {floorLayer_->getContentSize().width +
                                                       floorLayer_->getPositionX(),
                                                   floorBirthY}),
               floorBirthY);
  moveStuffTo(StuffLayer::Back, info(StuffLayer::Back).birthPosY, kSlideSeconds,
              [self = eng::RefPtr<FloorManager>(this), floorBirthY] {
                self->initVars();
                self->slideInNewStack(floorBirthY);
              });

  if (const auto achievement = AchievementManager::achievementForPlayCount(tower::countPlay())) {
    tower::grantAchievement(*achievement);
  }
}

void FloorManager::slideInNewStack(float floorLayerBirthY) {
  // The slide-out lasts as long as the companion layer's move that led here, so it may have a last
  // update left that would overwrite the new position.
  floorLayer_->stopAllActions();
  floorLayer_->setPosition(-floorLayer_->getContentSize().width, 0.0f);
  // Started before the first floor is created: createFirstFloor records the birth positions from
  // restingY, which gives the end of this slide.
  runStuffMove(StuffLayer::Floor, eng::MoveTo::create(kSlideSeconds, {0.0f, floorLayerBirthY}),
               floorLayerBirthY);
  createFlyingFloor();
}

void FloorManager::updateSkinBySkinIdx(int skinIdx) {
  skinIdx_ = skinIdx;
  stopStuffsMovingAction();
  const float floorBirthY = info(StuffLayer::Floor).birthPosY;
  runStuffMove(StuffLayer::Floor,
               eng::MoveTo::create(kSlideSeconds, {floorLayer_->getContentSize().width, 0.0f}),
               0.0f, [self = eng::RefPtr<FloorManager>(this), floorBirthY] {
                 // The picture is changed while the old stack is out to the right. It must be in
                 // place before the new first floor reads its height.
                 self->placeBottomFloor();
                 self->initVars();
                 self->slideInNewStack(floorBirthY);
               });
}

// --- head start -------------------------------------------------------------------------

void FloorManager::autoSetFloor(int count, std::function<void()> whenBuilt) {
  if (count < 1) return;
  buildHeadStartFloor(count, std::move(whenBuilt));
}

void FloorManager::buildHeadStartFloor(int remaining, std::function<void()> whenBuilt) {
  // A count of 3 lands three floors and leaves a fourth one flying for the player.
  if (remaining < 1) {
    if (whenBuilt) whenBuilt();
    autoSetFloorShow();
    return;
  }
  if (floors_.empty()) return;
  Floor* floor = floors_.back();
  eng::Node* block = floor->getFlyingFloor();
  if (block == nullptr) return;
  // The flight would otherwise go on moving the block against the move to the centre.
  floor->stopFlyingAction();
  // Each head-start floor stops right on the centre line, a perfect landing.
  block->runAction(eng::Sequence::create(
      eng::MoveBy::create(kCameraSeconds, {centerPosX_ - block->getPositionX(), 0.0f}),
      eng::CallFunc::create(
          [self = eng::RefPtr<FloorManager>(this), remaining, whenBuilt = std::move(whenBuilt)] {
            self->setDownFloor();
            // The next round works on the new top floor, so it has to be created between the
            // landing and the next call.
            self->createFlyingFloor();
            self->buildHeadStartFloor(remaining - 1, whenBuilt);
          })));
}

void FloorManager::autoSetFloorHidden() {
  if (scenery_ != nullptr) scenery_->setGameRunNodeVisible(false);
  setCloudsVisible(false);
}

void FloorManager::autoSetFloorShow() {
  if (scenery_ != nullptr) scenery_->setGameRunNodeVisible(true);
  setCloudsVisible(true);
}

// --- clouds, star rain, pause -----------------------------------------------------------

void FloorManager::initClouds() {
  eng::Node* background = scenery_ != nullptr ? scenery_->getBgNode() : nullptr;
  if (background == nullptr) return;
  const eng::Size bandSize(background->getContentSize().width,
                           background->getContentSize().height * 0.5f);
  std::array<eng::Node*, 2> bands{};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    bands[i] = eng::Node::create();
    bands[i]->setContentSize(bandSize);
    bands[i]->setAnchorPoint({0.0f, 0.0f});
    bands[i]->setPosition(0.0f, static_cast<float>(i) * bandSize.height);
    background->addChild(bands[i]);
  }
  const std::string folder = tower::skinFolder(1);
  for (int i = 0; i < kCloudCount; ++i) {
    double q = tower::randomUnit();
    // Low draws are lifted by a half, so 0.25 becomes 0.75 while 0.7 stays. No cloud gets too
    // small or faint.
    if (q < 0.5) q += 0.5;
    const bool upper = i >= kCloudCount / 2;
    // The first ten clouds go in the lower band and the rest in the upper one, with separate
    // images: a remainder of 2 picks image 3 below and 6 above.
    const long kind = tower::randomInteger() % 3 + (upper ? 4 : 1);
    const std::string file =
        tower::imageName("%s/cloud%03d.png", folder.c_str(), static_cast<int>(kind));
    const eng::Vec2 start(bandSize.width,
                          static_cast<float>(tower::randomUnit()) * bandSize.height);
    ZoSprite* cloud = tower::addImage(bands[upper ? 1 : 0], file, {0.0f, 0.0f}, start);
    if (cloud == nullptr) continue;
    cloud->setSavedPosition(start);
    const auto scale = static_cast<float>(q);
    // With q at 0.75 the opacity is 191 and one crossing takes 16 seconds.
    cloud->setOpacity(static_cast<std::uint8_t>(q * 255.0));
    cloud->setScale(scale);
    clouds_.emplace_back(cloud);
    // Nearer-looking clouds (larger q) are larger, more opaque and faster.
    const eng::Vec2 end(-(cloud->getContentSize().width * cloud->getScaleX()), start.y);
    // Each crossing ends with the cloud's scaled width past the left edge, so the jump back to the
    // start is out of view. The callback holds a plain pointer because the action runs on the
    // cloud itself, and a counted one would keep the cloud alive in a loop.
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(static_cast<float>(12.0 / q), end),
        eng::CallFunc::create([cloud] { cloud->setPosition(cloud->getSavedPosition()); }))));
  }
}

void FloorManager::setCloudsVisible(bool visible) {
  for (const auto& cloud : clouds_) cloud->setVisible(visible);
}

void FloorManager::showStarRain() {
  if (isStarRainShown_) return;
  tower::playSound("Common:009");
  tower::playSound("Common:010");
  isStarRainShown_ = true;
  if (scenery_ != nullptr) scenery_->playStarRain();
}

void FloorManager::pauseGame() {
  // Only the top floor can be in flight; the ones below have landed.
  if (!floors_.empty()) floors_.back()->pauseGame();
  for (const auto& cloud : clouds_) cloud->pause();
}

void FloorManager::resumeGame() {
  if (!floors_.empty()) floors_.back()->resumeGame();
  for (const auto& cloud : clouds_) cloud->resume();
}

// --- reset and layers -------------------------------------------------------------------

void FloorManager::initVars() {
  isDie_ = false;
  isBestFlagAdded_ = false;
  isMedalShown_ = false;
  isStarRainShown_ = false;
  // Below 1 means no checkpoint, so gotoSavedFloor does nothing until one is recorded.
  savedFloorCount_ = -1;
  floorCount_ = 0;
  centerPosX_ = 0.0f;
  insuranceCount_ = 0;
  goToSavedCount_ = 0;
  hbwCount_ = 0;
  notPerfectCount_ = 0;
  perfectCount_ = 0;
  // Birth positions are lost here, so restart and skin change copy the floor layer's first.
  // motions_ is kept, because layers may still be sliding and restingY needs their targets.
  infos_ = {};
  if (medalMarker_) medalMarker_->setVisible(false);
  for (const auto& floor : floors_) detachFloor(*floor);
  floors_.clear();
  for (auto& list : saves_) list.clear();
}

const FloorStuffInfo& FloorManager::getStuffInfo(StuffLayer layer) const {
  return infos_[static_cast<std::size_t>(layer)];
}

FloorStuffInfo& FloorManager::info(StuffLayer layer) {
  return infos_[static_cast<std::size_t>(layer)];
}

eng::Node* FloorManager::stuffNode(StuffLayer layer) const {
  switch (layer) {
    case StuffLayer::Floor:
      return floorLayer_;
    case StuffLayer::Back:
      return backLayer_;
    case StuffLayer::DepthBg01:
      return scenery_ != nullptr ? scenery_->getDepthBg01() : nullptr;
    case StuffLayer::DepthBg02:
      return scenery_ != nullptr ? scenery_->getDepthBg02() : nullptr;
    case StuffLayer::BgNode:
      return scenery_ != nullptr ? scenery_->getBgNode() : nullptr;
  }
  return nullptr;
}

float FloorManager::restingY(StuffLayer layer) const {
  const eng::Node* node = stuffNode(layer);
  if (node == nullptr) return 0.0f;
  const StuffMotion& motion = motions_[static_cast<std::size_t>(layer)];
  // A layer on its way from -100 to -150 gives -150 even if it is drawn at -120 now. Once the move
  // has ended or been stopped, the node's own position counts.
  return motion.move && motion.move->isRunning() ? motion.restY : node->getPositionY();
}

void FloorManager::runStuffMove(StuffLayer layer, eng::FiniteTimeAction* move, float restY,
                                std::function<void()> then) {
  eng::Node* node = stuffNode(layer);
  // The follow-up is dropped along with the move, so steps that must happen belong on a layer the
  // manager itself creates.
  if (node == nullptr) return;
  // Only the move itself is kept: a sequence stops it when it ends, and it holds no
  // callback that could keep this manager alive.
  motions_[static_cast<std::size_t>(layer)] = {move, restY};
  if (then) {
    node->runAction(eng::Sequence::create(move, eng::CallFunc::create(std::move(then))));
  } else {
    node->runAction(move);
  }
}

void FloorManager::moveStuffTo(StuffLayer layer, float y, float seconds,
                               std::function<void()> then) {
  if (const eng::Node* node = stuffNode(layer)) {
    runStuffMove(layer, eng::MoveTo::create(seconds, {node->getPositionX(), y}), y,
                 std::move(then));
  }
}

void FloorManager::moveStuffBy(StuffLayer layer, float dy, float seconds,
                               std::function<void()> then) {
  // The new target builds on where the running move will end, so overlapping steps add up: a step
  // of -50 started during a move to -150 is recorded as ending at -200.
  runStuffMove(layer, eng::MoveBy::create(seconds, {0.0f, dy}), restingY(layer) + dy,
               std::move(then));
}
