#include "game/tower_test_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "eng/event/event_dispatcher.h"
#include "eng/render/image.h"
#include "eng/render/render_texture.h"
#include "eng/render/renderer.h"
#include "eng/scene/node_capture.h"
#include "game/tower_fixture.h"

namespace {

class TowerTestScreenTest : public test::TowerFixture {
 protected:
  void SetUp() override {
    TowerFixture::SetUp();
    screen_ = TowerTestScreen::create();
    ASSERT_NE(screen_, nullptr);
    director().replaceScene(screen_);
    director().drawFrame(0.0f);
    ASSERT_EQ(director().getRunningScene(), screen_);
  }
  // A finger down and up in the middle of the window.
  static void touch() {
    const std::array<int, 1> ids = {1};
    const std::array<eng::Vec2, 1> points = {eng::Vec2(384, 600)};
    eng::EventDispatcher::getInstance().handleTouchesBegan(ids, points);
    eng::EventDispatcher::getInstance().handleTouchesEnded(ids, points);
  }
  [[nodiscard]] Floor& top() const { return *screen_->getFloorManager()->getFloors().back(); }

  TowerTestScreen* screen_ = nullptr;
};

TEST_F(TowerTestScreenTest, PlacesTheSceneryLikeTheMainScene) {
  EXPECT_EQ(screen_->getBgNode()->getContentSize(), eng::Size(768, 2800));
  EXPECT_EQ(screen_->getBgNode()->getPosition(), eng::Vec2(384, 0));
  ASSERT_NE(screen_->getDepthBg02(), nullptr);
  EXPECT_EQ(screen_->getDepthBg02()->getAnchorPoint(), eng::Vec2(0.5f, 0));
  const auto& children = screen_->getChildren();
  const auto indexOf = [&children](const eng::Node* node) {
    return std::find(children.begin(), children.end(), node) - children.begin();
  };
  EXPECT_LT(indexOf(screen_->getDepthBg01()), indexOf(screen_->getDepthBg02()))
      << "the street is drawn over the far city";
  EXPECT_EQ(screen_->getFloorManager()->getClouds().size(), 20u);
}

TEST_F(TowerTestScreenTest, TapsLandFloorsAndATapAfterTheEndStartsANewRun) {
  top().getFlyingFloor()->setPositionX(top().getPrePosX());
  touch();
  advance(0.1f);
  FloorManager& manager = *screen_->getFloorManager();
  EXPECT_EQ(manager.getFloorCount(), 1);
  EXPECT_TRUE(manager.getFloors()[0]->getIsPerfect());

  top().getFlyingFloor()->setPositionX(top().getPrePosX() + 400);
  touch();
  EXPECT_TRUE(manager.getIsDie());
  touch();  // restarts
  touch();  // ignored while the new run slides in
  advance(0.5f);
  EXPECT_FALSE(manager.getIsDie());
  EXPECT_EQ(manager.getFloors().size(), 1u);
  EXPECT_EQ(manager.getFloorCount(), 0);
}

TEST_F(TowerTestScreenTest, StarRainShowsTheLoopingStarsUntilTheNextRun) {
  ZoSkeletonAnimation* stars = screen_->getStarAnimation();
  ASSERT_NE(stars, nullptr);
  EXPECT_FALSE(stars->isVisible());
  EXPECT_EQ(stars->getPosition(), eng::Vec2(384, 681.5f));
  screen_->playStarRain();
  EXPECT_TRUE(stars->isVisible());
  EXPECT_EQ(stars->getPlayingAnimationName(0), "animation");
  EXPECT_TRUE(stars->isAnimationLoop(0));

  top().getFlyingFloor()->setPositionX(top().getPrePosX() + 400);
  touch();  // misses: the run ends
  touch();  // a new run
  EXPECT_FALSE(stars->isVisible());
  EXPECT_EQ(stars->getPlayingAnimationName(0), "");
}

TEST_F(TowerTestScreenTest, AutoplayLandsPerfectFloorsUpToItsHeightAndStops) {
  screen_->setAutoplay(3);
  FloorManager& manager = *screen_->getFloorManager();
  for (int frame = 0; frame < 60 * 20 && manager.getFloorCount() < 3; ++frame) advance(1.0f / 60);
  ASSERT_EQ(manager.getFloorCount(), 3);
  advance(5.0f);
  EXPECT_EQ(manager.getFloorCount(), 3) << "autoplay went on past its height";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager.getFloors()[i]->getIsPerfect()) << i;
}

TEST_F(TowerTestScreenTest, TheStackIsDrawnOnTheBottomFloorInFrontOfTheScenery) {
  FloorManager& manager = *screen_->getFloorManager();
  while (manager.getFloorCount() < 8) {
    top().getFlyingFloor()->setPositionX(top().getPrePosX());
    screen_->tap();
    advance(0.4f);
  }
  eng::Renderer renderer;
  ASSERT_TRUE(renderer.init());
  eng::Image* withStack = eng::captureNode(renderer, *screen_, 768, 1363, eng::Color4F::BLACK);
  ASSERT_NE(withStack, nullptr);
  EXPECT_TRUE(withStack->savePng(
      (std::filesystem::current_path() / "tower_test_screen.png").string()));  // not-a-resource
  manager.getFloorLayer()->getParent()->setVisible(false);
  eng::Image* scenery = eng::captureNode(renderer, *screen_, 768, 1363, eng::Color4F::BLACK);
  ASSERT_NE(scenery, nullptr);

  // Screen points to image rows (top down). Floors 0 to 7 stand over x 224..544 from the
  // bottom floor's roof at 267 up to 779 (the camera has stepped four floors).
  const auto pixel = [](const eng::Image* image, int x, int y) {
    return image->getPixel(x, 1362 - y);
  };
  for (int y : {300, 500, 700}) {
    EXPECT_NE(pixel(withStack, 384, y), pixel(scenery, 384, y)) << "stack at y " << y;
    EXPECT_EQ(pixel(withStack, 60, y), pixel(scenery, 60, y)) << "beside the stack at y " << y;
  }
  EXPECT_EQ(pixel(withStack, 384, 1100), pixel(scenery, 384, 1100)) << "above the stack";
}

// A tower of each height, drawn by the director with culling and by a capture of the whole
// scene without it: the same pixels at the top, after scrolling down to the bottom floor a
// step a frame (floors left out while the camera moved come back), and back up.
class TowerCullingTest : public TowerTestScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  // Perfect landings a frame apart; then the effects and the camera come to rest.
  void buildStack(int floors) {
    FloorManager& manager = *screen_->getFloorManager();
    while (manager.getFloorCount() < floors) {
      top().getFlyingFloor()->setPositionX(top().getPrePosX());
      manager.setDownFloor();
      ASSERT_FALSE(manager.getIsDie());
      manager.createFlyingFloor();
      advance(kFrame);
    }
    advance(2.0f);
  }
  // Scrolls the floor layer from its height to another in even steps, one frame each.
  void scroll(float from, float to) {
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
      screen_->getFloorManager()->getFloorLayer()->setPositionY(from + (to - from) * step / kSteps);
      director().drawFrame(0.0f);
    }
  }
  // The director's next frame (culled) equals a capture of the whole scene (unculled).
  void expectFrameMatchesWholeCapture(const char* when) {
    SCOPED_TRACE(when);
    target_->begin(culled_, eng::Color4F::BLACK);
    director().drawFrame(0.0f);
    target_->end(culled_);
    const eng::Image* drawn = target_->newImage();
    const eng::Image* whole = eng::captureNode(whole_, *screen_, 768, 1363, eng::Color4F::BLACK);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(drawn->getDataSize(), whole->getDataSize());
    EXPECT_TRUE(std::equal(drawn->getData(), drawn->getData() + drawn->getDataSize(),
                           whole->getData()));
  }

  eng::Renderer culled_;
  eng::Renderer whole_;
  eng::RefPtr<eng::RenderTexture> target_;
};

TEST_P(TowerCullingTest, FramesDrawnWithCullingMatchTheWholeSceneWhileScrolling) {
  buildStack(GetParam());
  ASSERT_TRUE(culled_.init() && whole_.init());
  whole_.setCullingEnabled(false);
  target_ = eng::RenderTexture::create(768, 1363);
  ASSERT_NE(target_, nullptr);
  director().setRenderer(&culled_);
  const float top = screen_->getFloorManager()->getFloorLayer()->getPositionY();
  expectFrameMatchesWholeCapture("at the top");
  EXPECT_GE(culled_.getFrameStats().culled, static_cast<std::uint64_t>(GetParam() - 20));
  scroll(top, 0.0f);
  expectFrameMatchesWholeCapture("scrolled down to the bottom floor");
  scroll(0.0f, top);
  expectFrameMatchesWholeCapture("back at the top");
  director().setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Heights, TowerCullingTest, ::testing::Values(20, 200, 1000));

}  // namespace
