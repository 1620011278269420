/*
 * Builds the achievement list, pays out awards and hides the opener while the panel is up. init
 * lays out the panel, fills the list from the achievement records in listOrder, adds the coin
 * display and starts the entrance. Each item is built once in one of three states: collected,
 * reached with a live button, or unreached with a grey one. A click leads through
 * onTouchedGetMoneyButton, which updates the item in place and the record, to runAddMoneyAction;
 * the list is not sorted again. runOutAction undoes the hiding and clears the "new" marks.
 */
#include "panels/achievement_pop_layer.h"

#include <array>
#include <cstdio>

#include "bridge/zo_utils.h"
#include "data/achievement_template.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/event/touch.h"
#include "eng/scene/sprite.h"
#include "panels/achievement_screen.h"
#include "panels/award_coin_display.h"
#include "panels/die_layer.h"
#include "panels/pause_layer.h"
#include "sound/common.h"
#include "ui/zo_button.h"
#include "ui/zo_scroll_item.h"
#include "ui/zo_sprite.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

constexpr const char* kReachedFrame = "game/images/UI/iconframe_s.png";
constexpr std::uint8_t kPressOpacity = 180;

// The tower counts the last three achievements wait for.
int playCountTarget(AchieveCfg id) {
  // The 0 for other achievements makes descriptionOf leave their text without a progress count.
  switch (id) {
    case kAchieveTowers100:
      return 100;
    case kAchieveTowers200:
      return 200;
    case kAchieveTowers400:
      return 400;
    default:
      return 0;
  }
}

std::string iconFile(AchieveCfg id, bool reached) {
  if (!reached) return "game/images/UI/undone.png";
  std::array<char, 40> file{};
  // File numbers start at 1 and ids at 0, so id 0 loads achi01.png. The path takes 25 characters
  // plus the terminator, well within the buffer.
  std::snprintf(file.data(), file.size(), "game/images/UI/achi%02d.png", static_cast<int>(id) + 1);
  return file.data();
}

}  // namespace

bool AchievementPopLayer::init(float width, float height, const eng::Color4B& /*color*/,
                               int panelType, eng::Node* opener) {
  if (!initPanel(width, height, "game/images/UI/achiPanel.png")) return false;
  // Must come before the two assignments below, as it resets both opener_ and panelType_.
  initVars();
  panelType_ = panelType;
  opener_ = opener;
  if (!addList() || !initGoldNode(width, height)) return false;
  runInAction();
  return true;
}

void AchievementPopLayer::initVars() {
  opener_ = nullptr;
  panelType_ = -1;
  list_ = nullptr;
}

// Ids keep their ascending order inside each group. If 1 waits for collection, 0 and 3 are
// unreached and 2 is collected, the result is 1, 0, 3, 2.
std::vector<AchieveCfg> AchievementPopLayer::listOrder() {
  AchievementManager& records = *AchievementManager::getInstance();
  std::vector<AchieveCfg> waiting;
  std::vector<AchieveCfg> unreached;
  std::vector<AchieveCfg> collected;
  for (int n = 0; n < kAchieveCount; ++n) {
    const auto id = static_cast<AchieveCfg>(n);
    if (!records.getAchievedByID(id)) {
      unreached.push_back(id);
    } else if (records.getAchieveGotByID(id)) {
      collected.push_back(id);
    } else {
      waiting.push_back(id);
    }
  }
  waiting.insert(waiting.end(), unreached.begin(), unreached.end());
  waiting.insert(waiting.end(), collected.begin(), collected.end());
  return waiting;
}

bool AchievementPopLayer::addList() {
  ZoScrollLayer::Items items;
  for (const AchieveCfg id : listOrder()) {
    ZoSprite* item = getAchiItemByID(id);
    // One item that cannot be built fails the whole panel, because init passes the false on.
    if (item == nullptr) return false;
    item->setAnchorPoint({0.0f, 0.0f});
    item->setPosition(0.0f, 0.0f);
    const eng::Size size = item->getContentSize();
    items.emplace_back(ZoScrollItem::create(item, size.width, size.height));
  }
  eng::Sprite* panel = getPanel();
  const eng::Size panelSize = panel->getContentSize();
  // The holder gives the list a fixed frame in the panel. isInListWindow measures touches against
  // it, so its size and the window below must stay the same.
  eng::Node* holder = eng::Node::create();
  holder->setContentSize({kListWidth, kListHeight});
  holder->setAnchorPoint({0.5f, 0.5f});
  holder->setPosition(panelSize.width / 2, panelSize.height / 2 - 60);
  panel->addChild(holder);

  list_ = ZoVScrollLayer::create();
  const eng::Rect window(0.0f, 0.0f, kListWidth, kListHeight);
  if (list_ == nullptr || !list_->initWithItems(items, window, &window, false, kPressOpacity,
                                                eng::Color3B::GRAY, false, false, true, 0.0f)) {
    return false;
  }
  holder->addChild(list_);
  return true;
}

std::string AchievementPopLayer::descriptionOf(AchieveCfg id, const std::string& text,
                                               int playCount) {
  const int target = playCountTarget(id);
  // With a target of 200, a count of 57 appends "(57 / 200)"; from 200 on the text stands alone.
  if (playCount >= target) return text;
  return text + "(" + std::to_string(playCount) + " / " + std::to_string(target) + ")";
}

ZoSprite* AchievementPopLayer::getAchiItemByID(AchieveCfg id) {
  AchievementManager& records = *AchievementManager::getInstance();
  const AchievementTemplate* row = AchievementTable::Tem(AchievementManager::rowKey(id));
  if (row == nullptr) return nullptr;
  const bool reached = records.getAchievedByID(id);
  const bool collected = records.getAchieveGotByID(id);

  ZoSprite* frame =
      ZoSprite::spriteWithFile(reached ? kReachedFrame : "game/images/UI/iconframe.png");
  ZoSprite* item = ZoSprite::create();
  eng::Sprite* icon = eng::Sprite::create(iconFile(id, reached));
  ZoButton* button = ZoButton::create("game/images/UI/get.png");
  eng::Sprite* collectedMark = eng::Sprite::create("game/images/UI/ok.png");
  eng::Sprite* coin = eng::Sprite::create("game/images/UI/coin01.png");
  // Every picture is checked before anything is assembled, including the button and the mark that
  // this state may not show.
  if (frame == nullptr || item == nullptr || icon == nullptr || button == nullptr ||
      collectedMark == nullptr || coin == nullptr) {
    return nullptr;
  }
  const eng::Size frameSize = frame->getContentSize();
  // The item is 10 taller than its frame and the frame is centred in it, which leaves a gap of 5
  // above and below.
  item->setContentSize({frameSize.width, frameSize.height + 10});
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(frameSize.width / 2, (frameSize.height + 10) / 2);
  item->addChild(frame);

  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(60, frameSize.height / 2);
  frame->addChild(icon);

  // The button and the collected mark share this spot, so the mark takes the button's place when
  // the award is collected.
  const eng::Vec2 buttonAt(frameSize.width - 50, frameSize.height / 2 - 20);
  // The tag carries the id to onTouchedGetMoneyButton, which has no other way to know the
  // achievement.
  button->setTag(static_cast<int>(id));
  button->setName(kCollectName);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(buttonAt);
  // Both start hidden; the branches on collected and reached below show exactly one of them.
  button->setVisible(false);
  frame->addChild(button);
  collectedMark->setName(kCollectedName);
  collectedMark->setAnchorPoint({0.5f, 0.5f});
  collectedMark->setPosition(buttonAt);
  collectedMark->setVisible(false);
  frame->addChild(collectedMark);

  coin->setAnchorPoint({0.5f, 0.5f});
  coin->setPosition(buttonAt.x - 20, buttonAt.y + 40);
  frame->addChild(coin);
  const eng::Size coinSize = coin->getContentSize();
  // The amount is a child of the coin, so its position counts from the coin's corner: 3 past the
  // right edge, at half height.
  addText(*coin, "x" + std::to_string(row->achievementPayout()), "Arial", 17, kTextInk,
          {0.0f, 0.5f}, {coinSize.width + 3, coinSize.height / 2});

  if (collected) {
    collectedMark->setVisible(true);
  } else if (reached) {
    // Stays null when the achievement is not new or the image is missing; the click handler
    // accepts that, so a missing mark does not fail the item.
    eng::Sprite* newMark = nullptr;
    if (records.getAchieveNewByID(id)) {
      newMark = eng::Sprite::create("game/images/UI/new.png");
      if (newMark != nullptr) {
        newMark->setName(kNewName);
        newMark->setAnchorPoint({0.5f, 0.75f});
        newMark->setPosition(30, frameSize.height);
        frame->addChild(newMark);
      }
    }
    button->setVisible(true);
    button->setTouchSwallowsTouches(true);
    // Items can be scrolled out of the window while their buttons still exist, so a touch outside
    // it is refused here.
    button->setOnTouchAble([this](eng::Node*, ZoTouchEvent* event) {
      return event != nullptr && event->touch != nullptr &&
             isInListWindow(event->touch->getLocation());
    });
    // The captured marks are plain pointers. They are children of the same frame as the button, so
    // code that removes either one earlier must also replace this handler.
    button->setOnClick([this, newMark, collectedMark](eng::Node* node, ZoTouchEvent*) {
      onTouchedGetMoneyButton(static_cast<ZoButton*>(node), newMark, collectedMark);
    });
  } else {
    button->setVisible(true);
    // Unlike the collect button, this one does not swallow touches, and it gets no click handler.
    button->setTouchSwallowsTouches(false);
    button->setGrayEnabled(true, true);
  }
  // The texts last, so the item's pictures are drawn together from their atlas page.
  addText(*frame, row->title, "", 27, kNameInk, {0.0f, 0.0f}, {120, frameSize.height / 2 + 5});
  addText(*frame, descriptionOf(id, row->text, records.getPlayCount()), "", 17, kTextInk,
          {0.0f, 1.0f}, {120, frameSize.height / 2 - 5}, {200, 100});
  return item;
}

bool AchievementPopLayer::isInListWindow(const eng::Vec2& point) const {
  const eng::Node* holder = list_ == nullptr ? nullptr : list_->getParent();
  if (holder == nullptr) return false;
  // Converted to the holder's space and not an item's, because items move as the list scrolls and
  // the holder does not.
  const eng::Vec2 inHolder = holder->convertToNodeSpace(point);
  return eng::Rect(0.0f, 0.0f, kListWidth, kListHeight).containsPoint(inHolder);
}

void AchievementPopLayer::onTouchedGetMoneyButton(ZoButton* sender, eng::Node* newMark,
                                                  eng::Node* collectedMark) {
  const auto id = static_cast<AchieveCfg>(sender->getTag());
  AchievementManager& records = *AchievementManager::getInstance();
  // An award is paid once, however the button was reached; and not while the panel shrinks
  // away, after the screen was told the balance.
  if (isClosing() || !records.getAchievedByID(id) || records.getAchieveGotByID(id)) return;
  Common::sound.play("Common:button");
  if (newMark != nullptr) newMark->setVisible(false);
  sender->setVisible(false);
  eng::Node* frame = sender->getParent();
  if (collectedMark != nullptr) {
    collectedMark->setVisible(true);
    collectedMark->setScale(0.1f);
    // A bounce still running under this tag is stopped first, so two actions never drive the
    // mark's scale together.
    collectedMark->stopActionByTag(kPopActionTag);
    eng::Action* pop = popBounce();
    pop->setTag(kPopActionTag);
    collectedMark->runAction(pop);
  }
  if (auto* frameSprite = dynamic_cast<ZoSprite*>(frame)) {
    frameSprite->loadSpriteTexture(kReachedFrame, false, true);
  }
  if (frame != nullptr) {
    ZoUtils::playParticle("particles/getButton.plist", frame, 0, true, false, sender->getPosition(),
                          1.0f, 0.0f);
  }
  // Recorded before the payout, so that a repeated call for this id stops at the check above.
  records.setAchieveGotByID(id, true);
  const AchievementTemplate* row = AchievementTable::Tem(AchievementManager::rowKey(id));
  if (row != nullptr) runAddMoneyAction(row->achievementPayout());
}

void AchievementPopLayer::runAddMoneyAction(int amount) {
  // The coins are paid while the argument is evaluated; the display then gets what payCoins
  // returns.
  getCoinDisplay()->addCoins(payCoins(amount));
}

void AchievementPopLayer::runInAction() {
  runPopUp(eng::CallFunc::create([this] { setOpenerHidden(true); }));
}

void AchievementPopLayer::runOutAction() {
  // The screen is told before the shrinking starts. From then on isClosing has to keep further
  // awards out, or the balance it was given would be out of date.
  if (AchievementScreen* owner = screen()) owner->setMoneyNoAnimate();
  runShrinkAway(
      eng::CallFunc::create([this] { setOpenerHidden(false); }),
      eng::CallFunc::create([] { AchievementManager::getInstance()->setAchieveNewAllFalse(); }));
}

void AchievementPopLayer::setOpenerHidden(bool hidden) {
  // Without an opener or with a type below kFromPause, such as the initial -1, nothing changes,
  // and the coin display keeps its visibility too.
  if (panelType_ < kFromPause || opener_ == nullptr) return;
  if (panelType_ == kFromPause) {
    if (auto* pause = dynamic_cast<PauseLayer*>(opener_.get())) pause->setWidgetVisible(!hidden);
  } else if (panelType_ == kFromDie) {
    if (auto* die = dynamic_cast<DieLayer*>(opener_.get())) die->setSelfVisible(!hidden);
  }
  // Opposite to the opener: the display shows while the opener is hidden and goes when it returns.
  getCoinDisplay()->setVisible(hidden);
}

AchievementScreen* AchievementPopLayer::screen() const {
  // Null when the parent is of another kind or not set; runOutAction then skips telling the
  // screen.
  return dynamic_cast<AchievementScreen*>(getParent());
}
