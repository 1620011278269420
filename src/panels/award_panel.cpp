/*
 * Gives award panels their shared frame, motion and payment. A derived panel calls initPanel, then
 * addCoinDisplay, then runPopUp. Both the close button and the back key lead to closedSelf, which
 * lets one call through to the derived runOutAction; that is expected to end in runShrinkAway,
 * whose last step removes the panel from its parent. The pop-up and the shrink carry the same tag
 * on the same node, so starting one stops the other.
 */
#include "panels/award_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/util_instance.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/action/transform_actions.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/sprite.h"
#include "panels/award_coin_display.h"
#include "panels/panel_parts.h"
#include "sound/common.h"
#include "ui/backdrop_sprite.h"
#include "ui/zo_button.h"

namespace {

constexpr float kHiddenScale = 0.01f;
constexpr float kCloseEaseRate = 3.0f;

}  // namespace

eng::Sequence* AwardPanel::popBounce(eng::FiniteTimeAction* afterFirstPeak) {
  // With the settling steps below, the whole bounce lasts 0.67 s. An extra step is inserted after
  // the first 0.2 s and, if it takes time itself, delays the settling by that much.
  std::vector<eng::FiniteTimeAction*> steps{eng::ScaleTo::create(0.2f, 1.2f)};
  if (afterFirstPeak != nullptr) steps.push_back(afterFirstPeak);
  for (eng::FiniteTimeAction* step :
       {eng::ScaleTo::create(0.1f, 1.0f), eng::ScaleTo::create(0.08f, 1.1f),
        eng::ScaleTo::create(0.1f, 1.0f), eng::ScaleTo::create(0.09f, 1.05f),
        eng::ScaleTo::create(0.1f, 1.0f)}) {
    steps.push_back(step);
  }
  return eng::Sequence::create(steps);
}

bool AwardPanel::initPanel(float width, float height, const std::string& panelFile) {
  if (!MuToolbar::init(ButtonCallback{})) return false;
  panel_ = nullptr;
  closeButton_ = nullptr;
  coinDisplay_ = nullptr;
  closing_ = false;
  setContentSize({width, height});
  eng::EventListenerTouchOneByOne* listener = panel_parts::listenSwallowing(*this);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
  };
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity), width, height));

  panel_ = createBackdropSprite(panelFile);
  closeButton_ = panel_parts::makeButton("game/images/UI/achiClose.png",
                                         [this](ZoButton* sender) { touchedCloseButton(sender); });
  if (panel_ == nullptr || closeButton_ == nullptr) return false;
  panel_->setAnchorPoint({0.5f, 0.5f});
  panel_->setPosition(width / 2, height / 2 + 20);
  addChild(panel_);
  const eng::Size panelSize = panel_->getContentSize();
  // These are coordinates inside the panel picture, and the button is its child, so it scales
  // along with the pop-up and the shrink.
  closeButton_->setPosition(panelSize.width - 50, panelSize.height - 155);
  panel_->addChild(closeButton_);
  // The back key skips touchedCloseButton and leaves the button enabled, so a press during the
  // shrink is stopped by closing_ alone.
  setOnBackKey([this] { closedSelf(); });
  return true;
}

bool AwardPanel::addCoinDisplay(float width, float height) {
  coinDisplay_ = AwardCoinDisplay::create(width, height);
  if (coinDisplay_ == nullptr) return false;
  addChild(coinDisplay_);
  return true;
}

void AwardPanel::touchedCloseButton(ZoButton* sender) {
  sender->setEnabled(false, true);
  closedSelf();
}

void AwardPanel::closedSelf() {
  // The back key can follow the close button while the panel shrinks away.
  if (closing_) return;
  // Set before the way out starts, so a call that comes back here from runOutAction already
  // returns above.
  closing_ = true;
  Common::sound.play("Common:close");
  runOutAction();
}

void AwardPanel::removedSelf() { removeFromParentAndCleanup(true); }

bool AwardPanel::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) { return true; }

void AwardPanel::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void AwardPanel::runPopUp(eng::FiniteTimeAction* afterFirstPeak) {
  Common::sound.play("Common:popup");
  panel_->setScale(kHiddenScale);
  panel_->stopActionByTag(kPopActionTag);
  eng::Action* pop = popBounce(afterFirstPeak);
  // The tag is what lets runShrinkAway find a bounce that is still running.
  pop->setTag(kPopActionTag);
  panel_->runAction(pop);
}

void AwardPanel::runShrinkAway(eng::FiniteTimeAction* before, eng::FiniteTimeAction* after) {
  // A pop-up still running would undo the shrinking and run its step after this one.
  panel_->stopActionByTag(kPopActionTag);
  std::vector<eng::FiniteTimeAction*> steps;
  if (before != nullptr) steps.push_back(before);
  steps.push_back(
      eng::EaseInOut::create(eng::ScaleTo::create(kCloseSeconds, kHiddenScale), kCloseEaseRate));
  // This step runs while the panel still has its parent. A callback that looks up the screen
  // through getParent() depends on coming before the removal.
  if (after != nullptr) steps.push_back(after);
  steps.push_back(eng::CallFunc::create([this] {
    // Removal drops the parent's reference, which may be the last one, while this callback is
    // still running on the object. The local reference keeps the panel alive until the callback
    // returns.
    const eng::RefPtr<eng::Node> keepAlive(this);
    removedSelf();
  }));
  eng::Action* shrink = eng::Sequence::create(steps);
  shrink->setTag(kPopActionTag);
  panel_->runAction(shrink);
}

int AwardPanel::payCoins(int amount) {
  UtilInstance& record = *UtilInstance::getInstance();
  const int before = record.getMoney();
  // The sum is made in 64 bits so that it cannot overflow before it is capped, and a negative
  // amount counts as 0. With a balance of 2147483640 and an award of 20, the stored balance
  // becomes 2147483647 and the result is 7, the number the display should count.
  const std::int64_t after = std::min<std::int64_t>(std::int64_t{before} + std::max(amount, 0),
                                                    std::numeric_limits<int>::max());
  record.setMoney(static_cast<int>(after));
  return static_cast<int>(after - before);
}

eng::Label* AwardPanel::addText(eng::Node& parent, const std::string& text, const std::string& font,
                                float size, const eng::Color4B& ink, eng::Vec2 anchor,
                                eng::Vec2 position, eng::Size box) {
  eng::Label* label = eng::Label::createWithSystemFont(text, font, size, box);
  if (label == nullptr) return nullptr;
  label->setTextColor(ink);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent.addChild(label);
  return label;
}
