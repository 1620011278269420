/*
 * Builds the pet picker from a layout file, whose list items get a click action and an endless
 * bobbing motion. A tap and the choice stored from the last visit both go through choosePet, which
 * records the index and then updates the large picture and the name. Parts the layout does not
 * provide are passed over, so the screen still opens without them.
 */
#include "demo/p002_select_pet.h"

#include <array>

#include "demo/demo_backdrop.h"
#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/action/transform_actions.h"
#include "eng/base/log.h"
#include "eng/io/user_default.h"
#include "eng/scene/label.h"
#include "sound/common.h"
#include "ui/zo_layer_json.h"
#include "ui/zo_layer_json_preload.h"
#include "ui/zo_scroll_layer.h"
#include "ui/zo_sprite.h"

namespace {

constexpr std::array<const char*, P002SelectPet::kPetCount> kPetNames = {
    "Apricot · 杏子", "Blueberry · 蓝莓", "Cherry · 樱桃", "Mint · 薄荷", "Plum · 李子"};
constexpr float kBobSeconds = 0.6f;
constexpr float kBobStagger = 0.15f;
constexpr float kHopHeight = 40.0f;
constexpr float kHopSeconds = 0.4f;

}  // namespace

void P002SelectPet::preload() {
  ZoLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, {});
}

std::string P002SelectPet::petFile(int index) {
  return eng::formatString("game/images/demo/pet%02d.png", index + 1);
}

bool P002SelectPet::init(void* sceneParam) {
  if (!PBase::init(sceneParam)) return false;
  addDemoBackdrop(this, "");
  initSceneJson(kLayoutFile);
  makePetsChoosable();
  // A stored number outside 0 to 4 falls back to the first pet. Passing it to choosePet also
  // writes the corrected number to the store.
  const int stored = eng::UserDefault::getInstance().getIntegerForKey(kChoiceKey, 0);
  choosePet(stored >= 0 && stored < kPetCount ? stored : 0);
  initPopupMenu();
  return true;
}

// Null when there is no layout; callers must check the result.
ZoScrollLayer* P002SelectPet::getPetList() const {
  return getSceneJson() != nullptr ? getSceneJson()->getSubScrollLayer("pets") : nullptr;
}

// A tap on a pet of the list chooses it; each pet breathes in and out, a little after the one
// before it.
void P002SelectPet::makePetsChoosable() {
  ZoScrollLayer* list = getPetList();
  if (list == nullptr) return;
  for (int i = 0; i < list->getItemCount(); ++i) {
    ZoBase* pet = list->getItem(i)->getContentBase();
    pet->setClickAble(true);
    pet->noClickMoveEffect();
    // The index is captured by value, since each pet's callback must keep its own number after the
    // loop has moved on.
    pet->setOnClick([this, i](eng::Node*, ZoTouchEvent*) {
      Common::sound.play("Common:button");
      choosePet(i);
    });
    // The delays run 0, 0.15, 0.3 seconds and so on, which makes the motion travel along the list
    // as a wave.
    startBobbing(pet->nodeInstance(), kBobStagger * static_cast<float>(i));
  }
}

void P002SelectPet::startBobbing(eng::Node* pet, float delay) {
  // The scale the layout gave is the base of the motion: a pet at 0.5 goes to 0.53 wide and 0.47
  // high, then back, in 1.2 seconds.
  const float scale = pet->getScaleX();
  // An endless action cannot be a step of a sequence, so a callback starts it after the delay. The
  // RefPtr keeps it alive until then, as nothing else holds it while the delay runs.
  const eng::RefPtr<eng::Action> bob(eng::RepeatForever::create(eng::Sequence::create(
      eng::EaseSineInOut::create(eng::ScaleTo::create(kBobSeconds, scale * 1.06f, scale * 0.94f)),
      eng::EaseSineInOut::create(eng::ScaleTo::create(kBobSeconds, scale)))));
  pet->runAction(
      eng::Sequence::create(eng::DelayTime::create(delay),
                            eng::CallFunc::create([pet, bob] { pet->runAction(bob.get()); })));
}

// The choice is stored before the layout is looked at, so it is kept even when there is nothing to
// show it on.
void P002SelectPet::choosePet(int index) {
  if (index < 0 || index >= kPetCount) return;
  chosenPet_ = index;
  eng::UserDefault::getInstance().setIntegerForKey(kChoiceKey, index);
  ZoLayerJson* layout = getSceneJson();
  if (layout == nullptr) return;
  // The reader makes the older dialect's image a plain framework sprite or an image view.
  if (auto* choice = dynamic_cast<ZoSprite*>(layout->getSubNode("choice"))) {
    choice->loadSpriteTexture(petFile(index), false, true);
    // A tap during a hop would catch the picture in mid-air. The old hop is stopped and the
    // position put back before the next one, because JumpBy moves relative to where it starts.
    choice->stopAllActions();
    choice->restoreSavedPosition(0);
    choice->runAction(eng::JumpBy::create(kHopSeconds, eng::Vec2::ZERO, kHopHeight, 1));
  }
  if (eng::Label* name = layout->getSubLabel("petName")) name->setString(kPetNames[index]);
}
