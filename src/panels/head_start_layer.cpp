/*
 * Lets the player pick a floor count by stopping a moving arrow. init builds the gauge off screen
 * and slides it in; the end of that slide starts the arrow's endless action and the scheduled
 * count, which turns the arrow's position into floorCount_. The first tap stops both and passes
 * floorCount_ to the parent screen, whose later call to removeSelfAndAnimation runs the slide back
 * and the removal. tapped_ and leaving_ are set once, so later taps and closing calls change
 * nothing.
 */
#include "panels/head_start_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/head_start_screen.h"
#include "panels/panel_parts.h"
#include "sound/common.h"

namespace {

constexpr const char* kUpdateKey = "HeadStartLayer::updateFloorLable";
constexpr float kEnterEaseRate = 1.5f;
constexpr float kArrowEaseRate = 1.5f;
constexpr float kOutEaseRate = 3.0f;

}  // namespace

bool HeadStartLayer::init(float width, float height, const eng::Color4B& color) {
  if (!eng::LayerColor::init(color, width, height)) return false;
  initVars();
  size_ = eng::Size(width, height);
  eng::EventListenerTouchOneByOne* listener = panel_parts::listenSwallowing(*this);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
  };
  if (!addGauge()) return false;
  runEnterAction(height);
  return true;
}

void HeadStartLayer::initVars() {
  size_ = eng::Size::ZERO;
  floorCount_ = kMinFloors;
  gaugeHeight_ = 0.0f;
  floorLabel_ = nullptr;
  gauge_ = arrow_ = nullptr;
  tapped_ = leaving_ = false;
}

bool HeadStartLayer::addGauge() {
  gauge_ = eng::Sprite::create("game/images/UI/headStartPanel.png");
  arrow_ = eng::Sprite::create("game/images/UI/headStartArrow.png");
  floorLabel_ = eng::Label::createWithBMFont(panel_parts::kNumberFont, "0");
  if (gauge_ == nullptr || arrow_ == nullptr || floorLabel_ == nullptr) return false;
  // A whole screen below its place in the middle of the screen.
  gauge_->setAnchorPoint({0.5f, 0.5f});
  // With a height of 960 the centre starts at -480, and the entry slide of 960 brings it to 480.
  gaugeHome_ = eng::Vec2(size_.width / 2, -size_.height / 2);
  gauge_->setPosition(gaugeHome_);
  addChild(gauge_);
  const eng::Size gaugeSize = gauge_->getContentSize();
  gaugeHeight_ = gaugeSize.height;
  arrow_->setAnchorPoint({1.0f, 0.5f});
  // The arrow's centre sits half its height up, so its bottom starts level with the gauge's bottom
  // and the measured height runs from 0 to getTravel().
  arrow_->setPosition(gaugeSize.width, arrow_->getContentSize().height / 2);
  gauge_->addChild(arrow_);
  floorLabel_->setScale(0.6f);
  floorLabel_->setAnchorPoint({0.5f, 0.5f});
  floorLabel_->setPosition(gaugeSize.width / 2, gaugeHeight_ / 2);
  gauge_->addChild(floorLabel_);
  return true;
}

float HeadStartLayer::getTravel() const {
  return arrow_ == nullptr ? 0.0f : gaugeHeight_ - arrow_->getContentSize().height;
}

void HeadStartLayer::runEnterAction(float distance) {
  gauge_->runAction(eng::Sequence::create(
      eng::EaseInOut::create(eng::MoveBy::create(kSlideSeconds, {0.0f, distance}), kEnterEaseRate),
      eng::CallFunc::create([this] { startArrow(); })));
}

void HeadStartLayer::startArrow() {
  // A tap during the entry slide has already frozen the count.
  if (tapped_) return;
  const float travel = getTravel();
  // The two moves cancel out, so the arrow does not drift. Easing in on the way up and out on the
  // way down makes it fastest near the top, where the high counts pass quickest.
  eng::Action* upAndDown = eng::RepeatForever::create(eng::Sequence::create(
      eng::EaseIn::create(eng::MoveBy::create(kArrowSeconds, {0.0f, travel}), kArrowEaseRate),
      eng::EaseOut::create(eng::MoveBy::create(kArrowSeconds, {0.0f, -travel}), kArrowEaseRate)));
  upAndDown->setTag(kArrowActionTag);
  arrow_->runAction(upAndDown);
  schedule([this](float dt) { updateFloorLable(dt); }, kUpdateKey);
}

int HeadStartLayer::floorsAtHeight(float height, float travel) {
  // The negated test also catches a NaN travel before the division.
  if (!(travel > 0.0f)) return kMinFloors;
  // Rounds up: a height of 130 on a travel of 300 gives 6.5, so 7 floors; a height of 0 gives 0,
  // which the clamp lifts to 1.
  const float share = std::ceil(height / travel * static_cast<float>(kMaxFloors));
  // The arrow's ease may end a hair past either end of the gauge.
  return static_cast<int>(
      std::clamp(share, static_cast<float>(kMinFloors), static_cast<float>(kMaxFloors)));
}

void HeadStartLayer::updateFloorLable(float /*dt*/) {
  const float bottom = arrow_->getPositionY() - arrow_->getContentSize().height / 2;
  floorCount_ = floorsAtHeight(bottom, getTravel());
  floorLabel_->setString(std::to_string(floorCount_));
}

bool HeadStartLayer::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) {
  if (tapped_) return true;
  Common::sound.play("Common:button");
  tapped_ = true;
  arrow_->stopActionByTag(kArrowActionTag);
  unschedule(kUpdateKey);
  // The number shown is the number built, also for a tap before the first count.
  floorLabel_->setString(std::to_string(floorCount_));
  if (HeadStartScreen* owner = screen()) owner->autoSetFloor(floorCount_, this);
  return true;
}

void HeadStartLayer::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void HeadStartLayer::removeSelfAndAnimation() { runOutAction(); }

void HeadStartLayer::runOutAction() {
  if (leaving_) return;
  leaving_ = true;
  // Floors built during the entry slide: the slide stops where it is and goes back.
  gauge_->stopAllActions();
  // The way back is measured from the gauge's present place: stopped at 100 with its home at -480,
  // it moves by -580. Stopping the entry slide also dropped its final call to startArrow.
  gauge_->runAction(eng::Sequence::create(
      eng::EaseInOut::create(eng::MoveBy::create(kSlideSeconds, gaugeHome_ - gauge_->getPosition()),
                             kOutEaseRate),
      eng::CallFunc::create([this] {
        // The removal may drop the last reference to the panel while this callback still runs;
        // this one holds it until the end.
        const eng::RefPtr<eng::Node> keepAlive(this);
        // The screen is found through the parent, so it has to be called before the removal
        // detaches the panel.
        if (HeadStartScreen* owner = screen()) {
          owner->setPreStartNodeVisible(true);
          owner->resumeGame();
        }
        removeFromParentAndCleanup(true);
      })));
}

HeadStartScreen* HeadStartLayer::screen() const {
  return dynamic_cast<HeadStartScreen*>(getParent());
}
