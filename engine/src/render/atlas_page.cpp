#include "render/atlas_page.h"

#include <algorithm>
#include <cstring>

#include "eng/base/assert.h"
#include "eng/render/image.h"

namespace eng {

namespace {

// The image with its edge pixels repeated once around it.
std::vector<std::uint8_t> withRepeatedEdges(const Image& image, int border) {
  const int w = image.getWidth();
  const int h = image.getHeight();
  const int paddedWidth = w + 2 * border;
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(paddedWidth) * (h + 2 * border) * 4);
  for (int y = 0; y < h + 2 * border; ++y) {
    const int sourceY = std::clamp(y - border, 0, h - 1);
    for (int x = 0; x < paddedWidth; ++x) {
      const int sourceX = std::clamp(x - border, 0, w - 1);
      std::memcpy(&padded[(static_cast<std::size_t>(y) * paddedWidth + x) * 4],
                  image.getData() + (static_cast<std::size_t>(sourceY) * w + sourceX) * 4, 4);
    }
  }
  return padded;
}

}  // namespace

ImageAtlasPage::ImageAtlasPage(int size) : nodes_(static_cast<std::size_t>(size)) {
  texture_ = Texture2D::createEmpty(size, size);
  stbrp_init_target(&packer_, size, size, nodes_.data(), static_cast<int>(nodes_.size()));
}

std::optional<Rect> ImageAtlasPage::insert(const Image& image) {
  ENG_ASSERT(image.hasPremultipliedAlpha(), "atlas pages hold premultiplied images");
  stbrp_rect slot{};
  slot.w = image.getWidth() + 2 * kBorder;
  slot.h = image.getHeight() + 2 * kBorder;
  if (stbrp_pack_rects(&packer_, &slot, 1) == 0 || slot.was_packed == 0) return std::nullopt;
  const std::vector<std::uint8_t> padded = withRepeatedEdges(image, kBorder);
  texture_->updatePixels(slot.x, slot.y, slot.w, slot.h, padded.data());
  return Rect(static_cast<float>(slot.x + kBorder), static_cast<float>(slot.y + kBorder),
              static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
}

}  // namespace eng
