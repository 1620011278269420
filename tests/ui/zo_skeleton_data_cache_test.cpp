/*
 * Checks how long the shared skeleton data lives and when the cache refuses or forgets it. Loading
 * a skeleton file stores an entry under that file's name, and nodes made from the file hold on to
 * the entry. An entry can be dropped when unused, by its key or with all the others. A failed load
 * leaves no entry behind, so the same key can be tried again.
 */
#include "ui/zo_skeleton_data_cache.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "ui/zo_skeleton_fixture.h"

namespace {

using ZoSkeletonDataCacheTest = test::ZoSkeletonFixture;

ZoSkeletonDataCache& cache() { return *ZoSkeletonDataCache::getInstance(); }

TEST_F(ZoSkeletonDataCacheTest, NodesOfOneFileShareDataUntilTheLastGoes) {
  eng::RefPtr<ZoSkeletonAnimation> first =
      ZoSkeletonAnimation::createWithFile(jsonFile_, atlasFile_);
  eng::RefPtr<ZoSkeletonAnimation> second =
      ZoSkeletonAnimation::createWithFile(jsonFile_, atlasFile_);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getZoSkeletonData(), second->getZoSkeletonData());
  EXPECT_EQ(&first->getSkeletonData(), &second->getSkeletonData());
  EXPECT_FALSE(first->isOwnsSkeletonData());
  // The pool still holds a reference to each new node. Without this drain the resets below would
  // not destroy the nodes, and their entry would go on counting as used.
  eng::AutoreleasePool::getInstance().drain();

  first.reset();
  cache().removeUnusedSkeletonData();
  EXPECT_NE(cache().getSkeletonData(jsonFile_), nullptr) << "still used by the second node";

  second.reset();
  // Nobody but the cache holds the entry now, which is what makes it unused.
  cache().removeUnusedSkeletonData();
  EXPECT_EQ(cache().getSkeletonData(jsonFile_), nullptr);
}

TEST_F(ZoSkeletonDataCacheTest, MissingAtlasLogsBothNamesCachesNothingAndIsRetried) {
  const std::string missingAtlas = atlasFile_ + ".missing";
  test::LogCapture log;
  EXPECT_EQ(cache().addSkeletonData(jsonFile_, missingAtlas), nullptr);
  EXPECT_EQ(log.count("create spine atlas failed: " + jsonFile_ + ", " + missingAtlas), 1);
  // The key is the skeleton file's name alone. An entry left by the failed load would also block
  // the retry with a proper atlas.
  EXPECT_EQ(cache().getSkeletonData(jsonFile_), nullptr);

  writeFile(missingAtlas, test::kAtlasText);
  EXPECT_NE(cache().addSkeletonData(jsonFile_, missingAtlas), nullptr);
  std::filesystem::remove(missingAtlas);
}

TEST_F(ZoSkeletonDataCacheTest, MalformedSkeletonFileLogsAndCachesNothing) {
  // Cuts the JSON off inside an array. The atlas is still good, so the load gets past it and fails
  // at the skeleton, with a different message.
  writeFile(jsonFile_, "{\"bones\": [");
  test::LogCapture log;
  EXPECT_EQ(ZoSkeletonAnimation::createWithFile(jsonFile_, atlasFile_), nullptr);
  EXPECT_EQ(log.count("create spine data failed: " + jsonFile_ + ", " + atlasFile_), 1);
  EXPECT_EQ(cache().getSkeletonData(jsonFile_), nullptr);
}

TEST_F(ZoSkeletonDataCacheTest, ParsedDataUnderAKeyIsRefusedForATakenKey) {
  eng::RefPtr<eng::TextureAtlas> atlas = test::makeAtlas();
  eng::RefPtr<eng::SkeletonData> data = test::makeSkeletonData();
  EXPECT_TRUE(cache().addSkeletonData("hand-made", data.get(), atlas.get()));
  // A taken key is refused even for the very same data, so an entry is never swapped under its
  // users. Null data is refused as well.
  EXPECT_FALSE(cache().addSkeletonData("hand-made", data.get(), atlas.get()));
  EXPECT_FALSE(cache().addSkeletonData("nothing", nullptr, atlas.get()));
  ZoSkeletonData* entry = cache().getSkeletonData("hand-made");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->getSkeletonData(), data.get());
  EXPECT_EQ(entry->getAtlas(), atlas.get());

  cache().removeSkeletonData("hand-made");
  EXPECT_EQ(cache().getSkeletonData("hand-made"), nullptr);
}

// Forgetting an entry and freeing it are separate: the cache gives up its own reference, and the
// node's reference keeps the data alive.
TEST_F(ZoSkeletonDataCacheTest, RemoveAllDropsEntriesStillInUseWithoutFreeingThem) {
  eng::RefPtr<ZoSkeletonAnimation> node =
      ZoSkeletonAnimation::createWithFile(jsonFile_, atlasFile_);
  ASSERT_NE(node, nullptr);
  cache().removeAllSkeletonData();
  EXPECT_EQ(cache().getSkeletonData(jsonFile_), nullptr);
  // The node keeps its data alive and goes on playing.
  EXPECT_NE(node->playAnimation("walk", true), nullptr);
  // A new node reads the file again.
  eng::RefPtr<ZoSkeletonAnimation> fresh =
      ZoSkeletonAnimation::createWithFile(jsonFile_, atlasFile_);
  ASSERT_NE(fresh, nullptr);
  // The first node still holds the old entry, so its address cannot have been reused and different
  // pointers prove a second load.
  EXPECT_NE(fresh->getZoSkeletonData(), node->getZoSkeletonData());
}

}  // namespace
