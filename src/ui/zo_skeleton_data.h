#pragma once
// ZoSkeletonData: one parsed skeleton and the texture atlas it was read with, shared by the
// skeleton nodes made from it (through ZoSkeletonDataCache). Releasing the last reference
// frees both.

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/skeleton/skeleton_data.h"
#include "eng/skeleton/texture_atlas.h"

class ZoSkeletonData : public eng::Ref {
 public:
  // Auto-released; null when data is null.
  [[nodiscard]] static ZoSkeletonData* create(eng::SkeletonData* data, eng::TextureAtlas* atlas) {
    return eng::createAutoreleased<ZoSkeletonData>(data, atlas);
  }
  bool init(eng::SkeletonData* data, eng::TextureAtlas* atlas) {
    skeletonData_ = data;
    atlas_ = atlas;
    return data != nullptr;
  }

  [[nodiscard]] eng::SkeletonData* getSkeletonData() const { return skeletonData_.get(); }
  [[nodiscard]] eng::TextureAtlas* getAtlas() const { return atlas_.get(); }

 private:
  eng::RefPtr<eng::SkeletonData> skeletonData_;
  eng::RefPtr<eng::TextureAtlas> atlas_;
};
