/*
 * Purges users before what they use: sprite frames hold textures, so textures are purged last.
 */
#include "shell/engine_caches.h"

#include "eng/render/texture_cache.h"
#include "eng/scene/sprite_frame_cache.h"
#include "ui/zo_skeleton_data_cache.h"

void purgeUnusedCaches() {
  ZoSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
  eng::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
  eng::TextureCache::getInstance().removeUnusedTextures();
}
