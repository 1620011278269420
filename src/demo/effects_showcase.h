#pragma once
// EffectsShowcase: the sprite effects on one screen — pets drawn with each colour effect, a
// star laid over a panel in each blend mode, a blurred pet, a card turning in perspective
// with its axis and corners drawn in depth, a spinning coin from a sheet, and track bars
// that drive the effects, over a tiled pattern scrolling without end. The content keeps
// its proportions and fills the visible area again whenever the window changes size.

#include <string>
#include <vector>

#include "shell/p_base.h"
#include "ui/zo_track_bar.h"

namespace eng {
class Label;
class Node;
}  // namespace eng
class BlurSprite;
class CardSprite;
class DrawNode3D;
class EffectSprite;
class TiledScrollLayer;

class EffectsShowcase : public PBase {
 public:
  static constexpr int kGameNumber = 7;
  static constexpr const char* kTileFile = "game/images/demo/effects/tile.png";
  static constexpr const char* kCoinSheetFile = "game/images/demo/effects/coinSheet.png";
  static constexpr const char* kCardFrontFile = "game/images/demo/effects/cardFront.png";
  static constexpr const char* kCardBackFile = "game/images/demo/effects/cardBack.png";
  static constexpr const char* kThumbFile = "game/images/demo/effects/thumb.png";
  // Degrees a second the card turns by.
  static constexpr float kCardTurnSpeed = 72.0f;

  static EffectsShowcase* create(void* sceneParam) {
    return eng::createAutoreleased<EffectsShowcase>(sceneParam);
  }
  using PBase::init;
  bool init(void* sceneParam) override;
  [[nodiscard]] int getGameNumber() const override { return kGameNumber; }

  // The bars, top to bottom: effect amount, brightness, contrast, blur radius.
  [[nodiscard]] const std::vector<ZoTrackBar*>& getTrackBars() const { return bars_; }
  [[nodiscard]] const std::vector<EffectSprite*>& getEffectSprites() const { return pets_; }
  [[nodiscard]] BlurSprite* getBlurSprite() const { return blur_; }
  [[nodiscard]] CardSprite* getCard() const { return card_; }
  [[nodiscard]] TiledScrollLayer* getBackground() const { return background_; }
  // The node all the showcase hangs from, scaled to fit the visible area.
  [[nodiscard]] eng::Node* getContent() const { return content_; }

  void update(float dt) override;

 private:
  bool addBackground();
  bool addColorEffects();
  bool addBlendModes();
  bool addBlurCardAndCoin();
  bool addTrackBars();
  struct BarRange {
    float minimum, maximum, value;
  };
  // A bar with its caption and value; `show` writes the value for its label and `apply`
  // hands every value (the first one too) to what the bar drives.
  ZoTrackBar* addTrackBar(const std::string& caption, float y, const BarRange& range,
                          std::string (*show)(float), const ZoTrackBar::ValueChanged& apply);
  void addCaption(const std::string& text, const eng::Vec2& at, float size);
  void drawCardAxis();
  // Fits the content and the background to the visible area of the window.
  void fitToWindow();

  eng::Node* content_ = nullptr;            // a child
  TiledScrollLayer* background_ = nullptr;  // a child
  std::vector<EffectSprite*> pets_;         // of the content
  BlurSprite* blur_ = nullptr;              // of the content
  CardSprite* card_ = nullptr;              // of the content
  DrawNode3D* cardAxis_ = nullptr;          // of the card
  std::vector<ZoTrackBar*> bars_;           // of the content
  eng::Size fittedVisibleSize_;
  eng::Vec2 fittedVisibleOrigin_;
};
