// The main scene's coin economy: the coin box with its counting balance and the floating
// change labels, charging, the three props bought before a run, the hearts display and the
// daily task button.

#include "bridge/zo_utils.h"
#include "data/tips_template.h"
#include "data/util_instance.h"
#include "eng/action/color_actions.h"
#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/action/spawn.h"
#include "eng/action/transform_actions.h"
#include "eng/base/log.h"
#include "eng/scene/label.h"
#include "game/main_scene.h"
#include "sound/common.h"

namespace {

// The shown balance moves one coin per tick, about 20 a second, so a gain of 30 counts for a
// second and a half.
constexpr float kMoneyTickSeconds = 0.05f;
// With ticks of 0.05 s this allows roughly 100 steps; a gain of 500 counts that far and then jumps
// to the final balance.
constexpr float kMoneyCountLimitSeconds = 5.0f;
constexpr const char* kMoneyTickKey = "updateMoneyLable";
constexpr float kEntranceSeconds = 0.8f;
constexpr float kSendAwaySeconds = 0.3f;
constexpr std::int64_t kPropClickGuardMillis = 2000;

// Anchored at the middle of its left edge, so position is where the text starts and a longer
// number grows to the right. Gives null when the label cannot be made.
eng::Label* addNumberLabel(eng::Node* parent, const std::string& text, float scale,
                           const eng::Vec2& position) {
  eng::Label* label = eng::Label::createWithBMFont("game/images/UI/number.fnt", text);
  if (label == nullptr) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint({0.0f, 0.5f});
  label->setPosition(position);
  parent->addChild(label);
  return label;
}

// The price is just the text on the button. The sum charged comes from the constants in the click
// handlers, so a price change has to be made in both places. The label is a child of the button
// and therefore slides and hides with it.
ZoButton* makePropButton(const std::string& file, const std::string& price,
                         std::function<void(eng::Node*)> onClick) {
  ZoButton* button = ZoButton::create(file);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint({0.5f, 0.5f});
  button->setTouchSwallowsTouches(true);
  button->setClickAniType(ZoButton::kClickBounce);
  button->setOnClick(
      [onClick = std::move(onClick)](eng::Node* node, ZoTouchEvent*) { onClick(node); });
  addNumberLabel(button, price, 0.4f, {57.0f, 40.0f});
  return button;
}

// A relative move: it ends in the right place only if the button starts exactly this distance away
// from it.
eng::Action* entranceMove(const eng::Vec2& by) {
  return eng::EaseInOut::create(eng::MoveBy::create(kEntranceSeconds, by), 2.0f);
}

}  // namespace

// --- coin box ----------------------------------------------------------------------------

void MainScene::initCoinNode() {
  coinNode = ZoSprite::create();
  if (coinNode == nullptr) return;
  ZoSprite* coin = ZoSprite::create("game/images/UI/coin.png", true);
  const eng::Size box = coin != nullptr ? coin->getContentSize() : eng::Size();
  coinNode->setContentSize(box);
  coinNode->setAnchorPoint({0.5f, 0.5f});
  const eng::Size node = gameRunNode->getContentSize();
  // The node is anchored at its centre, so half the box width is taken off to leave 10 points at
  // the right edge. In a run node 640 wide, a box of 120 is centred at 570 and ends at 630.
  coinNode->setPosition(node.width - box.width * 0.5f - 10.0f, node.height - 44.0f);
  if (coin != nullptr) {
    coin->setAnchorPoint({0.5f, 0.5f});
    coin->setPosition(box.width * 0.5f, box.height * 0.5f);
    coinNode->addChild(coin);
    noMoneyArrow = ZoSprite::create("game/images/UI/arrows.png", true);
    if (noMoneyArrow != nullptr) {
      noMoneyArrow->setAnchorPoint({0.5f, 1.0f});
      noMoneyArrow->setPosition(box.width * 0.5f, -50.0f);
      // Saved after placing, since bounceNoMoneyArrow restores this position before and after its
      // hops.
      noMoneyArrow->saveCurrentPosition();
      noMoneyArrow->setVisible(false);
      coin->addChild(noMoneyArrow);
    }
  }
  moneyLabel = eng::Label::createWithBMFont("game/images/UI/number.fnt", "0");
  if (moneyLabel != nullptr) {
    moneyLabel->setName("moneyLabel");
    moneyLabel->setScale(0.4f);
    // Anchored at the right edge, so the last digit stays put and a growing balance extends to the
    // left.
    moneyLabel->setAnchorPoint({1.0f, 0.5f});
    moneyLabel->setPosition(box.width - 45.0f, box.height * 0.5f + 5.0f);
    moneyLabel->setString(std::to_string(UtilInstance::getInstance()->getMoney()));
    coinNode->addChild(moneyLabel);
  }
  gameRunNode->addChild(coinNode);
}

// The record gets the new balance at once; the label merely catches up with it. A negative change
// is a charge, and doubling applies just to earned gains while the doubler is active. From 100
// coins, an earned 5 with the doubler stores 110, floats "+ 5 x 2" and counts from 100 to 110 in
// ten ticks.
void MainScene::setMoney(int change, bool earned) {
  if (change == 0) return;
  UtilInstance* record = UtilInstance::getInstance();
  const int old = record->getMoney();
  shownMoney = old;
  const bool doubled = change > 0 && earned && isCoinDoubled;
  moneyStep = change < 0 ? -1 : 1;
  record->setMoney(old + (doubled ? 2 * change : change));
  addMoneyChangeLabel(change, doubled);
  // Read back from the record, so the count ends on the balance that is really stored.
  targetMoney = record->getMoney();
  moneyAnimTime = 0.0f;
  if (moneyLabel == nullptr) return;
  // A charge shows its result immediately and starts no count.
  if (change < 0) {
    moneyLabel->setString(std::to_string(old + change));
    return;
  }
  // A new gain replaces a count still running. If 100 to 150 has reached 120 when 10 more arrive,
  // the label goes on from 150, the stored balance before this gain, and counts to 160.
  unschedule(kMoneyTickKey);
  moneyLabel->setString(std::to_string(shownMoney));
  schedule([this](float dt) { updateMoneyLable(dt); }, kMoneyTickSeconds, kMoneyTickKey);
}

// The earlier label, if one still floats, gives way to the new one.
void MainScene::addMoneyChangeLabel(int change, bool doubled) {
  // The text carries the change before doubling, so a doubled gain of 5 reads "+ 5 x 2" and not "+
  // 10".
  if (coinNode == nullptr) return;
  std::string text;
  if (change < 0) {
    // The sign is part of the format, so the number is negated to avoid a second minus.
    text = eng::formatString("- %d", -change);
  } else {
    text = eng::formatString(doubled ? "+ %d x 2" : "+ %d", change);
  }
  eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", 25.0f);
  if (label == nullptr) return;
  label->setAnchorPoint({0.5f, 0.5f});
  if (moneyLabel != nullptr) {
    label->setPosition(moneyLabel->getPositionX(), moneyLabel->getPositionY() -
                                                       moneyLabel->getContentSize().height * 0.5f -
                                                       label->getContentSize().height);
  }
  // The tag is how the previous label is found, which keeps at most one change label on the coin
  // box.
  if (eng::Node* earlier = coinNode->getChildByTag(kMoneyChangeTag)) {
    earlier->stopAllActions();
    earlier->removeFromParentAndCleanup(true);
  }
  coinNode->addChild(label, kMoneyChangeTag);
  label->setTag(kMoneyChangeTag);
  // Gains drift up and charges drift down while they fade for half a second; the label then
  // removes itself.
  const float rise = change > 0 ? 25.0f : -25.0f;
  label->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::MoveBy::create(0.5f, {0.0f, rise}), eng::FadeOut::create(0.5f)),
      eng::RemoveSelf::create()));
}

// Runs once per tick. The end is found by equality, so moneyStep has to point towards targetMoney;
// the time limit ends long counts. The label is used without a check because setMoney schedules
// this only after finding one.
void MainScene::updateMoneyLable(float dt) {
  shownMoney += moneyStep;
  moneyAnimTime += dt;
  // Tested first, so when the time is up the label takes the target however far the count has
  // come.
  if (moneyAnimTime >= kMoneyCountLimitSeconds) {
    moneyAnimTime = 0.0f;
    moneyLabel->setString(std::to_string(targetMoney));
    unschedule(kMoneyTickKey);
  } else if (shownMoney != targetMoney) {
    moneyLabel->setString(std::to_string(shownMoney));
  } else {
    moneyAnimTime = 0.0f;
    moneyLabel->setString(std::to_string(shownMoney));
    unschedule(kMoneyTickKey);
  }
}

// Drops a running count before writing the label, otherwise the next tick would put an
// intermediate number over the stored balance.
void MainScene::setMoneyNoAnimate() {
  unschedule(kMoneyTickKey);
  if (moneyLabel != nullptr) {
    moneyLabel->setString(std::to_string(UtilInstance::getInstance()->getMoney()));
  }
}

// Takes the price as a negative change. A balance of 1000 covers -1000 and falls to 0, while 999
// is refused with nothing changed. True means the coins are already gone, so callers make every
// other check before this one.
bool MainScene::costMoneyOperating(int change) {
  if (UtilInstance::getInstance()->getMoney() + change >= 0) {
    setMoney(change, false);
    return true;
  }
  // A visible arrow is still bouncing, so a further refusal lets it finish instead of starting
  // over.
  if (noMoneyArrow != nullptr && !noMoneyArrow->isVisible()) bounceNoMoneyArrow();
  return false;
}

// Seven hops of 50 points, then back to its place, hidden.
void MainScene::bounceNoMoneyArrow() {
  // The hops are relative, so an earlier bounce is stopped and the arrow put back first; starting
  // from a displaced arrow would shift the whole bounce.
  noMoneyArrow->stopActionByTag(kMoveActionTag);
  noMoneyArrow->restoreSavedPosition(0.0f);
  noMoneyArrow->setVisible(true);
  std::vector<eng::FiniteTimeAction*> hops;
  hops.reserve(8);
  for (int i = 0; i < 7; ++i) {
    // Even steps go up and odd ones down. Seven of them take 1.4 s and leave the arrow 50 points
    // too high, which is why the last action restores its place.
    hops.push_back(eng::MoveBy::create(0.2f, {0.0f, i % 2 == 0 ? 50.0f : -50.0f}));
  }
  ZoSprite* arrow = noMoneyArrow;
  hops.push_back(eng::CallFunc::create([arrow] {
    arrow->setVisible(false);
    arrow->restoreSavedPosition(0.0f);
  }));
  eng::Action* bounce = eng::Sequence::create(hops);
  bounce->setTag(kMoveActionTag);
  noMoneyArrow->runAction(bounce);
}

// --- the controls before a run ------------------------------------------------------------------

void MainScene::initPerStartNode() {
  // The order matters: the buttons are created and placed off-screen before runBuffButtonAnimation
  // moves them in. Without a tip row the label is left out and the rest goes ahead.
  preStartNode = addScreenNode();
  const float width = preStartNode->getContentSize().width;
  const float height = preStartNode->getContentSize().height;
  if (const TipsTemplate* tip = TipsTable::Tem("tipStart")) {
    if (eng::Label* label = eng::Label::createWithSystemFont(tip->text, "xxx", 30.0f)) {
      label->setAnchorPoint({0.5f, 0.5f});
      label->setPosition(width * 0.5f, height * 0.5f + 50.0f);
      preStartNode->addChild(label);
    }
  }
  addPropButtons();
  addDailyTaskButton();
  runBuffButtonAnimation();
}

// They wait off-screen to the left, above and to the right of the row they end in.
void MainScene::addPropButtons() {
  headStartButton = makePropButton("game/images/UI/headstart.png", "1000",
                                   [this](eng::Node* sender) { touchedItem01(sender); });
  coinDoublerButton = makePropButton("game/images/UI/coindoubler.png", "1000",
                                     [this](eng::Node* sender) { touchedItem02(sender); });
  insuranceButton = makePropButton("game/images/UI/insurance.png", "500",
                                   [this](eng::Node* sender) { touchedItem03(sender); });
  // Each position depends on the widths of the other buttons, so if one is missing none is placed.
  // runBuffButtonAnimation makes the same test.
  if (headStartButton == nullptr || coinDoublerButton == nullptr || insuranceButton == nullptr) {
    return;
  }
  const float width = preStartNode->getContentSize().width;
  const float u = width * 0.5f;
  const float w1 = headStartButton->getContentSize().width;
  const float w2 = coinDoublerButton->getContentSize().width;
  const float w3 = insuranceButton->getContentSize().width;
  // Centres a row of three buttons with gaps of 50, taking all three to be as wide as the first,
  // then shifts this one left by u. With a width of 640 and buttons of 120, u is 320 and x1 is
  // -170; the entrance brings it to 150, and the others end at 320 and 490.
  const float x1 = ((width - 100.0f) - 3.0f * w1) * 0.5f + w1 * 0.5f - u;
  const float y1 =
      preStartNode->getContentSize().height - headStartButton->getContentSize().height - 75.0f;
  headStartButton->setPosition(x1, y1);
  // Adding u cancels the shift inside x1, so x2 is the coin doubler's final x; it waits above the
  // row instead of beside it.
  const float x2 = x1 + w1 * 0.5f + w2 * 0.5f + 50.0f + u;
  coinDoublerButton->setPosition(x2, y1 + u);
  insuranceButton->setPosition(x2 + w2 * 0.5f + w3 * 0.5f + 50.0f + u, y1);
  for (ZoButton* button : {headStartButton, coinDoublerButton, insuranceButton}) {
    // The waiting place is saved, not the place in the row: sendPropButtonAway and
    // putPropButtonsBack both return to it.
    button->saveCurrentPosition();
    preStartNode->addChild(button);
  }
}

void MainScene::addDailyTaskButton() {
  dailyTaskButton = ZoButton::create("game/images/UI/dailybonus.png");
  if (dailyTaskButton == nullptr) return;
  dailyTaskButton->setAnchorPoint({0.5f, 0.5f});
  const float u = preStartNode->getContentSize().width * 0.5f;
  // Subtracting u places it off the left side. A button 100 wide on a 640 node waits at -250 and
  // slides to 70, leaving 20 points at the edge.
  dailyTaskButton->setPosition(dailyTaskButton->getContentSize().width * 0.5f + 20.0f - u,
                               preStartNode->getContentSize().height * 6.0f / 10.0f - 30.0f);
  dailyTaskButton->saveCurrentPosition();
  dailyTaskButton->setTouchSwallowsTouches(true);
  dailyTaskButton->setOnClick([this](eng::Node*, ZoTouchEvent*) { touchedDailyTaskButton(); });
  UtilInstance* record = UtilInstance::getInstance();
  // Hidden once the login, floor and share awards have all been collected; a single open award
  // keeps it visible.
  if (record->getLoginAwardIsGot() && record->getFloorAwardIsGot() &&
      record->getShareAwardIsGot()) {
    dailyTaskButton->setVisible(false);
  }
  preStartNode->addChild(dailyTaskButton);
}

// Expects the buttons at their saved waiting places. The moves are relative and use the same u as
// the placing, so a second run without putPropButtonsBack in between would carry them past the
// row.
void MainScene::runBuffButtonAnimation() {
  if (headStartButton == nullptr || coinDoublerButton == nullptr || insuranceButton == nullptr) {
    return;
  }
  const float u = preStartNode->getContentSize().width * 0.5f;
  // A bought prop hides its button, so the three are shown again here.
  for (ZoButton* button : {headStartButton, coinDoublerButton, insuranceButton}) {
    button->setVisible(true);
  }
  headStartButton->runAction(entranceMove({u, 0.0f}));
  coinDoublerButton->runAction(entranceMove({0.0f, -u}));
  insuranceButton->runAction(entranceMove({-u, 0.0f}));
  // Starts 0.3 s after the props. Its visibility is left alone, so a button hidden for collected
  // awards stays hidden.
  if (dailyTaskButton != nullptr) {
    dailyTaskButton->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.3f),
                              static_cast<eng::FiniteTimeAction*>(entranceMove({u, 0.0f}))));
  }
}

void MainScene::putPropButtonsBack() {
  for (ZoButton* button : {headStartButton, coinDoublerButton, insuranceButton, dailyTaskButton}) {
    if (button == nullptr) continue;
    // Stopped before restoring, or the rest of a running move would carry the button away again.
    // Visibility is not changed here.
    button->stopAllActions();
    button->restoreSavedPosition(0.0f);
  }
}

// --- buying props ------------------------------------------------------------------------------

void MainScene::touchedItem01(eng::Node* sender) {
  Common::sound.play("Common:button");
  if (!ZoUtils::canClick("headStartBtn", kPropClickGuardMillis)) return;
  // Without a panel to choose the floors nothing is bought.
  eng::RefPtr<eng::Node> panel = createHeadStartPanel();
  // The panel is tested first so that a missing one costs nothing. If the charge is refused, the
  // RefPtr lets the unused panel go.
  if (!panel || !costMoneyOperating(-kHeadStartPrice)) return;
  if (sender != nullptr) sender->setVisible(false);
  ZoUtils::umengEvent0("propUp");
  isHeadStartUsed = true;
  setSkinLayerVisible(false);
  floorManager->pauseGame();
  addChild(panel.get(), kHeadStartLayerZ);
  if (preStartNode != nullptr) preStartNode->setVisible(false);
}

void MainScene::touchedItem02(eng::Node* sender) {
  Common::sound.play("Common:button");
  // Asked before charging, because the button stays visible during the 0.3 s it takes to slide
  // away.
  if (!ZoUtils::canClick("doubleCoinBtn", kPropClickGuardMillis)) return;
  if (!costMoneyOperating(-kCoinDoublerPrice)) return;
  ZoUtils::umengEvent0("propDouble");
  // Doubling begins when the slide has ended, so coins earned during it still count once.
  sendPropButtonAway(dynamic_cast<ZoButton*>(sender), [this] { isCoinDoubled = true; });
}

void MainScene::sendPropButtonAway(ZoButton* button, std::function<void()> done) {
  // With no button to move, the effect of the purchase is applied at once.
  if (button == nullptr) {
    done();
    return;
  }
  // The way from the current place to the waiting place: a button at x 150 with -170 saved moves
  // by -320.
  const eng::Vec2 back = button->getSavedPosition() - button->getPosition();
  button->runAction(eng::Sequence::create(
      eng::EaseInOut::create(eng::MoveBy::create(kSendAwaySeconds, back), 5.0f),
      eng::CallFunc::create([button, done = std::move(done)] {
        done();
        button->setVisible(false);
      })));
}

void MainScene::touchedItem03(eng::Node* sender) {
  Common::sound.play("Common:button");
  const int held = floorManager->getInsuranceCount();
  // A full set is refused before the charge is tried. There is no click delay here, so hearts can
  // be bought in quick succession.
  if (held >= 3 || !costMoneyOperating(-kHeartPrice)) return;
  if (insuranceNode == nullptr) return;
  insuranceNode->setVisible(true);
  insuranceNode->removeAllChildren();
  // Two hearts held means this purchase fills the last slot, so the button leaves.
  if (held > 1) sendPropButtonAway(dynamic_cast<ZoButton*>(sender), [] {});
  drawHeartSlots(held + 1);
  // The newly filled heart pops.
  const auto& slots = insuranceNode->getChildren();
  // The children were just rebuilt with one direct child per slot, so index held is the new heart:
  // with 1 held, that is the second slot. The size check covers a drawing that stopped early.
  if (static_cast<std::size_t>(held) < slots.size()) {
    eng::Node* heart = slots[static_cast<std::size_t>(held)].get();
    const float scale = heart->getScale();
    // Starts small, overshoots twice and ends at its original scale after 0.47 s. The full heart
    // is a child of the slot and scales with it.
    heart->setScale(0.6f);
    heart->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, scale), eng::ScaleTo::create(0.08f, scale * 1.1f),
        eng::ScaleTo::create(0.1f, scale), eng::ScaleTo::create(0.09f, scale * 1.05f),
        eng::ScaleTo::create(0.1f, scale)));
  }
  floorManager->setInsuranceCount(held > 1 ? 3 : held + 1);
}

// --- hearts --------------------------------------------------------------------------------------

void MainScene::initInsuranceNode() {
  // The content size must be set before the slots are drawn, because heartSlotPosition divides it.
  // The probe sprite just supplies the size of one heart.
  insuranceNode = eng::Node::create();
  eng::Sprite* probe = eng::Sprite::create("game/images/UI/hpNone.png");
  const eng::Size heart = probe != nullptr ? probe->getContentSize() : eng::Size();
  insuranceNode->setContentSize({3.0f * heart.width, heart.height});
  drawHeartSlots(0);
  insuranceNode->setAnchorPoint({0.5f, 0.5f});
  insuranceNode->setPosition(winSize.width * 0.5f, visibleOrigin.y + 140.0f);
  // Stays hidden until a heart is bought or spent.
  insuranceNode->setVisible(false);
  if (ZoLayer* overlay = getBottomLayer()) overlay->addChild(insuranceNode);
}

// The centre of one third of the node, for slots 0 to 2. With hearts 40 wide the node is 120 and
// the centres lie at 20, 60 and 100.
eng::Vec2 MainScene::heartSlotPosition(int slot) const {
  const eng::Size size = insuranceNode->getContentSize();
  return {(static_cast<float>(slot) + 0.5f) * size.width / 3.0f, size.height * 0.5f};
}

// Adds sprites without clearing old ones, so a redraw has to remove the children first. A count of
// 0 leaves all slots empty, and anything from 3 up fills them all.
void MainScene::drawHeartSlots(int filled) {
  for (int slot = 0; slot < 3; ++slot) {
    eng::Sprite* empty = eng::Sprite::create("game/images/UI/hpNone.png");
    if (empty == nullptr) return;
    empty->setAnchorPoint({0.5f, 0.5f});
    empty->setPosition(heartSlotPosition(slot));
    insuranceNode->addChild(empty);
    if (slot >= filled) continue;
    if (eng::Sprite* full = eng::Sprite::create("game/images/UI/hpHad.png")) {
      full->setAnchorPoint({0.5f, 0.5f});
      full->setPosition(empty->getContentSize().width * 0.5f,
                        empty->getContentSize().height * 0.5f);
      // Attached to the empty heart and not to the node, which keeps one direct child per slot;
      // touchedItem03 relies on that to find a heart by index.
      empty->addChild(full);
    }
  }
}

// The heart just spent grows and fades away over its slot.
void MainScene::updateInsuranceNode() {
  if (insuranceNode == nullptr) return;
  // The count must already be lowered when this runs. With 2 left, slots 0 and 1 are drawn full
  // and the spent heart fades over slot 2.
  const int left = floorManager->getInsuranceCount();
  insuranceNode->setVisible(true);
  insuranceNode->removeAllChildren();
  drawHeartSlots(left);
  eng::Sprite* spent = eng::Sprite::create("game/images/UI/hpHad.png");
  if (spent == nullptr) return;
  spent->setAnchorPoint({0.5f, 0.5f});
  spent->setPosition(heartSlotPosition(left));
  insuranceNode->addChild(spent);
  eng::Node* node = insuranceNode;
  spent->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::ScaleTo::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)),
      eng::CallFunc::create([node, left] {
        // Hiding waits for the fade, so the loss of the last heart can still be seen.
        if (left < 1) node->setVisible(false);
      }),
      eng::RemoveSelf::create()));
}
