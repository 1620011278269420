/*
 * Creates placed sprites and scales nodes to a width; addImage builds on makeImage and passes its
 * null on without touching the parent.
 */
#include "tower/tower_sprites.h"

namespace tower {

ZoSprite* makeImage(const std::string& file, const eng::Vec2& anchor, const eng::Vec2& position) {
  ZoSprite* sprite = ZoSprite::create(file, true);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  return sprite;
}

ZoSprite* addImage(eng::Node* parent, const std::string& file, const eng::Vec2& anchor,
                   const eng::Vec2& position, int z) {
  ZoSprite* image = makeImage(file, anchor, position);
  if (image != nullptr) parent->addChild(image, z);
  return image;
}

void stretchToWidth(eng::Node* node, float width) {
  const float contentWidth = node->getContentSize().width;
  // Skipping an empty node avoids a division by zero. The scale is set, not multiplied: 120 over a
  // content width of 60 gives 2 whatever it was before.
  if (contentWidth > 0.0f) node->setScaleX(width / contentWidth);
}

}  // namespace tower
