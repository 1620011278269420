/*
 * Shows a coin balance and counts it up when an award arrives. Two numbers drive the count: the
 * balance on the label and the target the awards have reached. addCoins raises the target and
 * starts a scheduled step, which adds one coin per call until the target or the time limit is
 * reached; the count then writes the exact target and removes its schedule. The arrows run on a
 * tagged action of their own, so they can stop before or after the count does.
 */
#include "panels/award_coin_display.h"

#include <string>
#include <vector>

#include "data/util_instance.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/scene/director.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "panels/panel_parts.h"

namespace {

constexpr const char* kCountKey = "AwardCoinDisplay::updateMoneyLable";

}  // namespace

bool AwardCoinDisplay::init(float panelWidth, float panelHeight) {
  if (!ZoSprite::init()) return false;
  eng::Sprite* coin = eng::Sprite::create("game/images/UI/coin.png");
  arrows_ = eng::Sprite::create("game/images/UI/arrows.png");
  if (coin == nullptr || arrows_ == nullptr) return false;
  const eng::Size size = coin->getContentSize();
  setContentSize(size);
  coin->setAnchorPoint({0.5f, 0.5f});
  coin->setPosition(size.width / 2, size.height / 2);
  addChild(coin);
  setAnchorPoint({0.5f, 0.5f});
  const float originY = eng::Director::getInstance().getVisibleOrigin().y;
  setPosition(panelWidth - size.width / 2 - 10, panelHeight - 44 - originY);
  setVisible(false);

  targetBalance_ = shownBalance_ = UtilInstance::getInstance()->getMoney();
  balanceLabel_ =
      eng::Label::createWithBMFont(panel_parts::kNumberFont, std::to_string(shownBalance_));
  if (balanceLabel_ == nullptr) return false;
  balanceLabel_->setScale(0.4f);
  balanceLabel_->setAnchorPoint({1.0f, 0.5f});
  balanceLabel_->setPosition(size.width - 45, size.height / 2 + 5);
  addChild(balanceLabel_);

  arrows_->setAnchorPoint({0.5f, 1.0f});
  arrowsHome_ = eng::Vec2(size.width / 2, -50);
  arrows_->setPosition(arrowsHome_);
  arrows_->setVisible(false);
  coin->addChild(arrows_);
  return true;
}

void AwardCoinDisplay::addCoins(int amount) {
  // An award that arrives in mid-count first jumps to the old target. At 103 on the way to 110, 5
  // more coins show 110 at once and then count to 115.
  shownBalance_ = targetBalance_;
  targetBalance_ += amount;
  show(shownBalance_);
  if (!counting_) {
    counting_ = true;
    schedule([this](float dt) { updateMoneyLable(dt); }, kStepSeconds, kCountKey);
  }
  if (!arrows_->isVisible()) bounceArrows();
}

void AwardCoinDisplay::updateMoneyLable(float dt) {
  ++shownBalance_;
  // At 0.05 s a step the limit allows about 100 steps, so an award of 500 counts roughly 100 coins
  // and jumps over the rest.
  countTime_ += dt;
  // At the limit, or on the target (an award of nothing never counts past it), the count ends.
  if (countTime_ >= kCountLimitSeconds || shownBalance_ >= targetBalance_) {
    finishCount();
    return;
  }
  show(shownBalance_);
}

void AwardCoinDisplay::finishCount() {
  countTime_ = 0.0f;
  shownBalance_ = targetBalance_;
  show(targetBalance_);
  unschedule(kCountKey);
  counting_ = false;
}

void AwardCoinDisplay::show(int balance) { balanceLabel_->setString(std::to_string(balance)); }

void AwardCoinDisplay::bounceArrows() {
  arrows_->stopActionByTag(kArrowsActionTag);
  arrows_->setPosition(arrowsHome_);
  arrows_->setVisible(true);
  std::vector<eng::FiniteTimeAction*> steps;
  for (int i = 0; i < kArrowsBounces; ++i) {
    // Even steps rise and odd ones fall by the same lift. Seven steps therefore end one lift above
    // home, which is why the last step puts the arrows back.
    const float lift = i % 2 == 0 ? kArrowsLift : -kArrowsLift;
    steps.push_back(eng::MoveBy::create(kArrowsStepSeconds, {0.0f, lift}));
  }
  steps.push_back(eng::CallFunc::create([this] {
    arrows_->setVisible(false);
    arrows_->setPosition(arrowsHome_);
  }));
  eng::Action* bounce = eng::Sequence::create(steps);
  bounce->setTag(kArrowsActionTag);
  arrows_->runAction(bounce);
}
