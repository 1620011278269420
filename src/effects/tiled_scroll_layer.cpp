#include "effects/tiled_scroll_layer.h"

bool TiledScrollLayer::init(const std::string& file, const eng::Size& size) {
  if (!Layer::init()) return false;
  tiles_ = TiledSprite::create(file, size);
  if (tiles_ == nullptr) return false;
  tiles_->setAnchorPoint(eng::Vec2::ZERO);
  tiles_->setPosition(eng::Vec2::ZERO);
  addChild(tiles_);
  setContentSize(size);
  scheduleUpdate();
  return true;
}

void TiledScrollLayer::setContentSize(const eng::Size& size) {
  Layer::setContentSize(size);
  if (tiles_ != nullptr) tiles_->setContentSize(size);
}

void TiledScrollLayer::update(float dt) {
  // The pattern moves with the speed, so its offset (which shifts it back) moves against it.
  tiles_->setTileOffset(tiles_->getTileOffset() - speed_ * dt);
}
