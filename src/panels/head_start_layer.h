#pragma once
// HeadStartLayer: the panel of the head-start prop. A gauge slides up from below the screen,
// an arrow runs up and down its right edge and the number in the gauge shows, every frame,
// how many floors (1 to 15) the arrow's height is worth. The first tap anywhere freezes the
// arrow and hands that number to the screen, which builds the floors; when they stand, the
// screen calls removeSelfAndAnimation and the gauge slides back down and the panel goes.
// It swallows every touch while it is open. Its parent is the screen (HeadStartScreen).

#include "eng/base/vec2.h"
#include "eng/scene/layer_color.h"

namespace eng {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace eng
class HeadStartScreen;

class HeadStartLayer : public eng::LayerColor {
 public:
  static constexpr int kMinFloors = 1;
  static constexpr int kMaxFloors = 15;
  static constexpr int kArrowActionTag = 1;
  static constexpr float kSlideSeconds = 0.5f;
  // One way of the arrow along the gauge.
  static constexpr float kArrowSeconds = 1.0f;

  // A panel of width x height in the colour; null when an image or the font is missing.
  [[nodiscard]] static HeadStartLayer* create(float width, float height,
                                              const eng::Color4B& color) {
    return eng::createAutoreleased<HeadStartLayer>(width, height, color);
  }
  using eng::LayerColor::init;
  virtual bool init(float width, float height, const eng::Color4B& color);

  // Slides the gauge up by `distance`, then starts the arrow and the count.
  void runEnterAction(float distance);
  // The count of the arrow's present height, shown in the gauge.
  void updateFloorLable(float dt);
  // The floors stand: the panel slides out and removes itself. Only the first call counts.
  void removeSelfAndAnimation();
  void runOutAction();

  // The first tap hands the count on; every tap is swallowed.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);

  // The floors a height of the arrow's bottom above the gauge's bottom is worth.
  [[nodiscard]] static int floorsAtHeight(float height, float travel);

  [[nodiscard]] int getFloorCount() const { return floorCount_; }
  [[nodiscard]] bool isTapped() const { return tapped_; }
  [[nodiscard]] eng::Sprite* getGauge() const { return gauge_; }
  [[nodiscard]] eng::Sprite* getArrow() const { return arrow_; }
  [[nodiscard]] eng::Label* getFloorLabel() const { return floorLabel_; }
  // How far the arrow's bottom travels along the gauge.
  [[nodiscard]] float getTravel() const;

 private:
  void initVars();
  bool addGauge();
  void startArrow();
  [[nodiscard]] HeadStartScreen* screen() const;

  eng::Size size_;
  int floorCount_ = kMinFloors;
  float gaugeHeight_ = 0.0f;
  eng::Label* floorLabel_ = nullptr;  // a child of the gauge
  eng::Sprite* gauge_ = nullptr;      // a child of the panel
  eng::Sprite* arrow_ = nullptr;      // a child of the gauge
  eng::Vec2 gaugeHome_;               // below the screen, where the gauge starts and ends
  bool tapped_ = false;
  bool leaving_ = false;
};
