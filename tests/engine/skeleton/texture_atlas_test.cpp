/*
 * Turns atlas text into pages and regions and checks names, sizes, flags and texture coordinates.
 * The parsing tests pass a loader that returns no texture, so they depend on the text alone. The
 * page texture tests use the default loader with a registered texture, a cached one and a file on
 * disk. Coordinates are pixel edges divided by the page size, which comes from the size line or,
 * without one, from the texture.
 */
#include "eng/skeleton/texture_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "eng/render/image.h"
#include "eng/render/texture_cache.h"
#include "eng/skeleton/atlas_page_textures.h"
#include "engine/render/render_test_support.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "support/log_capture.h"

namespace {

using eng::RefPtr;
using eng::TextureAtlas;
using eng::TextureAtlasPage;
using eng::TextureAtlasRegion;
using eng::TextureFilter;

using TextureAtlasTest = test::SkeletonTest;

TEST_F(TextureAtlasTest, ReadsPagesAndRegionsOfTheOlderLayout) {
  const RefPtr<TextureAtlas> atlas = test::makeAtlas();
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->getPages().size(), 1u);
  const TextureAtlasPage& page = atlas->getPages()[0];
  EXPECT_EQ(page.name, "parts.png");
  EXPECT_EQ(page.width, 64);
  EXPECT_EQ(page.height, 32);
  // The first filter is for shrinking and the second for enlarging; the two differ in the text so
  // that a swap would show.
  EXPECT_EQ(page.minFilter, TextureFilter::Nearest);
  EXPECT_EQ(page.magFilter, TextureFilter::Linear);
  EXPECT_TRUE(page.repeatX && page.repeatY);

  const TextureAtlasRegion* red = atlas->findRegion("red");
  ASSERT_NE(red, nullptr);
  EXPECT_FALSE(red->rotated);
  EXPECT_EQ(red->width, 16);
  // Size is the packed part, 16 x 8, while orig is the picture before trimming, 20 x 10; the
  // offset places the one in the other.
  EXPECT_EQ(red->originalWidth, 20);
  EXPECT_EQ(red->originalHeight, 10);
  EXPECT_EQ(red->offsetX, 2);
  EXPECT_EQ(red->offsetY, 1);
  // The right edge is (0 + 16) / 64 and the lower edge (0 + 8) / 32, both 0.25.
  EXPECT_FLOAT_EQ(red->u2, 0.25f);
  EXPECT_FLOAT_EQ(red->v2, 0.25f);

  // Stored turned: the footprint is 8 wide and 16 tall.
  const TextureAtlasRegion* blue = atlas->findRegion("blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_TRUE(blue->rotated);
  EXPECT_EQ(blue->index, 3);
  EXPECT_FLOAT_EQ(blue->u, 16.0f / 64);
  // The size line gives the upright 16 x 8, so in the page the two swap: u2 is (16 + 8) / 64 and
  // v2 is (0 + 16) / 32.
  EXPECT_FLOAT_EQ(blue->u2, 24.0f / 64);
  EXPECT_FLOAT_EQ(blue->v, 0);
  EXPECT_FLOAT_EQ(blue->v2, 16.0f / 32);
  EXPECT_EQ(atlas->findRegion("green"), nullptr);
}

TEST_F(TextureAtlasTest, ReadsTheNewerLayoutWithSeveralPages) {
  // Here bounds holds x, y, width and height in one line, offsets holds the offset and the
  // original size, and rotate is given as 90 instead of true. The blank line ends the first page,
  // so "second.png" is read as a page and not as a region.
  const RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(
      "first.png\n  size: 100, 50\n  filter: Linear, Linear\n  pma: true\n"
      "head\n  index: 0\n  bounds: 2, 4, 10, 20\n  offsets: 1, 2, 14, 24\n  rotate: 90\n"
      "\n"
      "second.png\n  size: 10, 10\n  repeat: none\n"
      "dot\n  bounds: 0, 5, 5, 5\n",
      "", test::noTexture);
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->getPages().size(), 2u);
  EXPECT_TRUE(atlas->getPages()[0].premultipliedAlpha);
  EXPECT_FALSE(atlas->getPages()[1].repeatX);
  const TextureAtlasRegion* head = atlas->findRegion("head");
  ASSERT_NE(head, nullptr);
  // A region refers to its page by index into getPages.
  EXPECT_EQ(head->page, 0);
  EXPECT_TRUE(head->rotated);
  EXPECT_EQ(head->x, 2);
  EXPECT_EQ(head->height, 20);
  EXPECT_EQ(head->offsetY, 2);
  EXPECT_EQ(head->originalWidth, 14);
  EXPECT_EQ(head->originalHeight, 24);
  EXPECT_FLOAT_EQ(head->u2, 22.0f / 100);  // turned: 20 pixels wide in the page
  // The upright width runs down the page: (4 + 10) / 50.
  EXPECT_FLOAT_EQ(head->v2, 14.0f / 50);
  const TextureAtlasRegion* dot = atlas->findRegion("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->page, 1);
  // Without an offsets line the original size is the packed size.
  EXPECT_EQ(dot->originalWidth, 5);
  EXPECT_FLOAT_EQ(dot->v, 0.5f);
}

TEST_F(TextureAtlasTest, NumbersAtTheLimitAreRead) {
  // 65536 and -65536 are themselves still accepted; the next test shows 65537 refused.
  TextureAtlas* atlas = TextureAtlas::createWithText(
      "p.png\nsize: 65536,65536\nr\n  bounds: 65536, 65536, 65536, -65536\n", "", test::noTexture);
  ASSERT_NE(atlas, nullptr);
  const eng::TextureAtlasRegion* region = atlas->findRegion("r");
  ASSERT_NE(region, nullptr);
  // Two values at the limit add up to 131072, far inside the range of int.
  EXPECT_EQ(region->x + region->width, 131072);
}

TEST_F(TextureAtlasTest, MalformedOrMissingAtlasGivesNullAndOneLogLine) {
  const struct {
    const char* what;
    const char* text;
    const char* message;
  } cases[] = {
      {"empty text", "", "no page"},
      {"word for a number", "p.png\nsize: 4,4\nr\n  xy: left, 0\n", "line 4: not a number: left"},
      {"one value for two", "p.png\nsize: 4\n", "too few values for size"},
      // x + width must not overflow; NaN and infinities are no position.
      {"x beyond the limit", "p.png\nsize: 4,4\nr\n  xy: 2147483647, 0\n  size: 4, 4\n",
       "line 4: number out of range: 2147483647"},
      {"width just over the limit", "p.png\nsize: 4,4\nr\n  bounds: 0, 0, 65537, 4\n",
       "number out of range: 65537"},
      {"nan position", "p.png\nsize: 4,4\nr\n  xy: nan, 0\n", "number out of range: nan"},
      {"infinite size", "p.png\nsize: inf,4\n", "number out of range: inf"},
  };
  for (const auto& c : cases) {
    test::LogCapture log;
    EXPECT_EQ(TextureAtlas::createWithText(c.text, "", test::noTexture), nullptr) << c.what;
    // This has to stop the test on a mismatch, as the failure text below reads lines()[0], which
    // an empty log does not have.
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.count(c.message), 1) << c.what << ": " << log.lines()[0];
  }
  test::LogCapture log;
  EXPECT_EQ(TextureAtlas::createWithFile("no/such/file.atlas", test::noTexture), nullptr);
  EXPECT_EQ(log.count("no/such/file.atlas: no such file"), 1);
}

// Page textures: a registered texture first, then one the texture cache holds under the
// page name, then the file beside the atlas.
class AtlasPageTextureTest : public test::RenderTest {
 protected:
  // The registry and the cache outlive a single test, so their entries are removed here, which
  // also happens when a test stops at a failed ASSERT. Removing a name or folder that this test
  // never made is expected, since each test uses only some of them.
  void TearDown() override {
    eng::removeAtlasPageTexture("slot.png");
    eng::TextureCache::getInstance().removeTextureForKey("cached.png");
    std::filesystem::remove_all(folder_);
    test::RenderTest::TearDown();
  }
  // The process id keeps test runs at the same time out of each other's folder. Only the path is
  // built here; the test that needs the folder creates it.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("tovira_atlas_" + std::to_string(::getpid()));
};

// The atlas text the game writes for a slot picture: no size line, sizes as decimals.
constexpr const char* kSlotAtlas =
    "\nslot.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nzoattachment\n"
    "  rotate: false\n  xy: 0, 0\n  size: 4.000000, 2.000000\n  orig: 4.000000, 2.000000\n"
    "  offset: 0, 0\n  index: -1\n";

TEST_F(AtlasPageTextureTest, RegisteredTextureIsPreferredAndGivesThePageItsSize) {
  eng::Texture2D* registered = test::solidTexture(4, 2, eng::Color4B::WHITE);
  eng::registerAtlasPageTexture("slot.png", registered);
  // A texture of the same name in the cache loses to the registered one.
  eng::TextureCache::getInstance().addImage(eng::Image::createWithPixels(1, 1, {0, 0, 0, 255}),
                                            "slot.png");
  const RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(kSlotAtlas, "");
  // Removed before the first ASSERT, because TearDown clears only "cached.png" from the cache and
  // a failure would leave this entry behind.
  eng::TextureCache::getInstance().removeTextureForKey("slot.png");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getPages()[0].texture, registered);
  // The text has no size line, so the page takes 4 x 2 from the registered texture; the cached one
  // would have given 1 x 1.
  EXPECT_EQ(atlas->getPages()[0].width, 4);
  const TextureAtlasRegion* region = atlas->findRegion("zoattachment");
  ASSERT_NE(region, nullptr);
  // The region is as large as the page: 4 / 4 across and 2 / 2 down.
  EXPECT_FLOAT_EQ(region->u2, 1.0f);
  EXPECT_FLOAT_EQ(region->v2, 1.0f);

  eng::removeAtlasPageTexture("slot.png");
  EXPECT_EQ(eng::findAtlasPageTexture("slot.png"), nullptr);
}

TEST_F(AtlasPageTextureTest, CachedTextureUnderThePageNameIsUsed) {
  // 2 x 2 pixels of four bytes each make the 16 bytes.
  eng::Texture2D* cached = eng::TextureCache::getInstance().addImage(
      eng::Image::createWithPixels(2, 2, std::vector<std::uint8_t>(16, 255)), "cached.png");
  const RefPtr<TextureAtlas> atlas =
      TextureAtlas::createWithText("cached.png\nr\n  xy: 1, 1\n  size: 1, 1\n", "");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getPages()[0].texture, cached);
  // With no size line the width 2 comes from the cached texture, so x 1 gives 1 / 2.
  EXPECT_FLOAT_EQ(atlas->findRegion("r")->u, 0.5f);
}

TEST_F(AtlasPageTextureTest, PageFileBesideTheAtlasIsLoadedWithItsFilter) {
  std::filesystem::create_directories(folder_);
  ASSERT_TRUE(eng::Image::createWithPixels(2, 2, std::vector<std::uint8_t>(16, 255))
                  ->savePng((folder_ / "page.png").string()));
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the atlas is read.
  std::ofstream((folder_ / "parts.atlas").string())
      << "page.png\nsize: 2,2\nfilter: Nearest,Nearest\nr\n  xy: 0, 0\n  size: 2, 2\n";
  // The page is named only "page.png"; it is found because the name is taken relative to the
  // atlas's folder.
  const RefPtr<TextureAtlas> atlas =
      TextureAtlas::createWithFile((folder_ / "parts.atlas").string());
  ASSERT_NE(atlas, nullptr);
  const eng::Texture2D* texture = atlas->getPages()[0].texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 2);
  EXPECT_EQ(texture->getFilter(), TextureFilter::Nearest);
  // Removed by pointer, since TearDown knows only the fixed key "cached.png".
  eng::TextureCache::getInstance().removeTexture(texture);
}

}  // namespace
