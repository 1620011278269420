/*
 * Packs glyph bitmaps into pages made of shelves, rows of fixed height that fill from left to
 * right. GlyphAtlas::insert() reserves a padded rectangle on the last page, opens another page
 * when that fails, blits the pixels and records the entry under its key for find(). Earlier pages
 * receive no more glyphs once a newer one exists. A page starts without rows and grows as shelves
 * are added; growth and blits both extend its dirty rectangle.
 */
#include "eng/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "eng/base/assert.h"
#include "eng/base/log.h"

namespace eng {

GlyphAtlasPage::GlyphAtlasPage(int width, int maxHeight) : width_(width), maxHeight_(maxHeight) {}

std::uint8_t GlyphAtlasPage::alphaAt(int x, int y) const {
  ENG_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "pixel outside the atlas page");
  return pixels_[(static_cast<std::size_t>(y) * width_ + x) * kBytesPerPixel + 3];
}

std::optional<PixelRect> GlyphAtlasPage::allocate(int w, int h) {
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    const bool fits = shelf.height >= h && shelf.nextX + w <= width_;
    // Skip shelves much taller than the glyph so small glyphs do not waste tall rows.
    const bool snug = shelf.height <= h + h / 2 + 2;
    // For h = 10 a shelf may be at most 10 + 5 + 2 = 17 high, so one of 18 is passed over even if
    // it has room. The lowest candidate wins, the earliest on a tie.
    if (fits && snug && (best == nullptr || shelf.height < best->height)) best = &shelf;
  }
  if (best == nullptr) {
    // Tested before anything changes, so a failed call leaves the page as it was.
    if (nextShelfY_ + h > maxHeight_ || w > width_) return std::nullopt;
    reachRows(nextShelfY_ + h);
    shelves_.push_back({nextShelfY_, h, 0});
    nextShelfY_ += h;
    best = &shelves_.back();
  }
  const PixelRect rect{best->nextX, best->y, w, h};
  best->nextX += w;
  return rect;
}

void GlyphAtlasPage::reachRows(int rows) {
  if (rows <= height_) return;
  // Rounds up to a multiple of kGrowthRows within the page's limit; if the step were 64, a request
  // for 70 rows would give 128.
  const int grown = std::min((rows + kGrowthRows - 1) / kGrowthRows * kGrowthRows, maxHeight_);
  // The width never changes here, so existing pixels keep their offsets when rows are appended.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(grown) *
                 kBytesPerPixel);
  // height_ must still hold the old value here, so that just the added strip is marked.
  dirty_ = dirty_.unite({0, height_, width_, grown - height_});
  height_ = grown;
}

void GlyphAtlasPage::blit(const PixelRect& where, const GlyphBitmap& bitmap) {
  for (int row = 0; row < bitmap.height; ++row) {
    const std::uint8_t* source = bitmap.alpha.data() + static_cast<std::size_t>(row) * bitmap.width;
    std::uint8_t* target =
        pixels_.data() +
        (static_cast<std::size_t>(where.y + row) * width_ + where.x) * kBytesPerPixel;
    for (int column = 0; column < bitmap.width; ++column) {
      // Repeats the coverage in each byte of the pixel, which is why alphaAt() can read it back at
      // offset 3.
      std::memset(target + static_cast<std::size_t>(column) * kBytesPerPixel, source[column],
                  kBytesPerPixel);
    }
  }
  dirty_ = dirty_.unite({where.x, where.y, bitmap.width, bitmap.height});
}

GlyphAtlas::GlyphAtlas(int pageWidth, int pageHeight, int padding)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), padding_(padding) {
  ENG_ASSERT(pageWidth > 0 && pageHeight > 0 && padding >= 0, "bad atlas page size");
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  std::uint64_t h = key.faceId * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<std::uint64_t>(key.glyphIndex) << 20) ^ key.outline;
  // Folds high bits into the low ones, which may alone decide the bucket.
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::find(const Key& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::insert(const Key& key, const GlyphBitmap& bitmap) {
  ENG_ASSERT(bitmap.alpha.size() ==
                 static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height),
             "glyph bitmap size does not match its pixels");
  Entry entry;
  // An empty bitmap, such as that of a space, takes no room but still gets an entry, so find()
  // succeeds for it.
  if (bitmap.width > 0 && bitmap.height > 0) {
    // Padding goes to the right and bottom: with padding 1 a 10x12 bitmap reserves 11x13, while
    // entry.rect stays 10x12.
    const int w = bitmap.width + padding_;
    const int h = bitmap.height + padding_;
    std::optional<PixelRect> place = pages_.empty() ? std::nullopt : pages_.back().allocate(w, h);
    // The size test avoids opening a page for a glyph that no page could hold.
    if (!place && w <= pageWidth_ && h <= pageHeight_) {
      pages_.emplace_back(pageWidth_, pageHeight_);
      place = pages_.back().allocate(w, h);
    }
    if (!place) {
      log("text", "%s: %s", "GlyphAtlas::insert",
          formatString("glyph of %dx%d does not fit a %dx%d page", bitmap.width, bitmap.height,
                       pageWidth_, pageHeight_)
              .c_str());
      return std::nullopt;
    }
    entry.page = pageCount() - 1;
    entry.rect = {place->x, place->y, bitmap.width, bitmap.height};
    pages_.back().blit(entry.rect, bitmap);
  }
  entries_[key] = entry;
  return entry;
}

const GlyphAtlasPage& GlyphAtlas::page(int index) const {
  ENG_ASSERT(index >= 0 && index < pageCount(), "atlas page index out of range");
  return pages_[static_cast<std::size_t>(index)];
}

GlyphAtlasPage& GlyphAtlas::page(int index) {
  ENG_ASSERT(index >= 0 && index < pageCount(), "atlas page index out of range");
  return pages_[static_cast<std::size_t>(index)];
}

}  // namespace eng
