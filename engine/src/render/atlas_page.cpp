/*
 * Packs images into one shared texture as they arrive. insert gets a slot that includes the
 * border, makes the texture tall enough, uploads a padded copy and returns the rectangle inside
 * the border. The packer is set up once for the full greatest height, so growing the texture does
 * not move slots already given out.
 */
#include "render/atlas_page.h"

#include <algorithm>
#include <cstring>

#include "eng/base/assert.h"
#include "eng/render/image.h"

namespace eng {

namespace {

// The image with its edge pixels repeated once around it.
std::vector<std::uint8_t> withRepeatedEdges(const Image& image, int border) {
  const auto w = static_cast<std::size_t>(image.getWidth());
  const int h = image.getHeight();
  const auto b = static_cast<std::size_t>(border);
  // Four bytes a pixel: a 2x1 image with border 1 becomes 4x3 pixels, in rows of 16 bytes.
  const std::size_t paddedRow = (w + 2 * b) * 4;
  std::vector<std::uint8_t> padded(paddedRow * (static_cast<std::size_t>(h) + 2 * b));
  for (int y = 0; y < h + 2 * border; ++y) {
    // Clamping repeats the first and last rows: with h = 3 and border 1, y from 0 to 4 reads
    // source rows 0, 0, 1, 2, 2.
    const std::uint8_t* source =
        image.getData() + static_cast<std::size_t>(std::clamp(y - border, 0, h - 1)) * w * 4;
    std::uint8_t* row = &padded[static_cast<std::size_t>(y) * paddedRow];
    for (std::size_t x = 0; x < b; ++x) {
      std::memcpy(row + x * 4, source, 4);
      std::memcpy(row + (b + w + x) * 4, source + (w - 1) * 4, 4);
    }
    std::memcpy(row + b * 4, source, w * 4);
  }
  return padded;
}

}  // namespace

// One node for each pixel column lets stb_rect_pack place slots without rounding their widths up.
// The packer keeps pointers into nodes_, so that vector must not be resized afterwards.
ImageAtlasPage::ImageAtlasPage(int width, int maxHeight)
    : width_(std::min(width, Texture2D::getMaxSize())),
      maxHeight_(std::min(maxHeight, Texture2D::getMaxSize())),
      nodes_(static_cast<std::size_t>(std::max(width_, 1))) {
  // Without a GL (no current context) the page stays empty: every insert fails.
  if (width_ > 0 && maxHeight_ > 0) {
    stbrp_init_target(&packer_, width_, maxHeight_, nodes_.data(), static_cast<int>(nodes_.size()));
  }
}

std::optional<Rect> ImageAtlasPage::insert(const Image& image) {
  ENG_ASSERT(image.hasPremultipliedAlpha(), "atlas pages hold premultiplied images");
  if (width_ <= 0 || maxHeight_ <= 0) return std::nullopt;
  stbrp_rect slot{};
  slot.w = image.getWidth() + 2 * kBorder;
  slot.h = image.getHeight() + 2 * kBorder;
  if (stbrp_pack_rects(&packer_, &slot, 1) == 0 || slot.was_packed == 0) return std::nullopt;
  if (!reachRows(slot.y + slot.h)) return std::nullopt;
  const std::vector<std::uint8_t> padded = withRepeatedEdges(image, kBorder);
  texture_->updatePixels(slot.x, slot.y, slot.w, slot.h, padded.data());
  // Moves past the border: a slot at (32, 0) for a 30x20 image covers 32x22 pixels, and the
  // rectangle returned starts at (33, 1).
  return Rect(static_cast<float>(slot.x + kBorder), static_cast<float>(slot.y + kBorder),
              static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
}

bool ImageAtlasPage::reachRows(int rows) {
  if (texture_ != nullptr && texture_->getPixelsHigh() >= rows) return true;
  // Rounds up to whole bands: 300 rows give 512. The cap still covers the rows asked for, since
  // the packer places nothing below maxHeight_.
  const int height = std::min((rows + kGrowthRows - 1) / kGrowthRows * kGrowthRows, maxHeight_);
  if (texture_ == nullptr) {
    texture_ = Texture2D::createUncleared(width_, height);
    return texture_ != nullptr;
  }
  return texture_->resize(width_, height);
}

}  // namespace eng
