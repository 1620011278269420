/*
 * Lays out a column of buttons from a fixed table, each of which plays a sound and asks the scene
 * loader for its screen. The table is the only thing to change for a new entry; position, tag and
 * click action follow from it.
 */
#include "demo/p001_welcome.h"

#include "demo/demo_backdrop.h"
#include "shell/loading.h"
#include "sound/common.h"
#include "ui/zo_button.h"

namespace {

constexpr int kMenuZOrder = 10;
constexpr float kFirstButtonFromTop = 360.0f;
constexpr float kButtonSpacing = 130.0f;
constexpr float kTitleSize = 38.0f;

}  // namespace

const std::vector<P001Welcome::Entry>& P001Welcome::testMenu() {
  static const std::vector<Entry> entries = {
      {"Pet picker · 选宠物", 2},   {"Physics · 物理", 3},  {"Layout, older dialect", 4},
      {"Layout, newer dialect", 5}, {"Tower · 主场景", 21}, {"Sprite effects · 特效", 7},
      {"Painting · 画画", 9},
  };
  return entries;
}

bool P001Welcome::init(void* sceneParam) {
  if (!PBase::init(sceneParam)) return false;
  addDemoBackdrop(this, "Tovira demos");
  addTestMenu();
  initPopupMenu();
  return true;
}

void P001Welcome::addTestMenu() {
  // The first button sits 360 below the visible top and each next one 130 lower, so the seventh is
  // 1140 below it.
  float y = visibleRect.getMaxY() - kFirstButtonFromTop;
  for (const Entry& entry : testMenu()) {
    ZoButton* button = ZoButton::create(kButtonFile);
    // Every button uses the same picture, so when one cannot be made the rest are not tried.
    if (button == nullptr) return;  // the texture cache has logged
    button->setTag(entry.gameNumber);
    button->setPosition(winSize.width * 0.5f, y);
    button->setTitleSystemFont(entry.title, "", kTitleSize, eng::Color3B::WHITE);
    button->setClickAniType(ZoButton::kClickBounce);
    button->noClickMoveEffect();
    // The callback keeps its own copy of the number and does not depend on the loop's entry.
    const int number = entry.gameNumber;
    button->setOnClick([number](eng::Node*, ZoTouchEvent*) {
      Common::sound.play("Common:button");
      Loading::gotoScene(number, nullptr);
    });
    addChild(button, kMenuZOrder);
    y -= kButtonSpacing;
  }
}
