#include "eng/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

eng::GlyphBitmap solid(int w, int h, std::uint8_t value = 200) {
  return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, value)};
}

TEST(GlyphAtlas, PacksGlyphsWithoutOverlapAndOpensPagesWhenFull) {
  eng::GlyphAtlas atlas(64, 64, 1);
  std::vector<eng::GlyphAtlas::Entry> entries;
  for (std::uint32_t i = 0; i < 40; ++i) {
    const int w = 5 + static_cast<int>(i % 7);
    const int h = 6 + static_cast<int>(i % 5);
    auto entry = atlas.insert({1, i, 0}, solid(w, h));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->rect.width, w);
    EXPECT_EQ(entry->rect.height, h);
    EXPECT_GE(entry->rect.x, 0);
    EXPECT_LE(entry->rect.right(), 64);
    EXPECT_LE(entry->rect.bottom(), 64);
    entries.push_back(*entry);
  }
  EXPECT_GE(atlas.pageCount(), 2);
  for (std::size_t a = 0; a < entries.size(); ++a) {
    for (std::size_t b = a + 1; b < entries.size(); ++b) {
      const bool samePage = entries[a].page == entries[b].page;
      EXPECT_FALSE(samePage && entries[a].rect.intersects(entries[b].rect)) << a << " and " << b;
    }
  }
  // The pixels went where the entry says, as premultiplied white.
  const auto& last = entries.back();
  const eng::GlyphAtlasPage& page = atlas.page(last.page);
  EXPECT_EQ(page.alphaAt(last.rect.x, last.rect.y), 200);
  const std::size_t offset = (static_cast<std::size_t>(last.rect.y) * 64 + last.rect.x) * 4;
  EXPECT_EQ(page.pixels()[offset], 200);
}

TEST(GlyphAtlas, FindReturnsTheCachedEntryPerKey) {
  eng::GlyphAtlas atlas(64, 64);
  const auto a = atlas.insert({7, 3, 0}, solid(4, 4));
  ASSERT_TRUE(a.has_value());
  EXPECT_FALSE(atlas.find({7, 3, 128}).has_value());  // an outline is another rasterisation
  EXPECT_FALSE(atlas.find({8, 3, 0}).has_value());
  const auto found = atlas.find({7, 3, 0});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->rect, a->rect);

  const auto blank = atlas.insert({7, 4, 0}, eng::GlyphBitmap{});
  ASSERT_TRUE(blank.has_value());
  EXPECT_TRUE(blank->rect.empty());
}

TEST(GlyphAtlas, DirtyRectCoversGlyphsAddedSinceTheLastUpload) {
  eng::GlyphAtlas atlas(64, 64);
  auto first = atlas.insert({1, 1, 0}, solid(8, 8));
  ASSERT_TRUE(first.has_value());
  eng::GlyphAtlasPage& page = atlas.page(0);
  EXPECT_EQ(page.dirtyRect(), (eng::PixelRect{0, 0, 64, 64}));  // a new page uploads whole
  page.clearDirty();
  EXPECT_FALSE(page.isDirty());

  auto second = atlas.insert({1, 2, 0}, solid(5, 3));
  auto third = atlas.insert({1, 3, 0}, solid(4, 8));
  ASSERT_TRUE(second && third);
  EXPECT_TRUE(page.isDirty());
  EXPECT_EQ(page.dirtyRect(), second->rect.unite(third->rect));
}

// A page holds only the rows its shelves reached, in bands, up to its greatest height; the
// rows a growth adds are dirty, and what the page held stays where it was.
TEST(GlyphAtlas, APageGrowsInBandsWithItsShelves) {
  constexpr int kBand = eng::GlyphAtlasPage::kGrowthRows;
  eng::GlyphAtlas atlas(64, 3 * kBand, 0);
  const auto first = atlas.insert({1, 1, 0}, solid(64, 10, 90));
  ASSERT_TRUE(first.has_value());
  eng::GlyphAtlasPage& page = atlas.page(0);
  EXPECT_EQ(page.height(), kBand);
  EXPECT_EQ(page.pixels().size(), std::size_t{64} * kBand * 4);
  EXPECT_EQ(page.dirtyRect(), (eng::PixelRect{0, 0, 64, kBand}));
  page.clearDirty();

  // A shelf reaching one row past the band grows the page by a band.
  const auto second = atlas.insert({1, 2, 0}, solid(64, kBand - 9, 120));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->page, 0);
  EXPECT_EQ(second->rect.bottom(), kBand + 1);
  EXPECT_EQ(page.height(), 2 * kBand);
  EXPECT_EQ(page.dirtyRect(), (eng::PixelRect{0, 10, 64, 2 * kBand - 10}));
  EXPECT_EQ(page.alphaAt(first->rect.x, first->rect.y), 90);
  EXPECT_EQ(page.alphaAt(63, kBand), 120);
  EXPECT_EQ(page.alphaAt(0, 2 * kBand - 1), 0);

  // Never past the greatest height: a shelf that would be is a new page's first.
  const auto third = atlas.insert({1, 3, 0}, solid(64, 2 * kBand, 30));
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->page, 1);
  EXPECT_EQ(atlas.page(0).height(), 2 * kBand);
  EXPECT_EQ(atlas.page(1).height(), 2 * kBand);
}

TEST(GlyphAtlas, GlyphLargerThanAPageIsRefusedWithALogLine) {
  test::LogCapture log;
  eng::GlyphAtlas atlas(32, 32);
  EXPECT_FALSE(atlas.insert({1, 1, 0}, solid(40, 10)).has_value());
  EXPECT_EQ(log.count("does not fit"), 1);
  EXPECT_EQ(atlas.pageCount(), 0);
}

}  // namespace
