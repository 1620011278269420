/*
 * Runs background loading of layouts and skeletons, and checks both that each job completes and
 * what is in the caches when its callback runs. A test queues a job with a file, a user data
 * pointer and a callback, then alternates short sleeps with frames until the preloader has no
 * tasks left. Start and complete events are collected in events_ on the way. The preloader and the
 * caches are single instances, so what one test loads can still be there in the next.
 */
#include "ui/zo_layer_json_preload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "eng/event/event_custom.h"
#include "eng/render/texture_cache.h"
#include "support/log_capture.h"
#include "ui/zo_layer_json_fixture.h"
#include "ui/zo_skeleton_data_cache.h"

namespace {

using test::Json;

class ZoLayerJsonPreloadTest : public test::ZoLayerJsonFixture {
 protected:
  void SetUp() override {
    ZoLayerJsonFixture::SetUp();
    auto& events = eng::EventDispatcher::getInstance();
    for (const char* name : {ZoLayerJsonPreload::kStartEvent, ZoLayerJsonPreload::kCompleteEvent}) {
      events.addCustomEventListener(name, [this, name](eng::EventCustom* event) {
        // The user data is read as a C string, so a test in this fixture has to pass a char array
        // that lives until its job has completed. An entry is the event's name, a colon and that
        // text.
        events_.push_back(std::string(name) + ":" + static_cast<const char*>(event->getUserData()));
      });
    }
  }
  static ZoLayerJsonPreload& preload() { return *ZoLayerJsonPreload::getInstance(); }
  // Frames (with the worker given time between them) until no job is left; false when they
  // do not finish within a few seconds.
  bool runUntilDone() {
    // 600 rounds with a sleep of 5 ms give the worker at least 3 s. The bound turns a job that
    // hangs into a failed test instead of an endless one.
    for (int i = 0; i < 600 && preload().getTaskCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frame();
    }
    return preload().getTaskCount() == 0;
  }
  // Whether the file's texture is in the cache.
  static bool cached(const std::string& image) {
    // The cache is asked by full path, so the short name used in layouts is resolved first.
    return eng::TextureCache::getInstance().getTextureForKey(
               eng::TextureCache::fullPathFor(image)) != nullptr;
  }

  std::vector<std::string> events_;
};

TEST_F(ZoLayerJsonPreloadTest, TwoLayoutsCompleteOnceEachWithTheirImagesLoaded) {
  // Both pictures are written here under names that no other test in this group uses, so finding
  // them in the cache is the work of these two jobs.
  test::writePng("ui_pictures/pre_a.png", 4, 4, [](int, int) { return test::kRed; });
  test::writePng("ui_pictures/pre_b.png", 4, 4, [](int, int) { return test::kGreen; });
  writeLayout(
      "pre_one.json",
      test::doc1x(test::widget1x("Panel", "root", {}, {test::image1x("a", "pre_a.png")})).dump());
  writeLayout("pre_two.json", test::doc2x(test::widget2x("LayerObjectData", "root", {},
                                                         {test::sprite2x("b", "pre_b.png"),
                                                          test::sprite2x("a", "pre_a.png")}))
                                  .dump());
  std::map<std::string, int> done;
  std::map<std::string, bool> imagesAtDone;
  char one[] = "one";
  char two[] = "two";
  const auto record = [&](const std::string& file, void* userData) {
    // Counts by file and user data together, such as "pre_one.json/one", so a callback given the
    // other job's pointer would show up as a wrong key.
    ++done[file + "/" + static_cast<const char*>(userData)];
    // Asked inside the callback, because after the wait both pictures are loaded and the order
    // could no longer be seen. The first layout needs pre_a.png alone, the second needs both.
    imagesAtDone[file] = cached("pre_a.png") && (file == "pre_one.json" || cached("pre_b.png"));
  };
  preload().asyncPreload("pre_one.json", one, record);
  preload().asyncPreload("pre_two.json", two, record);
  // No frame has run yet: both jobs are counted and both start events sent by asyncPreload itself.
  EXPECT_EQ(preload().getTaskCount(), 2);
  EXPECT_EQ(events_,
            (std::vector<std::string>{ZoLayerJsonPreload::kStartEvent + std::string(":one"),
                                      ZoLayerJsonPreload::kStartEvent + std::string(":two")}));
  ASSERT_TRUE(runUntilDone());
  EXPECT_EQ(done, (std::map<std::string, int>{{"pre_one.json/one", 1}, {"pre_two.json/two", 1}}));
  EXPECT_TRUE(imagesAtDone["pre_one.json"]);
  EXPECT_TRUE(imagesAtDone["pre_two.json"]);
  const std::string complete = ZoLayerJsonPreload::kCompleteEvent;
  // The two jobs may finish in either order, so the events are counted and not compared as a list.
  EXPECT_EQ(std::count(events_.begin(), events_.end(), complete + ":one"), 1);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), complete + ":two"), 1);
  frames(3);
  EXPECT_EQ(done.size(), 2u) << "nothing completes twice";
}

TEST_F(ZoLayerJsonPreloadTest, AMissingFileStillCompletesWithALogLine) {
  test::LogCapture log;
  char data[] = "missing";
  int done = 0;
  preload().asyncPreload("no_such_layout.json", data,
                         [&done](const std::string&, void*) { ++done; });
  ASSERT_TRUE(runUntilDone());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(log.count("no_such_layout.json"), 1);
  // A failed load ends like a good one, with callback and complete event. Code that waits for the
  // event is not left hanging, but cannot tell from it that the file was missing.
  EXPECT_EQ(events_.back(), ZoLayerJsonPreload::kCompleteEvent + std::string(":missing"));
}

TEST_F(ZoLayerJsonPreloadTest, ASkeletonLoadsItsPagesThenItsDataIntoTheCache) {
  const std::string json = "game/skeleton/star/skeleton.json";
  const std::string atlas = "game/skeleton/star/skeleton.atlas";
  // The cache may still hold this skeleton from earlier, and the "not yet" check below would then
  // fail.
  ZoSkeletonDataCache::getInstance()->removeSkeletonData(json);
  char data[] = "spine";
  std::string calledWith;
  bool pageCached = false;
  ZoSkeletonDataCache::getInstance()->addSkeletonDataAsync(
      json, atlas, data, [&](const std::string& j, const std::string& a, void* user) {
        calledWith = j + "|" + a + "|" + static_cast<const char*>(user);
        // Looked up within the callback, which shows that the page's texture is there before the
        // caller is told.
        pageCached = cached("game/skeleton/star/skeleton.png");
      });
  EXPECT_EQ(ZoSkeletonDataCache::getInstance()->getSkeletonData(json), nullptr) << "not yet";
  // The job was queued through the skeleton cache, yet this wait covers it, as it counts among the
  // preloader's tasks.
  ASSERT_TRUE(runUntilDone());
  EXPECT_EQ(calledWith, json + "|" + atlas + "|spine");
  EXPECT_TRUE(pageCached);
  EXPECT_NE(ZoSkeletonDataCache::getInstance()->getSkeletonData(json), nullptr);
  // Takes the data out again so that the shared cache does not carry it into later tests.
  ZoSkeletonDataCache::getInstance()->removeSkeletonData(json);
}

TEST_F(ZoLayerJsonPreloadTest, ALayoutListsTheImagesOfItsFontsSkeletonsParticlesAndNestings) {
  int done = 0;
  char data[] = "all";
  preload().asyncPreload("layouts/allWidgets2x.json", data,
                         [&done](const std::string&, void*) { ++done; });
  ASSERT_TRUE(runUntilDone());
  EXPECT_EQ(done, 1);
  // The test names just the layout. These images are reached through what the layout refers to,
  // and the single callback stands for them together.
  for (const char* image :
       {"game/images/UI/medal.png", "game/images/UI/number.png", "game/skeleton/star/skeleton.png",
        "particles/sparkle.png", "layouts/badge.png", "infoDialog/likeUs.png"}) {
    EXPECT_TRUE(cached(image)) << image;
  }
}

}  // namespace
