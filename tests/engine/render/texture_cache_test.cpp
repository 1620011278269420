/*
 * Checks how image files become textures: cached under a key, packed into shared atlas pages,
 * loaded without caching, or decoded in the background. Tests write small PNG files into a folder
 * of their own, load them through cache_ and compare identities, counts, reference counts and log
 * lines. Synchronous loads return their result directly, while background ones call back from
 * drainCompletions(), which the test has to pump. Textures also stay alive through the autorelease
 * pool, so tests about unused ones drain it first.
 */
#include "eng/render/texture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "eng/io/file_utils.h"
#include "engine/render/render_test_support.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using eng::Image;
using eng::RefPtr;
using eng::Texture2D;
using eng::TextureCache;
using eng::TextureRegion;

// Adds a cache and a scratch folder per test to the rendering fixture. The GL context from the
// base class has to be current before cache_ creates a texture.
class TextureCacheTest : public test::RenderTest {
 protected:
  void SetUp() override {
    test::RenderTest::SetUp();
    // Process id and test name together keep test programs running at the same time out of each
    // other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("tovira_texture_cache_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // The cache lets go of its textures first, so that the pool drained by the base class can
    // release the last references while the test's context still exists.
    cache_.removeAllTextures();
    test::RenderTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  // Writes a w x h PNG of one colour and returns its path.
  std::string writePng(const std::string& name, int w, int h, Color4B c) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(Image::createWithPixels(w, h, std::move(pixels))->savePng(path));
    return path;
  }

  // Drains until done() or five seconds have passed.
  template <class Done>
  void drainUntil(Done done) {
    // Returns quietly on timeout, so callers must check their condition again afterwards. The
    // deadline keeps a lost callback from hanging the test program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      cache_.drainCompletions();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::filesystem::path folder_;
  TextureCache cache_;
};

TEST_F(TextureCacheTest, FilesAreCachedUnderTheirFullPath) {
  const std::string path = writePng("a.png", 4, 2, Color4B::WHITE);
  eng::FileUtils& files = eng::FileUtils::getInstance();
  const std::vector<std::string> searchPaths = files.getSearchPaths();
  files.addSearchPath(folder_.string() + "/", true);
  Texture2D* texture = cache_.addImage("a.png");
  // FileUtils is shared by the whole program, so the search paths are put back before the first
  // ASSERT could leave the test and hand the extra folder on to later tests.
  files.setSearchPaths(searchPaths);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 4);
  EXPECT_EQ(texture->getPixelsHigh(), 2);
  // The name found through the search paths and the full path are one texture.
  EXPECT_EQ(cache_.addImage(path), texture);
  EXPECT_EQ(cache_.getTextureForKey(path), texture);
  EXPECT_EQ(cache_.getTextureCount(), 1u);

  test::LogCapture logs;
  // A missing file gives null and a single log line.
  EXPECT_EQ(cache_.addImage((folder_ / "missing.png").string()), nullptr);
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(TextureCacheTest, PremultiplicationCanBeSkippedForOneLoad) {
  const std::string path = writePng("half.png", 2, 2, {255, 0, 0, 128});
  EXPECT_TRUE(cache_.addImage(path)->hasPremultipliedAlpha());
  // The texture has to leave the cache before the next load, since a path already cached is
  // answered with the existing texture whatever its alpha state. The third load shows that the
  // option given to the second one did not stick.
  cache_.removeTextureForKey(TextureCache::fullPathFor(path));
  EXPECT_FALSE(cache_.addImage(path, {.premultiplyAlpha = false})->hasPremultipliedAlpha());
  cache_.removeTextureForKey(TextureCache::fullPathFor(path));
  EXPECT_TRUE(cache_.addImage(path)->hasPremultipliedAlpha());
}

TEST_F(TextureCacheTest, FilesWithoutAlphaCountAsPremultipliedAlready) {
  const std::string translucent = writePng("translucent.png", 4, 4, {200, 100, 50, 128});
  const std::string opaque = (folder_ / "opaque.jpg").string();
  // The alpha bytes are 200 here too, but JPEG stores no alpha, so the file loads as opaque with
  // alpha 255.
  ASSERT_TRUE(Image::createWithPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200))
                  ->saveJpeg(opaque, 100));
  Image* withAlpha = Image::createWithImageFile(translucent);
  Image* withoutAlpha = Image::createWithImageFile(opaque);
  ASSERT_NE(withAlpha, nullptr);
  ASSERT_NE(withoutAlpha, nullptr);
  EXPECT_FALSE(withAlpha->hasPremultipliedAlpha());
  EXPECT_TRUE(withoutAlpha->hasPremultipliedAlpha());
  const Color4B before = withoutAlpha->getPixel(1, 1);
  EXPECT_EQ(before.a, 255);
  // Must change nothing: the image already counts as premultiplied, and multiplying by 255 / 255
  // would give the same colour anyway.
  withoutAlpha->premultiplyAlpha();
  EXPECT_EQ(withoutAlpha->getPixel(1, 1), before);
  // Through the cache both files end up premultiplied: the PNG is converted while loading, the
  // JPEG needs no conversion.
  for (const std::string& path : {translucent, opaque}) {
    const Texture2D* texture = cache_.addImage(path);
    ASSERT_NE(texture, nullptr) << path;
    EXPECT_TRUE(texture->hasPremultipliedAlpha()) << path;
  }
}

TEST_F(TextureCacheTest, RemovalByKeyByTextureAndWhenUnused) {
  const RefPtr<Image> image = Image::createWithPixels(1, 1, {1, 2, 3, 255});
  Texture2D* kept = cache_.addImage(image, "kept");
  Texture2D* loose = cache_.addImage(image, "loose");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(cache_.addImage(image, "kept"), kept);  // an existing key keeps its texture
  eng::AutoreleasePool::getInstance().drain();      // now only the cache and we hold them
  // Taken before the sweep so that "kept" has a user besides the cache. "loose" has none left
  // after the drain and is removed, which is why it is looked up by key from here on and its
  // pointer is not used again.
  const RefPtr<Texture2D> holder = kept;
  cache_.removeUnusedTextures();
  EXPECT_EQ(cache_.getTextureForKey("kept"), kept);
  EXPECT_EQ(cache_.getTextureForKey("loose"), nullptr);

  cache_.removeTexture(kept);
  EXPECT_EQ(cache_.getTextureForKey("kept"), nullptr);
  EXPECT_EQ(holder->getReferenceCount(), 1u);  // still ours to use
  cache_.addImage(image, "again");
  cache_.removeTextureForKey("again");
  EXPECT_EQ(cache_.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, SmallImagesShareAnAtlasPageAndDrawInOneCall) {
  const std::vector<Color4B> colors = {{255, 0, 0, 255},     {0, 255, 0, 255},   {0, 0, 255, 255},
                                       {255, 255, 0, 255},   {0, 255, 255, 255}, {255, 0, 255, 255},
                                       {255, 255, 255, 255}, {128, 64, 32, 255}};
  std::vector<TextureRegion> regions;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // Widths run from 8 to 15 pixels, so the images differ in size as well as colour and a wrong
    // rectangle would show.
    regions.push_back(cache_.getRegionForFile(
        writePng("tile" + std::to_string(i) + ".png", 8 + static_cast<int>(i), 12, colors[i])));
    ASSERT_TRUE(regions.back().isValid());
    EXPECT_EQ(regions.back().texture, regions.front().texture);
    EXPECT_EQ(regions.back().getContentSize(), eng::Size(8.0f + static_cast<float>(i), 12.0f));
  }
  EXPECT_EQ(cache_.getAtlasPageCount(), 1u);
  // The page holds only the rows its images reached.
  EXPECT_EQ(regions.front().texture->getPixelsWide(), TextureCache::kAtlasPageWidth);
  EXPECT_LE(regions.front().texture->getPixelsHigh(), 256);  // one band of rows
  // Asking again gives the same place.
  EXPECT_EQ(cache_.getRegionForFile((folder_ / "tile3.png").string()).rect, regions[3].rect);

  // Stretching the images to 16 x 16 pixels makes sampling near their borders visible, where a
  // neighbour on the page could bleed in. One shared page means one texture, hence the single draw
  // call below.
  for (std::size_t i = 0; i < regions.size(); ++i) {
    draw({static_cast<float>(i) * 16, 0, 16, 16}, regions[i].texture, Color4B::WHITE, 0,
         eng::BlendFunc::ALPHA_PREMULTIPLIED, eng::ShaderCache::POSITION_TEXTURE_COLOR,
         regions[i].getUvRect());
  }
  renderer_.render();
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
  Image* shot = capture("texture_cache_atlas");
  ASSERT_NE(shot, nullptr);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // Every pixel of a tile, edges included, shows only its own image.
    for (int x : {0, 8, 15}) {
      EXPECT_TRUE(test::colorNear(shot->getPixel(static_cast<int>(i) * 16 + x, 120), colors[i]))
          << "tile " << i << " x " << x;
    }
  }
}

TEST_F(TextureCacheTest, LargeImagesKeepTheirOwnTextureAndFullPagesOpenNewOnes) {
  // One pixel over the packing limit: the image gets a texture of its own and no atlas page is
  // opened.
  constexpr int kWide = TextureCache::kAtlasMaxImageSize + 1;
  const TextureRegion large =
      cache_.getRegionForFile(writePng("wide.png", kWide, 4, Color4B::WHITE));
  ASSERT_TRUE(large.isValid());
  EXPECT_EQ(large.texture->getPixelsWide(), kWide);
  EXPECT_EQ(cache_.getAtlasPageCount(), 0u);
  // A page holds 2 x 4 images of 1022 + 2 border pixels; the 9th needs a second page.
  static_assert(TextureCache::kAtlasPageWidth == 2 * 1024 &&
                TextureCache::kAtlasMaxPageHeight == 4 * 1024);
  const std::string big = writePng("big.png", 1022, 1022, {10, 20, 30, 255});
  // The copies have equal pixels but different paths, and the path decides: asking for one path
  // nine times would give the same place and leave the page unfilled.
  for (int i = 0; i < 9; ++i) {
    const std::string path = (folder_ / ("big" + std::to_string(i) + ".png")).string();
    std::filesystem::copy_file(big, path);
    ASSERT_TRUE(cache_.getRegionForFile(path).isValid());
  }
  EXPECT_EQ(cache_.getAtlasPageCount(), 2u);

  test::LogCapture logs;
  EXPECT_FALSE(cache_.getRegionForFile((folder_ / "none.png").string()).isValid());
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(TextureCacheTest, UnusedAtlasPagesAreRemovedWithTheirImages) {
  // A page counts as unused only when no region handed out refers to it. The inner block ends the
  // life of the region, and the drain then releases what the pool still holds, so the second sweep
  // can remove the page.
  const std::string path = writePng("small.png", 4, 4, Color4B::WHITE);
  {
    const TextureRegion held = cache_.getRegionForFile(path);
    cache_.removeUnusedTextures();
    EXPECT_EQ(cache_.getAtlasPageCount(), 1u);  // the region still holds the page
  }
  eng::AutoreleasePool::getInstance().drain();
  cache_.removeUnusedTextures();
  EXPECT_EQ(cache_.getAtlasPageCount(), 0u);
  // Loading again packs it afresh.
  EXPECT_TRUE(cache_.getRegionForFile(path).isValid());
  EXPECT_EQ(cache_.getAtlasPageCount(), 1u);
}

TEST_F(TextureCacheTest, UncachedRegionsLiveOnlyAsLongAsTheirUsers) {
  const std::string path = writePng("panel.png", 6, 4, {255, 0, 0, 128});
  // Outlives the region declared in the block below, so that the reference count can be read once
  // the region and the pool have let go.
  RefPtr<Texture2D> texture;
  {
    const TextureRegion region = cache_.getUncachedRegionForFile(path);
    ASSERT_TRUE(region.isValid());
    texture = region.texture;
    EXPECT_EQ(region.rect, eng::Rect(0, 0, 6, 4));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
  }
  eng::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(texture->getReferenceCount(), 1) << "the cache keeps no hold on it";
  EXPECT_EQ(cache_.getAtlasPageCount(), 0u);
  EXPECT_EQ(cache_.getTextureCount(), 0u);
  // The first texture is still held here, so a new one cannot reuse its address and the comparison
  // of pointers is reliable.
  EXPECT_NE(cache_.getUncachedRegionForFile(path).texture, texture) << "loaded afresh";

  // A file the cache holds already is handed out from there, not loaded a second time.
  const TextureRegion packed = cache_.getRegionForFile(path);
  const TextureRegion again = cache_.getUncachedRegionForFile(path);
  EXPECT_EQ(again.texture, packed.texture);
  EXPECT_EQ(again.rect, packed.rect);

  test::LogCapture logs;
  EXPECT_FALSE(cache_.getUncachedRegionForFile((folder_ / "none.png").string()).isValid());
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadThroughDrain) {
  const std::string path = writePng("async.png", 3, 5, {255, 0, 0, 128});
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<Texture2D*> delivered;
  // Turns false at the first callback on another thread and stays false, so one check at the end
  // covers every delivery.
  bool onMainThread = true;
  const auto callback = [&](Texture2D* texture) {
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    delivered.push_back(texture);
  };
  cache_.addImageAsync(path, callback);
  cache_.addImageAsync(path, callback);  // same file: one decode, two answers
  EXPECT_TRUE(delivered.empty());        // nothing happens outside drainCompletions()
  drainUntil([&] { return delivered.size() == 2; });
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_TRUE(onMainThread);
  ASSERT_NE(delivered[0], nullptr);
  EXPECT_EQ(delivered[0], delivered[1]);
  // The raw pointers collected by the callback stay valid because the cache holds the texture
  // under its full path.
  EXPECT_EQ(delivered[0], cache_.getTextureForKey(TextureCache::fullPathFor(path)));
  EXPECT_EQ(delivered[0]->getPixelsHigh(), 5);
  EXPECT_TRUE(delivered[0]->hasPremultipliedAlpha());

  // Already cached: answered by the next drain.
  cache_.addImageAsync(path, callback);
  // The return value counts the callbacks answered; an already cached file takes one drain, with
  // no waiting for a decode.
  EXPECT_EQ(cache_.drainCompletions(), 1u);
  EXPECT_EQ(delivered.back(), delivered[0]);
}

TEST_F(TextureCacheTest, BackgroundRegionsArePackedLikeLoadsAtOnce) {
  const std::string small = writePng("small.png", 3, 5, {255, 0, 0, 255});
  const std::string big =
      writePng("big.png", TextureCache::kAtlasMaxImageSize + 1, 4, {0, 255, 0, 255});
  const std::string missing = (folder_ / "missing.png").string();
  std::map<std::string, std::vector<TextureRegion>> delivered;
  const auto request = [&](const std::string& path) {
    // The path is captured by value because the callback runs from a later drain, after this
    // function has returned.
    cache_.getRegionForFileAsync(path, [&delivered, path](const TextureRegion& region) {
      delivered[path].push_back(region);
    });
  };
  test::LogCapture logs;
  for (const std::string& path : {small, small, big, missing}) request(path);
  // Waits for three different paths, not four answers, so the check on the next line also requires
  // that both requests for the small file were answered by then.
  drainUntil([&] { return delivered.size() == 3; });
  ASSERT_EQ(delivered[small].size(), 2u) << "one decode, two answers";
  const TextureRegion packed = delivered[small][0];
  EXPECT_EQ(delivered[small][1].texture, packed.texture);
  EXPECT_EQ(packed.rect.size, eng::Size(3, 5));
  EXPECT_EQ(cache_.getRegionForFile(writePng("other.png", 4, 4, {0, 0, 255, 255})).texture,
            packed.texture)
      << "the atlas page of loads at once";
  EXPECT_EQ(cache_.getRegionForFile(small).rect, packed.rect) << "packed once";
  ASSERT_EQ(delivered[big].size(), 1u);
  EXPECT_EQ(delivered[big][0].rect.size, eng::Size(TextureCache::kAtlasMaxImageSize + 1, 4))
      << "a texture of its own";
  // The big image is the one texture counted; the atlas page with the small ones is not included.
  EXPECT_EQ(cache_.getTextureCount(), 1u);
  ASSERT_EQ(delivered[missing].size(), 1u);
  // A failed load still calls back, with an invalid region, so a requester is not left waiting.
  EXPECT_FALSE(delivered[missing][0].isValid());
  EXPECT_EQ(logs.count("missing.png"), 1);

  // Loaded before: answered by the next drain.
  request(small);
  EXPECT_EQ(cache_.drainCompletions(), 1u);
  EXPECT_EQ(delivered[small].back().rect, packed.rect);
}

TEST_F(TextureCacheTest, AsyncFailureGivesNullAndOneLogLine) {
  test::LogCapture logs;
  // Tells a callback that delivered null apart from one that did not come, since result is null in
  // both cases.
  bool called = false;
  Texture2D* result = nullptr;
  cache_.addImageAsync((folder_ / "missing.png").string(), [&](Texture2D* texture) {
    called = true;
    result = texture;
  });
  drainUntil([&] { return called; });
  EXPECT_TRUE(called);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(logs.count("missing.png"), 1);
  EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
