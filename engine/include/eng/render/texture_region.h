#pragma once
// TextureRegion: the part of a texture that shows one image: a whole texture, or an image
// packed into a shared atlas page. A sprite draws from a region, so images packed together
// batch into one draw call.

#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/texture2d.h"

namespace eng {

struct TextureRegion {
  RefPtr<Texture2D> texture;  // keeps the texture (or atlas page) alive
  Rect rect;                  // in texture pixels, origin at the texture's first row
  bool rotated = false;       // packed turned by 90 degrees (never done by the runtime packer)

  [[nodiscard]] bool isValid() const { return texture != nullptr; }
  // The rectangle in normalised texture coordinates, as Quad::fromRect takes it.
  [[nodiscard]] Rect getUvRect() const;
  // Size of the image in points.
  [[nodiscard]] Size getContentSize() const;

  // The whole of texture.
  [[nodiscard]] static TextureRegion whole(Texture2D* texture);
};

}  // namespace eng
