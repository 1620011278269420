/*
 * Runs the panel that offers restart, a paid continue, sharing and achievements after a run, and
 * lets a finger drag the finished stack. The buttons follow placeholder nodes owned by the screen,
 * and sliding in or out moves those placeholders, so each slide-in needs exactly one slide-out to
 * put them back. The slidingOut_ flag ensures this and also shuts off the buttons and new drags. A
 * drag is timed by a scheduled update, and its release turns distance and time into a coasting
 * move of the stack.
 */
#include "panels/die_layer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bridge/zo_utils.h"
#include "data/tips_template.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/event/touch.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/panel_parts.h"
#include "panels/panel_screen.h"
#include "sound/common.h"
#include "tower/floor_manager.h"
#include "ui/zo_button.h"

namespace {

constexpr const char* kButtonSound = "Common:button";
constexpr const char* kUpdateTouchKey = "DieLayer::updateTouch";
constexpr std::int64_t kShareGuardMillis = 2000;

void followPlaceholder(ZoButton& button, eng::Node* placeholder) {
  button.followNode(placeholder, {0, 0}, true, true);
}

}  // namespace

bool DieLayer::init(float width, float height, int continueCount, bool canContinue,
                    PanelScreen* screen) {
  if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, 0), width, height)) return false;
  // Clears screen_ and continueCount_ too, so the arguments are stored after it.
  initVars();
  screen_ = screen;
  continueCount_ = continueCount;
  listenForDrags();
  if (!addRestartAndContinue(continueCount, canContinue)) return false;
  bestPlate_ = panel_parts::makeBestPlate(width, height);
  if (bestPlate_ == nullptr) return false;
  addChild(bestPlate_);
  if (!addShareAndAchieve()) return false;
  addTips(width, height);
  if (PanelScreen* owner = this->screen()) owner->setMoreGameWidgetVisible(true);
  // The slide comes last: each failure above returns before the placeholders have been moved, so a
  // panel that could not be built leaves them in place.
  runInAction();
  return true;
}

void DieLayer::initVars() {
  tipsLabel_ = nullptr;
  bestPlate_ = nullptr;
  restartButton_ = continueButton_ = achieveButton_ = shareButton_ = nullptr;
  achieveHint_ = nullptr;
  screen_ = nullptr;
  continueCount_ = 0;
  dragStartY_ = dragEndY_ = lastY_ = dragDistance_ = dragTime_ = 0.0f;
  dragSpeed_ = dragDeceleration_ = coastDistance_ = 0.0f;
  coastTime_ = kCoastSeconds;
  dragging_ = false;
  slidingOut_ = false;
}

void DieLayer::listenForDrags() {
  eng::EventListenerTouchOneByOne* listener = panel_parts::listenSwallowing(*this);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
    onTouchMoved(touch, event);
  };
  // A cancelled touch ends the drag like a release, so the update never outlives the finger.
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
  };
  // Copies the handler, so it has to follow the assignment of onTouchEnded.
  listener->onTouchCancelled = listener->onTouchEnded;
}

bool DieLayer::addRestartAndContinue(int continueCount, bool canContinue) {
  restartButton_ = panel_parts::makeButton("game/images/UI/restart.png",
                                           [this](ZoButton* sender) { touchedItem01(sender); });
  continueButton_ = panel_parts::makeButton("game/images/UI/continue.png",
                                            [this](ZoButton* sender) { touchedItem02(sender); });
  if (restartButton_ == nullptr || continueButton_ == nullptr) return false;
  if (PanelScreen* owner = screen()) {
    followPlaceholder(*restartButton_, owner->getDieRestartBtn());
    followPlaceholder(*continueButton_, owner->getDieSaveBtn());
  }
  addChild(restartButton_);
  addChild(continueButton_);
  // The label and the charge in touchedItem02 both take continuePrice of the same count, so the
  // price shown is the price asked.
  if (panel_parts::addNumberLabel(*continueButton_, continuePrice(continueCount), 0.3f, {40, 30}) ==
      nullptr) {
    return false;
  }
  continueButton_->setVisible(canContinue);
  return true;
}

bool DieLayer::addShareAndAchieve() {
  shareButton_ = panel_parts::makeButton("game/images/UI/camera.png",
                                         [this](ZoButton* sender) { touchedShareButton(sender); });
  achieveButton_ = panel_parts::makeButton(
      "game/images/UI/achievement.png", [this](ZoButton* sender) { touchedAchieveButton(sender); });
  if (shareButton_ == nullptr || achieveButton_ == nullptr) return false;
  addChild(shareButton_);
  addChild(achieveButton_);
  achieveHint_ = panel_parts::addAchievementHint(*achieveButton_);
  achieveButton_->setVisible(true);
  if (PanelScreen* owner = screen()) {
    followPlaceholder(*achieveButton_, owner->getDieAchieveBtn());
    followPlaceholder(*shareButton_, owner->getDieShareBtn());
  }
  return true;
}

void DieLayer::addTips(float width, float height) {
  // The remainder runs from 0 to kTipCount - 1, and adding 1 makes the tip numbers start at 1. A
  // remainder of 4 gives "tips05". The key buffer has room for three digits and the closing zero.
  const int number = static_cast<int>(lrand48() % kTipCount) + 1;
  char key[8];
  std::snprintf(key, sizeof key, "tips%02d", number);
  const TipsTemplate* row = TipsTable::Tem(key);
  tipsLabel_ =
      eng::Label::createWithSystemFont(row != nullptr ? row->text : "", "", 60, {1100, 600},
                                       eng::TextHAlignment::kCenter, eng::TextVAlignment::kCenter);
  // A tip is not essential: without its label the panel still opens, and runOutAction checks for
  // null before hiding it.
  if (tipsLabel_ == nullptr) return;
  tipsLabel_->setName(key);
  tipsLabel_->setAnchorPoint({0.5f, 0.0f});
  tipsLabel_->setPosition(width / 2, height / 2);
  // Halves the text laid out above, so size 60 in a box of 1100 by 600 appears as size 30 in 550
  // by 300.
  tipsLabel_->setScale(0.5f);
  addChild(tipsLabel_);
}

PanelScreen* DieLayer::screen() {
  // A screen passed to init is used as it is; otherwise the parent is tried. A null result is not
  // kept for good, so a call made before the layer has a parent does not stop a later one from
  // finding it.
  if (screen_ == nullptr) screen_ = dynamic_cast<PanelScreen*>(getParent());
  return screen_;
}

FloorManager* DieLayer::floorManager() {
  PanelScreen* owner = screen();
  return owner != nullptr ? owner->getFloorManager() : nullptr;
}

// --- sliding -------------------------------------------------------------------------------

void DieLayer::moveFollowedNodes(float dx) {
  PanelScreen* owner = screen();
  if (owner == nullptr) return;
  const auto move = [](eng::Node* node, float by) {
    if (node != nullptr) node->runAction(eng::MoveBy::create(kSlideSeconds, {by, 0}));
  };
  // Share, achievements and more-game move by dx, restart and continue by the opposite amount, so
  // the two groups slide in from opposite sides. The moves are relative: calling this with the
  // negated distance brings the nodes back to where they were.
  move(owner->getDieShareBtn(), dx);
  move(owner->getDieAchieveBtn(), dx);
  move(owner->getDieMoreGameBtn(), dx);
  move(owner->getDieRestartBtn(), -dx);
  move(owner->getDieSaveBtn(), -dx);
}

void DieLayer::runInAction() {
  if (PanelScreen* owner = screen()) owner->setMoreGameButtonShown(ZoUtils::isMoreGameEnabled());
  moveFollowedNodes(kSlideDistance);
}

void DieLayer::runOutAction(int type) {
  // A second slide-out would take the placeholders 150 further away for the next panel.
  if (slidingOut_) return;
  slidingOut_ = true;
  // Ends a drag in progress. The finger may still be down, but with dragging_ false its later
  // moves and release are ignored and cannot shift the stack of a new run.
  unschedule(kUpdateTouchKey);
  dragging_ = false;
  PanelScreen* owner = screen();
  if (owner != nullptr) owner->setMoreGameWidgetVisible(false);
  if (tipsLabel_ != nullptr) tipsLabel_->setVisible(false);
  bestPlate_->setVisible(false);
  // Restart and continue act at once, before the slide. With another type the panel just slides
  // away.
  if (owner != nullptr && type == kOutRestart) owner->restartGame();
  if (owner != nullptr && type == kOutContinue) owner->gotoSavedFloor();
  // The slides run on the screen's nodes, not on this layer, so removing the layer after the delay
  // does not cut them off.
  runAction(
      eng::Sequence::create(eng::CallFunc::create([this] { moveFollowedNodes(-kSlideDistance); }),
                            eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
}

void DieLayer::setSelfVisible(bool visible) {
  // Hiding has a second effect: onTouchBegan turns down touches while the layer is invisible, so
  // they go on to whatever lies beneath.
  setVisible(visible);
  if (PanelScreen* owner = screen()) owner->setMoreGameWidgetVisible(visible);
}

// --- buttons ---------------------------------------------------------------------------------

void DieLayer::touchedItem01(ZoButton* sender) {
  if (slidingOut_) return;
  Common::sound.play(kButtonSound);
  sender->setEnabled(false, true);
  runOutAction(kOutRestart);
}

void DieLayer::touchedItem02(ZoButton* sender) {
  if (slidingOut_) return;
  Common::sound.play(kButtonSound);
  PanelScreen* owner = screen();
  // The price is passed as a negative amount. When there is no screen or the charge is refused,
  // the button stays enabled and can be pressed again; once it succeeds, runOutAction sets
  // slidingOut_, so a second press cannot charge twice.
  if (owner == nullptr || !owner->costMoneyOperating(-continuePrice(continueCount_))) return;
  sender->setEnabled(false, true);
  runOutAction(kOutContinue);
}

void DieLayer::touchedShareButton(ZoButton* /*sender*/) {
  // The sliding check comes first, so a press during the slide-out does not reach canClick.
  if (slidingOut_ || !ZoUtils::canClick("shareBtn", kShareGuardMillis)) return;
  Common::sound.play(kButtonSound);
  if (PanelScreen* owner = screen()) owner->sharingGameScreenShot(this);
}

void DieLayer::touchedAchieveButton(ZoButton* /*sender*/) {
  // The achievement panel keeps its opener: one that is about to go must not open it.
  if (slidingOut_) return;
  if (PanelScreen* owner = screen()) owner->popAchievementLayer(2, this);
  if (achieveHint_ != nullptr) achieveHint_->setVisible(false);
}

// --- dragging the finished stack ----------------------------------------------------------------

bool DieLayer::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
  // Hidden (under another panel or during a screenshot) it leaves the touch to others; once
  // it slides out it still keeps touches from the screen but no longer moves the new stack.
  if (!isVisible()) return false;
  if (slidingOut_) return true;
  const float y = touch->getLocation().y;
  lastY_ = y;
  if (FloorManager* manager = floorManager()) manager->stopStuffsMovingAction();
  dragStartY_ = y;
  // Starting at half a second instead of 0 keeps the divisions in onTouchEnded away from zero and
  // tames quick flicks: 100 units released at once give a speed of 200.
  dragTime_ = 0.5f;
  dragging_ = true;
  schedule([this](float dt) { updateTouch(dt); }, kUpdateTouchKey);
  return true;
}

void DieLayer::updateTouch(float dt) { dragTime_ += dt; }

void DieLayer::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
  // A touch that began during the slide-out was accepted without starting a drag, so its moves and
  // release still arrive and have to be dropped.
  if (!dragging_) return;
  const float y = touch->getLocation().y;
  if (FloorManager* manager = floorManager()) manager->moveHeight(y - lastY_);
  // Each move passes on just the change since the last event, so lastY_ must advance every time or
  // the same distance would be added again.
  lastY_ = y;
}

void DieLayer::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
  if (!dragging_) return;
  dragging_ = false;
  dragEndY_ = touch->getLocation().y;
  // Stops the clock before dragTime_ is used, under the same key that onTouchBegan scheduled it
  // with.
  unschedule(kUpdateTouchKey);
  dragDistance_ = dragEndY_ - dragStartY_;
  dragSpeed_ = dragDistance_ / dragTime_;
  dragDeceleration_ = dragDistance_ / (dragTime_ * dragTime_);
  // Distance under constant deceleration: speed times time, less half the deceleration times time
  // squared. A drag of 100 held for 0.5 s has a dragTime_ of 1, so speed and deceleration are both
  // 100, and a coast of 1 s would cover 100 - 50 = 50. A downward drag makes all three values
  // negative, so the stack coasts the other way.
  coastDistance_ = dragSpeed_ * coastTime_ - dragDeceleration_ * coastTime_ * coastTime_ / 2.0f;
  if (FloorManager* manager = floorManager()) {
    manager->moveHeightAuto(-coastDistance_, coastTime_, dragDeceleration_);
  }
}
