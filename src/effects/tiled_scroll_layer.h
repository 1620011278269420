#pragma once
// TiledScrollLayer: a layer covered by a repeated texture that scrolls without end at a
// set speed; the pattern's offset wraps at one tile, so it never drifts or overflows.

#include <string>

#include "effects/tiled_sprite.h"
#include "eng/scene/layer.h"

class TiledScrollLayer : public eng::Layer {
 public:
  // Null with a log line when the file cannot be loaded.
  static TiledScrollLayer* create(const std::string& file, const eng::Size& size) {
    return eng::createAutoreleased<TiledScrollLayer>(file, size);
  }
  using Layer::init;
  bool init(const std::string& file, const eng::Size& size);

  // The area covered; the tiles follow.
  void setContentSize(const eng::Size& size) override;
  // Points per second the pattern moves by (positive: right and up).
  void setScrollSpeed(const eng::Vec2& speed) { speed_ = speed; }
  [[nodiscard]] const eng::Vec2& getScrollSpeed() const { return speed_; }
  [[nodiscard]] TiledSprite* getTiles() const { return tiles_; }

  void update(float dt) override;

 private:
  TiledSprite* tiles_ = nullptr;  // a child
  eng::Vec2 speed_;
};
