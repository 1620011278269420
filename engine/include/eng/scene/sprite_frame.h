#pragma once
// SpriteFrame: one image of a texture — its rectangle, whether it is stored rotated, and
// how it was trimmed from its original (untrimmed) size.

#include <string>

#include "eng/base/rect.h"
#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/texture2d.h"
#include "eng/render/texture_region.h"

namespace eng {

class SpriteFrame : public Ref {
 public:
  // rect: texture pixels (origin at the first row) with the image's unrotated size.
  // offset: the trimmed rectangle's centre minus the original's centre, in points, y up.
  [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect,
                                                      bool rotated, const Vec2& offset,
                                                      const Size& originalSize);
  [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  // The whole image of a file (through the texture cache, so small files share an atlas).
  [[nodiscard]] static SpriteFrame* create(const std::string& file);

  bool init() { return true; }
  bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
            const Size& originalSize);
  bool init(const std::string& file);

  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
  [[nodiscard]] const Rect& getRectInPixels() const { return rect_; }
  [[nodiscard]] bool isRotated() const { return rotated_; }
  [[nodiscard]] const Vec2& getOffset() const { return offset_; }
  [[nodiscard]] const Size& getOriginalSize() const { return originalSize_; }
  // The trimmed image's size in points.
  [[nodiscard]] Size getRectSize() const;

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace eng
