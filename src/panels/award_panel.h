#pragma once
// AwardPanel: what the two award panels (achievements, daily tasks) have in common — a
// modal toolbar over the game screen that dims it, swallows every touch outside its buttons,
// holds a panel picture with a close button, shows the coin balance at the top right, pops up
// with a bounce and, closed by its button or the back key, runs its own way out once.

#include <cstdint>
#include <string>

#include "eng/base/color.h"
#include "eng/base/vec2.h"
#include "eng/event/event_listener_keyboard.h"  // MuToolbar keeps one
#include "ui/mu_toolbar.h"

namespace eng {
class Event;
class Label;
class FiniteTimeAction;
class Sequence;
class Sprite;
class Touch;
}  // namespace eng
class AwardCoinDisplay;
class ZoButton;

class AwardPanel : public MuToolbar {
 public:
  // The tag of the panel's pop-up and closing and of a mark's pop.
  static constexpr int kPopActionTag = 1;
  static constexpr float kCloseSeconds = 0.3f;
  static constexpr std::uint8_t kDimOpacity = 102;

  // The pop of a node from any scale: up to 1.2, then settling on 1 with two smaller bounces;
  // `afterFirstPeak` (may be null) runs at the top of the first.
  [[nodiscard]] static eng::Sequence* popBounce(eng::FiniteTimeAction* afterFirstPeak = nullptr);

  // The close button: disables itself and closes.
  void touchedCloseButton(ZoButton* sender);
  // Plays the closing sound and runs the way out; only the first call counts.
  void closedSelf();
  void removedSelf();

  // Every touch outside the buttons is swallowed and does nothing.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);

  [[nodiscard]] eng::Sprite* getPanel() const { return panel_; }
  [[nodiscard]] ZoButton* getCloseButton() const { return closeButton_; }
  [[nodiscard]] AwardCoinDisplay* getCoinDisplay() const { return coinDisplay_; }
  [[nodiscard]] bool isClosing() const { return closing_; }

 protected:
  // The toolbar of width x height with the dim, the panel of the image and its close button;
  // false when the toolbar fails or an image is missing.
  bool initPanel(float width, float height, const std::string& panelFile);
  // Adds the coin display of the panel's size; false when it cannot be made.
  bool addCoinDisplay(float width, float height);
  // The panel's own way out, once.
  virtual void runOutAction() = 0;
  // Shrinks the panel away (stopping its pop-up), between the two steps (either may be null).
  void runShrinkAway(eng::FiniteTimeAction* before, eng::FiniteTimeAction* after);
  // Pops the panel up from 0.01 with the bounce.
  void runPopUp(eng::FiniteTimeAction* afterFirstPeak);
  // The colours of an item's texts on the light frames: names, and descriptions and awards.
  static constexpr eng::Color4B kNameInk{47, 53, 89, 255};
  static constexpr eng::Color4B kTextInk{90, 97, 144, 255};
  // A system-font label of the text added to the parent; null when it cannot be made.
  static eng::Label* addText(eng::Node& parent, const std::string& text, const std::string& font,
                             float size, const eng::Color4B& ink, eng::Vec2 anchor,
                             eng::Vec2 position, eng::Size box = eng::Size::ZERO);
  // Stores `amount` coins more in the player record at once, the balance kept within an int;
  // returns the coins added.
  static int payCoins(int amount);

 private:
  eng::Sprite* panel_ = nullptr;  // children of the toolbar
  ZoButton* closeButton_ = nullptr;
  AwardCoinDisplay* coinDisplay_ = nullptr;
  bool closing_ = false;
};
