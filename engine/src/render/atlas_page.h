#pragma once
// ImageAtlasPage: one shared texture into which images are packed as they load, so that
// sprites of different images still batch. Each image gets a one-pixel border that
// repeats its edge pixels, so linear filtering at the edges samples the image itself and
// never a neighbour.
//
// The page is a fixed number of pixels wide; its texture holds only the rows images have
// reached so far and grows (in bands of kGrowthRows, up to a greatest height) when an image
// lands lower down. Rectangles stay in page pixels across a growth; normalised coordinates
// do not, which is why drawables compare the texture's size with the one they used.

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
  static constexpr int kGrowthRows = 256;

  // A page width pixels wide that may grow to maxHeight rows (both kept within what the GL
  // takes). It has no texture until the first image arrives.
  ImageAtlasPage(int width, int maxHeight);

  // Copies the premultiplied image into free space, growing the texture when it lands below
  // the rows it has; its rectangle in the page, or nothing when the page is full or the GL
  // cannot make the texture.
  [[nodiscard]] std::optional<Rect> insert(const Image& image);
  // Null before the first image.
  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }

 private:
  static constexpr int kBorder = 1;

  // The texture with at least `rows` rows.
  [[nodiscard]] bool reachRows(int rows);

  int width_;
  int maxHeight_;
  RefPtr<Texture2D> texture_;
  stbrp_context packer_{};
  std::vector<stbrp_node> nodes_;
};

}  // namespace eng
