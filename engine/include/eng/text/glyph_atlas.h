#pragma once
// GlyphAtlas: rasterised glyphs cached in RGBA8 pages for the renderer to upload.
//
// Pages hold premultiplied white (a, a, a, a), so the standard textured program
// tints glyphs with the vertex colour. A page is a fixed number of pixels wide and holds
// only the rows its glyphs reached so far, growing in bands of kGrowthRows up to its
// greatest height. Each page records the rectangle changed since the renderer last
// uploaded it: a new page, and the rows a growth adds, are dirty as a whole.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "eng/text/glyph_bitmap.h"
#include "eng/text/pixel_rect.h"

namespace eng {

class GlyphAtlasPage {
 public:
  static constexpr int kBytesPerPixel = 4;
  static constexpr int kGrowthRows = 64;

  // A page of no rows yet that may grow to maxHeight rows.
  GlyphAtlasPage(int width, int maxHeight);

  [[nodiscard]] int width() const { return width_; }
  // The rows held now; the page texture mirrors this size.
  [[nodiscard]] int height() const { return height_; }
  // Row-major RGBA8, width * kBytesPerPixel bytes a row, top row first.
  [[nodiscard]] std::span<const std::uint8_t> pixels() const { return pixels_; }
  [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;

  [[nodiscard]] bool isDirty() const { return !dirty_.empty(); }
  // The rectangle to upload. Its full-width row band is contiguous in pixels(), so one
  // texture update of rows dirtyRect().y to bottom() at full width sends it.
  [[nodiscard]] const PixelRect& dirtyRect() const { return dirty_; }
  // Called by the renderer after uploading.
  void clearDirty() { dirty_ = {}; }

 private:
  friend class GlyphAtlas;
  // Finds room for a w x h box by shelf packing, growing the page to hold a new shelf;
  // nothing when the page is full.
  std::optional<PixelRect> allocate(int w, int h);
  // Holds at least `rows` rows (rounded up to a band); the new rows are transparent and dirty.
  void reachRows(int rows);
  void blit(const PixelRect& where, const GlyphBitmap& bitmap);

  struct Shelf {
    int y;
    int height;
    int nextX;
  };

  int width_;
  int maxHeight_;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  PixelRect dirty_;
};

class GlyphAtlas {
 public:
  // Identifies one rasterisation: a face (at its size), a glyph and an outline width.
  struct Key {
    std::uint64_t faceId = 0;
    std::uint32_t glyphIndex = 0;
    std::uint32_t outline = 0;  // outline width in 1/64 pixel
    constexpr bool operator==(const Key& o) const = default;
  };
  // Where a cached glyph's pixels are; an empty rect for a blank glyph.
  struct Entry {
    int page = 0;
    PixelRect rect;
  };

  // Pages pageWidth pixels wide that grow up to pageHeight rows.
  explicit GlyphAtlas(int pageWidth = 1024, int pageHeight = 1024, int padding = 1);

  [[nodiscard]] std::optional<Entry> find(const Key& key) const;
  // Copies the bitmap into a page (opening a new page when the last is full) and
  // caches it under the key. Nothing, with a log line, when it cannot fit any page.
  std::optional<Entry> insert(const Key& key, const GlyphBitmap& bitmap);

  [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
  [[nodiscard]] const GlyphAtlasPage& page(int index) const;
  // Mutable for the renderer to clear the dirty flag after uploading.
  [[nodiscard]] GlyphAtlasPage& page(int index);

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  int pageWidth_;
  int pageHeight_;
  int padding_;
  std::vector<GlyphAtlasPage> pages_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace eng
