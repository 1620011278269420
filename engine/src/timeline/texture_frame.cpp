#include "eng/timeline/texture_frame.h"

#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame_cache.h"

namespace eng {

Frame* TextureFrame::clone() const {
  TextureFrame* copy = create();
  if (copy == nullptr) return nullptr;
  copyFrameInto(*copy);
  copy->textureName_ = textureName_;
  copy->spriteSheet_ = spriteSheet_;
  return copy;
}

void TextureFrame::onEnter(Frame* /*next*/, int /*currentFrameIndex*/) {
  auto* sprite = dynamic_cast<Sprite*>(getNode());
  if (sprite == nullptr || textureName_.empty()) return;
  if (spriteSheet_.empty()) {
    sprite->setTexture(textureName_);  // a missing file is logged by the texture cache
    return;
  }
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  if (!cache.isSpriteFramesWithFileLoaded(spriteSheet_))
    cache.addSpriteFramesWithFile(spriteSheet_);
  sprite->setSpriteFrame(textureName_);  // an undefined frame is logged by the cache
}

}  // namespace eng
