#pragma once
// The tower on the real scene graph: a running scene on the game's design resolution, the
// virtual clock, a fresh settings store and a headless GL context for the images. Frames
// advance by a fixed 1/60 s.

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/temp_store.h"
#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/io/file_utils.h"
#include "eng/render/graphics_context.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "tower/tower_scenery.h"

namespace test {

// The backgrounds as the main scene builds them, at the sizes of the game's images.
class FakeScenery : public TowerScenery {
 public:
  explicit FakeScenery(eng::Node* parent) {
    bg_ = makeLayer(parent, {384, 0}, {0.5f, 0.0f}, {768, 2800});
    near_ = makeLayer(parent, {384, 0}, {0.5f, 0.0f}, {768, 760});
    street_ = makeLayer(parent, {384, 0}, {0.5f, 0.0f}, {768, 320});
  }
  [[nodiscard]] eng::Node* getBgNode() const override { return bg_; }
  [[nodiscard]] eng::Node* getDepthBg01() const override { return near_; }
  [[nodiscard]] eng::Node* getDepthBg02() const override { return street_; }
  void playStarRain() override { ++starRains; }
  void setGameRunNodeVisible(bool visible) override { gameRunVisible = visible; }

  int starRains = 0;
  bool gameRunVisible = true;

 private:
  static eng::Node* makeLayer(eng::Node* parent, eng::Vec2 at, eng::Vec2 anchor, eng::Size size) {
    eng::Node* node = eng::Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    parent->addChild(node);
    return node;
  }
  eng::Node* bg_;
  eng::Node* near_;
  eng::Node* street_;
};

class TowerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    context_ = headlessContext();
    ASSERT_NE(context_, nullptr) << "no headless GLES 2.0 context";
    ASSERT_TRUE(context_->makeCurrent());
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // landing sounds play on no device
    eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
    srand48(7);
    director().reset();
    director().setFrameSize(eng::Size(768, 1363));
    director().setDesignResolutionSize(768, 1363, eng::ResolutionPolicy::NO_BORDER);
    scene_ = eng::Scene::create();
    director().runWithScene(scene_);
    director().drawFrame(0.0f);
  }
  void TearDown() override {
    director().reset();
    eng::AutoreleasePool::getInstance().drain();
  }

  static eng::Director& director() { return eng::Director::getInstance(); }
  // Advances game time by whole frames of 1/60 s, on the virtual clock too.
  void advance(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      clock_.advanceSeconds(kFrame);
      director().drawFrame(kFrame);
    }
  }

  eng::Scene* scene_ = nullptr;

 private:
  static eng::GraphicsContext* headlessContext() {
    static eng::GraphicsContext* context = eng::createHeadlessContext(16, 16).release();
    return context;
  }
  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  TempStore store_;
  eng::GraphicsContext* context_ = nullptr;
};

}  // namespace test
