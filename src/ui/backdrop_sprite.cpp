/*
 * Wraps an uncached texture region in a new sprite, and stops before creating the sprite if the
 * region is invalid.
 */
#include "ui/backdrop_sprite.h"

#include "eng/render/texture_cache.h"
#include "eng/scene/sprite.h"

eng::Sprite* createBackdropSprite(const std::string& file) {
  const eng::TextureRegion region = eng::TextureCache::getInstance().getUncachedRegionForFile(file);
  if (!region.isValid()) return nullptr;
  eng::Sprite* sprite = eng::Sprite::create();
  if (sprite != nullptr) sprite->setTextureRegion(region);
  return sprite;
}
