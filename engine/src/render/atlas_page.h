#pragma once
// ImageAtlasPage: one shared texture into which small images are packed as they load, so that
// sprites of different small images still batch. Each image gets a one-pixel border that
// repeats its edge pixels, so linear filtering at the edges samples the image itself and
// never a neighbour.

#include <stb_rect_pack.h>

#include <optional>
#include <vector>

#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/texture2d.h"

namespace eng {

class Image;

class ImageAtlasPage {
 public:
  // A page of size x size pixels; check isValid().
  explicit ImageAtlasPage(int size);

  [[nodiscard]] bool isValid() const { return texture_ != nullptr; }
  // Copies the premultiplied image into free space; its rectangle in the page, or nothing
  // when the page is full.
  [[nodiscard]] std::optional<Rect> insert(const Image& image);
  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }

 private:
  static constexpr int kBorder = 1;

  RefPtr<Texture2D> texture_;
  stbrp_context packer_{};
  std::vector<stbrp_node> nodes_;
};

}  // namespace eng
