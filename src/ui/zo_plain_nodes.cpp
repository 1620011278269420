/*
 * Copies and greys engine nodes by testing their type with dynamic_cast. copyKind rebuilds what
 * belongs to the kind, its image, colours or size, and copyNode then adds the placement that all
 * kinds share. A kind that copyKind does not know gives null from both. Children, tag and z-order
 * are not carried over.
 */
#include "ui/zo_plain_nodes.h"

#include "eng/scene/layer_color.h"
#include "eng/scene/scale9_sprite.h"
#include "eng/scene/sprite.h"

namespace zo_plain {

namespace {

eng::Node* copyKind(const eng::Node& node) {
  // Tested before the colour layer, so that a gradient which also passes as a LayerColor keeps
  // both its colours and its direction.
  if (const auto* gradient = dynamic_cast<const eng::LayerGradient*>(&node)) {
    eng::LayerGradient* copy = eng::LayerGradient::create(
        eng::Color4B(gradient->getStartColor(), gradient->getStartOpacity()),
        eng::Color4B(gradient->getEndColor(), gradient->getEndOpacity()), gradient->getVector());
    if (copy != nullptr) copy->setContentSize(gradient->getContentSize());
    return copy;
  }
  if (const auto* layer = dynamic_cast<const eng::LayerColor*>(&node)) {
    return eng::LayerColor::create(eng::Color4B(layer->getColor(), layer->getOpacity()),
                                   layer->getContentSize().width, layer->getContentSize().height);
  }
  if (const auto* slices = dynamic_cast<const eng::Scale9Sprite*>(&node)) {
    eng::Scale9Sprite* copy =
        eng::Scale9Sprite::createWithSpriteFrame(slices->getSpriteFrame(), slices->getCapInsets());
    // The frame and the cap insets do not tell how far the slices were stretched, so the size is
    // set separately.
    if (copy != nullptr) copy->setContentSize(slices->getContentSize());
    return copy;
  }
  if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
    // Its own part of the texture: a packed file's texture is a whole atlas page.
    eng::SpriteFrame* shown = sprite->getSpriteFrame();
    // A sprite that shows no frame cannot be copied and gives null.
    eng::Sprite* copy = shown != nullptr ? eng::Sprite::createWithSpriteFrame(shown) : nullptr;
    if (copy == nullptr) return nullptr;
    copy->setBlendFunc(sprite->getBlendFunc());
    copy->setFlippedX(sprite->isFlippedX());
    copy->setFlippedY(sprite->isFlippedY());
    return copy;
  }
  return nullptr;
}

}  // namespace

eng::Node* copyNode(const eng::Node& node) {
  eng::Node* copy = copyKind(node);
  if (copy == nullptr) return nullptr;
  copy->setPosition(node.getPosition());
  // The axes are copied one by one, so uneven scale and skewed rotation survive.
  copy->setScaleX(node.getScaleX());
  copy->setScaleY(node.getScaleY());
  copy->setRotationSkewX(node.getRotationSkewX());
  copy->setRotationSkewY(node.getRotationSkewY());
  copy->setVisible(node.isVisible());
  copy->setAnchorPoint(node.getAnchorPoint());
  return copy;
}

void setGrey(eng::Node& node, bool grey) {
  if (auto* sprite = dynamic_cast<eng::Sprite*>(&node)) {
    sprite->setGrey(grey);
  } else if (auto* slices = dynamic_cast<eng::Scale9Sprite*>(&node)) {
    slices->setGrey(grey);
  }
}

}  // namespace zo_plain
