/*
 * Carries one tower block from its flight to its landing. flying sends the block to and fro;
 * stoping ends that, has tower::judgeLanding compare its left edge with prePosX_, the left edge of
 * the floor below, and hands over to one handler per outcome. The handler sets the coins, redraws
 * the block, settles its position and then starts sound and animation, which read the new size and
 * place. prePosX_ must therefore be right before stoping is called. A cut also creates a second
 * node for the lost piece, which dropDieFloor animates separately.
 */
#include "tower/floor.h"

#include <cmath>
#include <utility>

#include "eng/action/color_actions.h"
#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/action/spawn.h"
#include "eng/action/transform_actions.h"
#include "tower/floor_picture.h"
#include "tower/landing_effects.h"
#include "tower/tower_random.h"
#include "tower/tower_services.h"
#include "tower/tower_sprites.h"

namespace {

const eng::Vec2 kLowerLeft(0.0f, 0.0f);
const eng::Vec2 kLowerRight(1.0f, 0.0f);
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kTopLeft(0.0f, 1.0f);
const eng::Vec2 kTopRight(1.0f, 1.0f);

constexpr float kUnitWidth = 32.0f;
constexpr float kFloorHeight = 64.0f;
// Local z-orders of the landing: each floor is drawn behind the floor below it; a floor
// saved by a heart and the landing effects are drawn over the stack.
constexpr int kStackTopZ = 99999;
constexpr int kOverStackZ = 100000;

// The fall of a missed block or a cut-off piece: away to the side, turning and fading.
eng::FiniteTimeAction* fallAway(eng::Node* node, float side) {
  // The target is worked out when the action is built, not when it begins, so the node must
  // already be in its final place.
  const eng::Vec2 target(node->getPositionX() - side, node->getPositionY() - 180.0f);
  return eng::Spawn::create(eng::EaseIn::create(eng::MoveTo::create(1.0f, target), 5.0f),
                            eng::RotateTo::create(1.0f, side), eng::FadeOut::create(1.0f));
}

}  // namespace

Floor* Floor::createFlyingFloor(float width, int floorIndex, int insuranceCount, int dropCount,
                                int skinIdx) {
  return eng::createAutoreleased<Floor>(width, floorIndex, insuranceCount, dropCount, skinIdx);
}

Floor::~Floor() = default;

bool Floor::init(float width, int floorIndex, int insuranceCount, int dropCount, int skinIdx) {
  unitWidth_ = kUnitWidth;
  floorHeight_ = kFloorHeight;
  insuranceCount_ = insuranceCount;
  dropCount_ = dropCount;
  flyingFloorWidth_ = width;
  floorIndex_ = floorIndex;
  skinIdx_ = skinIdx;
  // Styles cycle through 1 to 4: floor 0 gets 1, floor 3 gets 4, floor 5 gets 2.
  styleIdx_ = floorIndex_ % 4 + 1;

  flyingFloor_ = eng::Node::create();
  flyingFloor_->setAnchorPoint(kLowerLeft);
  float shownWidth = width;
  eng::Node* cover = tower::addImage(
      flyingFloor_,
      tower::imageName("%s/flyingFloorCover.png", tower::skinFolder(skinIdx_).c_str()), kLowerLeft,
      {0.0f, 0.0f});
  if (cover != nullptr) {
    tower::stretchToWidth(cover, width);
    // stoping judges the landing by the content width, so it takes the width the cover really has
    // after stretching; without an image the requested width stands in.
    shownWidth = cover->getContentSize().width * cover->getScaleX();
  }
  flyingFloor_->setContentSize({shownWidth, floorHeight_});
  return true;
}

void Floor::flying(float stageWidth) {
  const float w = flyingFloorWidth_;
  const double travel = std::fabs(stageWidth - w);
  // Both legs take the time of a full crossing. With a stage of 640 and a block of 240 the travel
  // is 400, so a speed of 200 would give 2 seconds. The absolute value keeps the time from turning
  // negative when the block is wider than the stage.
  const auto legSeconds = static_cast<float>(travel / tower::flyingSpeed(dropCount_, floorIndex_));
  const float y = flyingFloor_->getPositionY();
  eng::Vec2 first(stageWidth - w, y);
  eng::Vec2 second(0.0f, y);
  // Heads for the farther end first: with a travel of 400, a block at x 300 is past the middle and
  // flies to 0.
  if (flyingFloor_->getPositionX() > (stageWidth - w) * 0.5f) std::swap(first, second);
  eng::Action* flight = eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveTo::create(legSeconds, first), eng::MoveTo::create(legSeconds, second)));
  // The tag lets stopFlyingAction end the flight without touching other actions on the node.
  flight->setTag(kFlyingActionTag);
  flyingFloor_->runAction(flight);
}

void Floor::stopFlyingAction() { flyingFloor_->stopActionByTag(kFlyingActionTag); }

void Floor::stoping() {
  judged_ = true;
  stopFlyingAction();
  flyingFloor_->setLocalZOrder(kStackTopZ - floorIndex_);
  const float width = flyingFloor_->getContentSize().width;
  const float x = flyingFloor_->getPositionX();
  // Must be taken before the handlers run, since they may move the block onto prePosX_. An exact
  // match counts as not left.
  isFallLeft_ = x < prePosX_;
  // Cleared for each judgement; only dieOperating sets it again, when no heart is left.
  isDie_ = false;
  switch (tower::judgeLanding(width, x, prePosX_, unitWidth_)) {
    case tower::LandingOutcome::Perfect:
      perfectOperating();
      break;
    case tower::LandingOutcome::Good:
      goodOperating(x >= prePosX_ ? 1 : -1);
      break;
    case tower::LandingOutcome::Cut:
      dropOperating(x);
      break;
    case tower::LandingOutcome::Miss:
      dieOperating();
      break;
  }
  if (isDie_) {
    dropFlyingFloor();
  } else {
    // Read after the handlers, because a cut has narrowed the block by then; a lost block leaves
    // aliveWidth_ as it was.
    aliveWidth_ = flyingFloor_->getContentSize().width;
  }
}

void Floor::perfectOperating() {
  isPerfect_ = true;
  money_ = tower::landingCoins(tower::LandingOutcome::Perfect, floorIndex_);
  updateFlyingFloor(flyingFloorWidth_, skinIdx_, false);
  // Snapping to the floor below removes the small remaining error, so it does not add up over
  // later floors.
  flyingFloor_->setPositionX(prePosX_);
  addFloorOperatingAnimation(FloorOperatingPerfect);
}

void Floor::goodOperating(int direction) {
  money_ = tower::landingCoins(tower::LandingOutcome::Good, floorIndex_);
  updateFlyingFloor(flyingFloorWidth_, skinIdx_, false);
  // The block settles an eighth of a unit off, 4 with the unit of 32, however far off it stopped:
  // over a floor at 100 it ends at 104 or 96.
  flyingFloor_->setPositionX(prePosX_ + static_cast<float>(direction) * unitWidth_ * 0.125f);
  addFloorOperatingAnimation(FloorOperatingGood);
}

void Floor::dropOperating(float stopX) {
  money_ = tower::landingCoins(tower::LandingOutcome::Cut, floorIndex_);
  const float w = flyingFloorWidth_;
  const float offset = stopX - prePosX_;
  const float y = flyingFloor_->getPositionY();
  if (offset > 0.0f) {
    // Overhang on the right, with width 200, prePosX_ 100 and stop at 130: the block keeps 170 and
    // its x, covering 130 to 300, and the piece of 30 covers 300 to 330.
    updateFlyingFloor(w - offset, skinIdx_, true);
    makeDieFloor(offset, kLowerLeft, {prePosX_ + w, y});
  } else {
    // Overhang on the left, same numbers with a stop at 70: the block keeps 170 but must move to
    // 100, and the piece, anchored at its right edge, covers 70 to 100.
    updateFlyingFloor(w - (prePosX_ - stopX), skinIdx_, true);
    flyingFloor_->setPositionX(prePosX_);
    makeDieFloor(prePosX_ - stopX, kLowerRight, {prePosX_, y});
  }
  if (dropCount_ < tower::kMaxDropCount) ++dropCount_;
  addFloorOperatingAnimation(FloorOperatingDrop);
}

void Floor::dieOperating() {
  // Without a heart only isDie_ is set; stoping then starts the fall. With one, isDie_ stays false
  // and the game goes on with one heart fewer.
  if (insuranceCount_ < 1) {
    isDie_ = true;
  } else {
    // A heart keeps the floor where it stopped, overhanging or not.
    updateFlyingFloor(flyingFloorWidth_, skinIdx_, false);
    money_ = tower::kHeartSavedCoins;
    --insuranceCount_;
    isUsedInsurance_ = true;
    // Added after the redraw, which removes all children of the block.
    tower::addImage(flyingFloor_, "game/images/UI/hartcloud.png", kCentre,
                    {flyingFloor_->getContentSize().width * 0.5f, 0.0f});
    flyingFloor_->setLocalZOrder(kOverStackZ);
  }
  addFloorOperatingAnimation(FloorOperatingDie);
}

void Floor::makeDieFloor(float width, const eng::Vec2& anchor, const eng::Vec2& position) {
  // The piece gets no parent here; its position is given in the same coordinates as the block's,
  // so it belongs in the same layer.
  dieFloor_ = eng::Node::create();
  dieFloor_->setAnchorPoint(anchor);
  dieFloor_->setContentSize({width, floorHeight_});
  dieFloor_->setPosition(position);
  eng::Node* piece = tower::addImage(
      dieFloor_, tower::imageName("%s/dieFloor.png", tower::skinFolder(skinIdx_).c_str()),
      kLowerLeft, {0.0f, 0.0f});
  if (piece != nullptr) tower::stretchToWidth(piece, width);
}

void Floor::updateFlyingFloor(float width, int skinIdx, bool afterCut) {
  (void)afterCut;  // a cut is drawn like any other width
  // Everything attached to the block goes, flags and heart cloud included, so such extras have to
  // be added after the last redraw.
  flyingFloor_->removeAllChildrenWithCleanup(true);
  const float height = flyingFloor_->getContentSize().height;
  flyingFloor_->setContentSize({width, height});
  // Set once the block is narrower than it is tall, for example 60 against 64, and not cleared
  // here.
  if (width < height) isHBW_ = true;
  // The style chosen for this width is stored and becomes the starting point of the next redraw.
  styleIdx_ = tower::pictureStyle(width, styleIdx_, unitWidth_);
  const std::string folder = tower::skinFolder(skinIdx);
  for (const tower::PicturePiece& piece :
       tower::floorPictureLayout(width, styleIdx_, unitWidth_, folder)) {
    eng::Node* sprite = tower::addImage(flyingFloor_, piece.file, piece.anchor, piece.position);
    // A missing image leaves a gap but does not stop the other pieces from being drawn.
    if (sprite == nullptr) continue;
    if (piece.stretchWidth > 0.0f) tower::stretchToWidth(sprite, piece.stretchWidth);
    if (piece.isTile && skinIdx == 1) addPictureDecoration(sprite, folder);
  }
}

void Floor::addPictureDecoration(eng::Node* tile, const std::string& folder) {
  // Only draws above 0.5 get a decoration, about half of the tiles.
  if (tower::randomUnit() <= 0.5) return;
  // Picks one of four pictures: a draw of 7 gives 7 % 4 + 1 = 4.
  const int k = static_cast<int>(tower::randomInteger() % 4) + 1;
  eng::Node* decoration = tower::makeImage(
      tower::imageName("%s/flyingFloor_add%02d.png", folder.c_str(), k), kLowerLeft, {0.0f, 0.0f});
  // Drawn before the null check, so a missing picture does not change how many random numbers are
  // used and later draws stay the same.
  const double along = tower::randomUnit();
  if (decoration == nullptr) return;
  const tower::DecorationPlacement place = tower::decorationPlacement(
      along, tile->getContentSize().width, decoration->getContentSize().width, k, floorHeight_);
  decoration->setAnchorPoint(place.anchor);
  decoration->setPosition(place.position);
  tile->addChild(decoration);
}

void Floor::dropFlyingFloor() {
  if (!flyingFloor_) return;
  const float side = isFallLeft_ ? -10.0f : 10.0f;
  // The node itself is an empty container; without the cascade the fade would not reach its child
  // images.
  flyingFloor_->setCascadeOpacityEnabled(true);
  // The short wait equals the fade-in time of a cut-off piece, so both kinds of fall begin after a
  // quarter of a second.
  flyingFloor_->runAction(
      eng::Sequence::create(eng::DelayTime::create(0.25f), fallAway(flyingFloor_, side)));
}

void Floor::dropDieFloor() {
  if (!dieFloor_) return;
  const float side = isFallLeft_ ? -10.0f : 10.0f;
  dieFloor_->setCascadeOpacityEnabled(true);
  // Starts invisible, so that FadeIn brings the piece up before it falls.
  dieFloor_->setOpacity(0);
  dieFloor_->runAction(
      eng::Sequence::create(eng::FadeIn::create(0.25f), fallAway(dieFloor_, side)));
}

// Expects the block already redrawn and placed, since the effects are laid out from its current
// size and position. Perfect leaves the block's opacity to addPerfectFlash, so it does not call
// fadeBlockIn as well.
void Floor::addFloorOperatingAnimation(FloorOperatingType type) {
  switch (type) {
    case FloorOperatingPerfect:
      tower::playSound("Common:007");
      addPerfectFlash();
      addLandingParticles();
      addLandingLabel("game/images/UI/perfect.png", 0.25f, 0.5f);
      break;
    case FloorOperatingGood:
      tower::playSound("Common:006");
      addLandingParticles();
      addLandingLabel("game/images/UI/good.png", 0.4f, 0.8f);
      fadeBlockIn(0.4f);
      break;
    case FloorOperatingDrop:
      tower::playSound("Common:011");
      tower::playSound("Common:003");
      fadeBlockIn(0.4f);
      break;
    case FloorOperatingDie:
      tower::playSound("Common:012");
      // Sound only, for a saved block as well as a lost one.
      break;
  }
}

void Floor::fadeBlockIn(float seconds) {
  flyingFloor_->setCascadeOpacityEnabled(true);
  flyingFloor_->setOpacity(0);
  flyingFloor_->runAction(eng::FadeIn::create(seconds));
}

void Floor::addLandingLabel(const char* file, float fadeIn, float fadeOut) {
  eng::Node* layer = flyingFloor_->getParent();
  // The label hangs on the block's layer, not on the block, so a block without a parent shows
  // none.
  if (layer == nullptr) return;
  const eng::Size size = flyingFloor_->getContentSize();
  // Centred across the block and half a height below its lower edge: at y 640 with height 64 the
  // label sits at 608.
  const eng::Vec2 at(flyingFloor_->getPositionX() + size.width * 0.5f,
                     flyingFloor_->getPositionY() - size.height * 0.5f);
  eng::Node* label = tower::addImage(layer, file, kCentre, at, kOverStackZ + 1);
  if (label == nullptr) return;
  label->setOpacity(0);
  // RemoveSelf takes the label off the layer, so labels do not pile up from floor to floor.
  label->runAction(eng::Sequence::create(eng::FadeIn::create(fadeIn), eng::FadeOut::create(fadeOut),
                                         eng::RemoveSelf::create()));
}

void Floor::addLandingParticles() {
  eng::Node* layer = flyingFloor_->getParent();
  if (layer == nullptr) return;
  const float width = flyingFloor_->getContentSize().width;
  // The burst starts at the middle of the block's lower edge, and half the width is passed on so
  // that it follows the block's size.
  tower::addLandingBurst(
      layer, {flyingFloor_->getPositionX() + width * 0.5f, flyingFloor_->getPositionY()},
      width * 0.5f, kOverStackZ);
}

void Floor::addPerfectFlash() {
  eng::Node* layer = flyingFloor_->getParent();
  if (layer == nullptr) return;
  eng::Node* flash = tower::addColourFlash(layer, flyingFloor_->getPosition(),
                                           flyingFloor_->getContentSize(), kOverStackZ);
  // The block dims while the yellow flash rises, then both return.
  flyingFloor_->setCascadeOpacityEnabled(true);
  flyingFloor_->setOpacity(125);
  if (flash == nullptr) return;
  // The callback holds its own reference, so the block still exists when the flash reaches it,
  // even if this floor has been released.
  eng::RefPtr<eng::Node> block = flyingFloor_;
  flash->runAction(eng::Sequence::create(
      eng::FadeTo::create(0.25f, 125),
      eng::Spawn::create(eng::FadeOut::create(0.25f), eng::CallFunc::create([block] {
                           block->runAction(eng::FadeIn::create(0.25f));
                         })),
      eng::RemoveSelf::create()));
}

void Floor::addSavedFlag() {
  addFlags("flag", "game/images/UI/flag_L.png", "game/images/UI/flag_R.png");
}

void Floor::addBestFlag() {
  addFlags("medal", "game/images/UI/medal_L.png", "game/images/UI/medal_R.png");
}

void Floor::addFlags(const std::string& kind, const char* leftFile, const char* rightFile) {
  const eng::Size size = flyingFloor_->getContentSize();
  // Each flag overlaps the block by 5 and hangs outside it, tops level: on a block 200 wide the
  // left one ends at x 5 and the right one begins at 195.
  eng::Node* left = tower::addImage(flyingFloor_, leftFile, kTopRight, {5.0f, size.height});
  eng::Node* right =
      tower::addImage(flyingFloor_, rightFile, kTopLeft, {size.width - 5.0f, size.height});
  // Named, so the stack can be searched for its flags.
  if (left != nullptr) left->setName(kind + "_L");
  if (right != nullptr) right->setName(kind + "_R");
}

void Floor::pauseGame() {
  if (flyingFloor_) flyingFloor_->pause();
  // The piece exists only after a cut, hence the check. Labels, bursts and flashes sit on the
  // parent layer and are not paused here.
  if (dieFloor_) dieFloor_->pause();
}

void Floor::resumeGame() {
  if (flyingFloor_) flyingFloor_->resume();
  if (dieFloor_) dieFloor_->resume();
}
