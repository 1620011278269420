#pragma once
// What the skeleton node tests share: the hand-made skeleton of the engine's skeleton tests
// (bones root > upper > lower, slots "body" and "hand", animations "walk" with events,
// "jump", "left", "right") in temporary files named after the running test, on a running
// scene with the virtual clock; the files and the skeleton cache go after every test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/skeleton/skeleton_test_support.h"
#include "ui/ui_fixture.h"
#include "ui/zo_skeleton_animation.h"
#include "ui/zo_skeleton_data_cache.h"

namespace test {

class ZoSkeletonFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        std::string(info.test_suite_name()) + "_" + info.name() + "_" + std::to_string(::getpid());
    const std::string base = (std::filesystem::temp_directory_path() / name).string();
    jsonFile_ = base + ".json";
    atlasFile_ = base + ".atlas";
    writeFile(jsonFile_, kSkeletonJson);
    writeFile(atlasFile_, kAtlasText);
  }
  void TearDown() override {
    ZoSkeletonDataCache::getInstance()->removeAllSkeletonData();
    std::filesystem::remove(jsonFile_);
    std::filesystem::remove(atlasFile_);
    UiFixture::TearDown();
  }

  static void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A node on the shared data of the test's files, added to the running scene at (x, y).
  ZoSkeletonAnimation* addSkeleton(float x = 0, float y = 0) {
    ZoSkeletonAnimation* node = ZoSkeletonAnimation::createWithFile(jsonFile_, atlasFile_);
    EXPECT_NE(node, nullptr);
    if (node == nullptr) return nullptr;
    node->setPosition(x, y);
    scene_->addChild(node);
    return node;
  }

  std::string jsonFile_;
  std::string atlasFile_;
};

}  // namespace test
