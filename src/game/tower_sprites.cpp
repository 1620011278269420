/*
 * Builds placed image nodes for the tower; addImage goes through makeImage and then attaches the
 * result. Both return null when the sprite cannot be created, so callers have to check.
 */
#include "game/tower_sprites.h"

#include "eng/scene/sprite.h"

namespace tower {

eng::Node* makeImage(const std::string& file, const eng::Vec2& anchor, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(file);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  // A fading block fades its tiles' decorations too.
  sprite->setCascadeOpacityEnabled(true);
  return sprite;
}

eng::Node* addImage(eng::Node* parent, const std::string& file, const eng::Vec2& anchor,
                    const eng::Vec2& position, int z) {
  eng::Node* image = makeImage(file, anchor, position);
  if (image != nullptr) parent->addChild(image, z);
  return image;
}

void stretchToWidth(eng::Node* node, float width) {
  const float contentWidth = node->getContentSize().width;
  // A node without width keeps its scale, avoiding a division by zero.
  if (contentWidth > 0.0f) node->setScaleX(width / contentWidth);
}

}  // namespace tower
