/*
 * Builds and wires the pieces that several panels use. The functions keep no state of their own:
 * the make functions return a node for the caller to add, while the add functions attach theirs to
 * the given parent.
 */
#include "panels/panel_parts.h"

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "ui/zo_button.h"

namespace panel_parts {

ZoButton* makeButton(const std::string& file, std::function<void(ZoButton*)> onClick) {
  ZoButton* button = ZoButton::create(file);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint({0.5f, 0.5f});
  button->setTouchSwallowsTouches(true);
  button->setOnClick([onClick = std::move(onClick)](eng::Node* node, ZoTouchEvent*) {
    onClick(static_cast<ZoButton*>(node));
  });
  return button;
}

eng::Label* addNumberLabel(eng::Node& parent, int value, float scale, eng::Vec2 position) {
  eng::Label* label = eng::Label::createWithBMFont(kNumberFont, std::to_string(value));
  if (label == nullptr) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint({0.0f, 0.5f});
  label->setPosition(position);
  parent.addChild(label);
  return label;
}

eng::Sprite* makeBestPlate(float width, float height) {
  eng::Sprite* plate = eng::Sprite::create("game/images/UI/best.png");
  if (plate == nullptr) return nullptr;
  const eng::Size size = plate->getContentSize();
  // With a panel 960 high and a plate 100 high, y is 960 - 150 - 20 = 790.
  plate->setPosition(width / 2, height - 1.5f * size.height - 20);
  // The result is not checked: without the font the plate is still returned, only without its
  // number.
  addNumberLabel(*plate, UtilInstance::getInstance()->getBest(), 0.65f, {size.width / 2 + 30, 45});
  return plate;
}

eng::Node* addAchievementHint(eng::Node& button) {
  if (!AchievementManager::getInstance()->getAchieveHaveNew()) return nullptr;
  eng::Sprite* hint = eng::Sprite::create(kHintFile);
  if (hint == nullptr) return nullptr;
  hint->setAnchorPoint({0.5f, 0.5f});
  const eng::Size size = button.getContentSize();
  // The offsets are in the button's own coordinates, so the mark moves and scales with the button.
  hint->setPosition(size.width - 25, size.height - 25);
  button.addChild(hint);
  return hint;
}

eng::EventListenerTouchOneByOne* listenSwallowing(eng::Node& node) {
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Scene-graph priority offers a touch to the nodes drawn on top first, so a panel's buttons get
  // theirs before the panel does.
  eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, &node);
  return listener;
}

}  // namespace panel_parts
