#pragma once
// SkinLayer: the skin selector in the strip at the bottom of the game screen before a run.
// The two skins are picture buttons in a horizontal list inside a frame; the chosen one
// stands 15 higher than the other. A choice (at most one per 500 ms) goes to the screen,
// which switches the stack. The choice is not stored: every new screen starts with skin 1.
// Touches on the frame stay with the selector.

#include <cstdint>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/scene/layer_color.h"
#include "ui/zo_scroll_item.h"

namespace eng {
class Sprite;
}
class PanelScreen;
class ZoButton;
class ZoHScrollLayer;
class ZoSprite;

class SkinLayer : public eng::LayerColor {
 public:
  static constexpr int kSkinCount = 2;
  // How much higher the chosen skin stands.
  static constexpr float kRaise = 15.0f;
  static constexpr std::int64_t kChoiceGuardMillis = 500;
  // The width of the list's window inside the frame.
  static constexpr float kListWidth = 235.0f;

  // A selector of width x height with `skinIdx` (1 or 2) chosen. The screen is not owned and
  // must outlive the selector. Null when an image of the selector is missing.
  [[nodiscard]] static SkinLayer* create(float width, float height, int skinIdx,
                                         PanelScreen* screen) {
    return eng::createAutoreleased<SkinLayer>(width, height, skinIdx, screen);
  }
  using eng::LayerColor::init;
  virtual bool init(float width, float height, int skinIdx, PanelScreen* screen);

  // The list entry of skin `index` (1 or 2): an empty sprite holding the skin's button;
  // null when its image is missing.
  [[nodiscard]] ZoSprite* createScrollItemByIdx(int index);
  void onTouchedSkinSelectButton(ZoButton* sender);

  [[nodiscard]] int getSelectedSkin() const { return selectedSkin_; }
  // The button of skin `index`, or null.
  [[nodiscard]] ZoButton* getSkinButton(int index) const;
  [[nodiscard]] eng::Sprite* getFrame() const { return frame_; }
  [[nodiscard]] ZoHScrollLayer* getScrollList() const { return scrollList_; }

 private:
  void initVars();
  bool addList(float height);
  void keepTouchesOnTheFrame();
  // Raises the chosen skin's button and lowers the others to their saved places.
  void showSelection();

  PanelScreen* screen_ = nullptr;  // not owned
  eng::Sprite* frame_ = nullptr;   // a child of the selector
  int selectedSkin_ = -1;
  ZoHScrollLayer* scrollList_ = nullptr;  // in the frame
  std::vector<eng::RefPtr<ZoScrollItem>> items_;
};
