/*
 * Builds a frame holding one picture button per skin and keeps the chosen one raised. The frame
 * has to exist before addList() runs, because the list hangs in it. Each button saves its lowered
 * place when it is made, and showSelection() works out every position from that place. A tap
 * updates selectedSkin_, moves the buttons and then tells the screen.
 */
#include "panels/skin_layer.h"

#include <cstdio>
#include <string>

#include "bridge/zo_utils.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/event/touch.h"
#include "eng/scene/sprite.h"
#include "panels/panel_parts.h"
#include "panels/panel_screen.h"
#include "sound/common.h"
#include "ui/zo_button.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_sprite.h"

namespace {

constexpr const char* kButtonName = "button";
constexpr std::uint8_t kPressedOpacity = 180;

// The number is padded to two digits: index 1 gives "game/images/UI/skin01.png".
std::string skinButtonFile(int index) {
  char file[40];
  std::snprintf(file, sizeof file, "game/images/UI/skin%02d.png", index);
  return file;
}

}  // namespace

bool SkinLayer::init(float width, float height, int skinIdx, PanelScreen* screen) {
  if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, 0), width, height)) return false;
  initVars();
  selectedSkin_ = skinIdx;
  screen_ = screen;
  frame_ = eng::Sprite::create("game/images/UI/frame.png");
  if (frame_ == nullptr) return false;
  frame_->setAnchorPoint({0.5f, 0.0f});
  frame_->setPosition(width / 2, 0);
  addChild(frame_);
  if (!addList(height)) return false;
  keepTouchesOnTheFrame();
  return true;
}

void SkinLayer::initVars() {
  screen_ = nullptr;
  frame_ = nullptr;
  selectedSkin_ = -1;
  scrollList_ = nullptr;
  items_.clear();
}

bool SkinLayer::addList(float height) {
  eng::Node* content = eng::Node::create();
  content->setContentSize({kListWidth, height});
  content->setAnchorPoint({0.5f, 0.5f});
  const eng::Size frame = frame_->getContentSize();
  content->setPosition(frame.width / 2, frame.height / 2);
  frame_->addChild(content);

  for (int index = 1; index <= kSkinCount; ++index) {
    ZoSprite* item = createScrollItemByIdx(index);
    if (item == nullptr) return false;
    // Item tags count from 0, while the button inside carries the skin number from 1, which
    // getSkinButton() and the tap handler read.
    item->setTag(index - 1);
    item->setAnchorPoint({0.0f, 0.0f});
    item->setPosition(0, 0);
    const eng::Size size = item->getContentSize();
    items_.emplace_back(ZoScrollItem::create(item, size.width, size.height));
  }
  scrollList_ = ZoHScrollLayer::create();
  if (scrollList_ == nullptr) return false;
  const eng::Rect window(0, 0, kListWidth, height);
  scrollList_->initWithItems(items_, window, &window, false, kPressedOpacity, eng::Color3B::GRAY,
                             false, false, true, 0.0f);
  scrollList_->setMoveAble(false);
  content->addChild(scrollList_);
  showSelection();
  return true;
}

ZoSprite* SkinLayer::createScrollItemByIdx(int index) {
  ZoSprite* item = ZoSprite::create();
  ZoButton* button = panel_parts::makeButton(
      skinButtonFile(index), [this](ZoButton* sender) { onTouchedSkinSelectButton(sender); });
  if (item == nullptr || button == nullptr) return nullptr;
  const eng::Size size = button->getContentSize();
  // The entry is 20 wider than the button at its left edge, which leaves a gap before the next
  // entry.
  item->setContentSize({size.width + 20, size.height});
  button->setTag(index);
  button->setName(kButtonName);
  button->setAnchorPoint({0.0f, 0.0f});
  button->setPosition(0, -kRaise);
  // The saved place is the lowered one, y = -15, so raising by kRaise brings the chosen button to
  // y = 0.
  button->saveCurrentPosition();
  item->addChild(button);
  return item;
}

// A tap on the frame that misses both skins must not reach the play field below.
void SkinLayer::keepTouchesOnTheFrame() {
  eng::EventListenerTouchOneByOne* listener = panel_parts::listenSwallowing(*this);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
    // The frame's bounding box is in this layer's coordinates, so the touch is converted to them
    // first. A hidden frame claims no touch.
    return ZoUtils::isVisibleInParent(frame_) &&
           frame_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
  };
}

ZoButton* SkinLayer::getSkinButton(int index) const {
  for (const auto& item : items_) {
    auto* button = dynamic_cast<ZoButton*>(item->getContentNode()->getChildByName(kButtonName));
    if (button != nullptr && button->getTag() == index) return button;
  }
  return nullptr;
}

void SkinLayer::showSelection() {
  for (int index = 1; index <= kSkinCount; ++index) {
    ZoButton* button = getSkinButton(index);
    if (button == nullptr) continue;
    const eng::Vec2 saved = button->getSavedPosition();
    // Starting from the saved place keeps repeated calls from adding up. With skin 2 chosen,
    // button 1 stands at y = -15 and button 2 at y = 0; a selectedSkin_ outside 1 to 2 raises
    // neither.
    button->setPosition(index == selectedSkin_ ? saved + eng::Vec2(0, kRaise) : saved);
  }
}

void SkinLayer::onTouchedSkinSelectButton(ZoButton* sender) {
  // The guard comes first, so a tap it refuses makes no sound and changes nothing.
  if (!ZoUtils::canClick("skinSelect", kChoiceGuardMillis)) return;
  Common::sound.play("Common:button");
  const int index = sender->getTag();
  // Tapping the skin already chosen still plays the sound, but the screen is not called again.
  if (index == selectedSkin_) return;
  selectedSkin_ = index;
  showSelection();
  if (screen_ != nullptr) screen_->updateSkinBySkinIdx(index);
}
