#pragma once
// A clean director for each test: the game's design resolution on a phone-sized
// window, no running scene, and the pool drained afterwards.

#include <gtest/gtest.h>

#include "eng/base/autorelease_pool.h"
#include "eng/scene/director.h"

namespace test {

class DirectorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    director().setFrameSize(eng::Size(768, 1363));
    director().setDesignResolutionSize(768, 1363, eng::ResolutionPolicy::NO_BORDER);
  }
  void TearDown() override {
    director().reset();
    eng::AutoreleasePool::getInstance().drain();
  }
  static eng::Director& director() { return eng::Director::getInstance(); }
  // Runs a scene and makes it the running one (the swap happens at a frame).
  static void runScene(eng::Scene* scene) {
    director().runWithScene(scene);
    director().drawFrame(0.0f);
  }
};

}  // namespace test
