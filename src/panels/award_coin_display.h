#pragma once
// AwardCoinDisplay: the coin icon and balance at the top right of an award panel. When coins
// are paid, the balance counts up by one every 0.05 s towards the new balance (jumping to it
// after 5 s at most) while the arrows under the coin bounce. It only shows: the panel stores
// the coins itself, at once.

#include "eng/base/vec2.h"
#include "ui/zo_sprite.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class AwardCoinDisplay : public ZoSprite {
 public:
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kCountLimitSeconds = 5.0f;
  static constexpr int kArrowsActionTag = 1;
  static constexpr int kArrowsBounces = 7;
  static constexpr float kArrowsLift = 50.0f;
  static constexpr float kArrowsStepSeconds = 0.2f;

  // The display at the top right of a panel of width x height, showing the stored balance;
  // hidden. Null when an image or the font is missing.
  [[nodiscard]] static AwardCoinDisplay* create(float panelWidth, float panelHeight) {
    return eng::createAutoreleased<AwardCoinDisplay>(panelWidth, panelHeight);
  }
  using ZoSprite::init;
  bool init(float panelWidth, float panelHeight);

  // `amount` coins more: the count goes on from the last balance announced (the one shown
  // before, for the first) towards that plus amount; the 5 s limit runs on from the first
  // of a series. The arrows bounce unless they are bouncing already.
  void addCoins(int amount);
  // One step of the count.
  void updateMoneyLable(float dt);

  [[nodiscard]] eng::Label* getBalanceLabel() const { return balanceLabel_; }
  [[nodiscard]] eng::Sprite* getArrows() const { return arrows_; }
  [[nodiscard]] int getShownBalance() const { return shownBalance_; }
  [[nodiscard]] int getTargetBalance() const { return targetBalance_; }
  [[nodiscard]] bool isCounting() const { return counting_; }

 private:
  void show(int balance);
  void finishCount();
  void bounceArrows();

  eng::Label* balanceLabel_ = nullptr;  // a child of the display
  eng::Sprite* arrows_ = nullptr;       // a child of the coin
  eng::Vec2 arrowsHome_;
  float countTime_ = 0.0f;
  int shownBalance_ = 0;
  int targetBalance_ = 0;
  bool counting_ = false;
};
