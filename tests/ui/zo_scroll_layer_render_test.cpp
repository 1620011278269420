#include <gtest/gtest.h>

#include "eng/render/renderer.h"
#include "ui/ui_render_fixture.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_sprite.h"

namespace {

// 100 red 20 x 10 sprites in a row through a window of (32, 40, 64, 48).
class ZoScrollLayerRender : public test::UiRenderFixture {
 protected:
  void SetUp() override {
    UiRenderFixture::SetUp();
    ZoScrollLayer::Items items;
    for (int i = 0; i < 100; ++i) {
      ZoSprite* sprite = ZoSprite::create("btn.png", true);
      ASSERT_NE(sprite, nullptr);
      sprite->setPositionY(64);
      items.emplace_back(ZoScrollItem::create(sprite, 20, 10));
    }
    list_ = ZoHScrollLayer::create();
    list_->initWithItems(items, kWindow, nullptr, false, 255, eng::Color3B::WHITE, false, false,
                         true, 0.0f);
    scene_->addChild(list_);
  }
  [[nodiscard]] const eng::RenderStats& stats() const {
    return director().getRenderer()->getFrameStats();
  }

  static constexpr eng::Rect kWindow{32, 40, 64, 48};
  ZoScrollLayer* list_ = nullptr;
};

TEST_F(ZoScrollLayerRender, DrawsOnlyWhatTheWindowShows) {
  eng::Image* image = picture("zo_scroll_clip");
  ASSERT_NE(image, nullptr);
  // Image rows run down: the window's rows are 128 - 88 .. 128 - 40.
  const test::InkCount ink = test::countInk(*image, 32, 40, 96, 88);
  EXPECT_EQ(ink.outside, 0) << "items beyond the window are clipped";
  EXPECT_EQ(ink.inside, 64 * 10) << "the window is full of items";
  EXPECT_EQ(stats().quads, 4u) << "only the four items the window shows are drawn";
  EXPECT_EQ(stats().drawCalls, 1u) << "in one batch";
  for (const auto& item : list_->getItems()) {
    EXPECT_TRUE(item->getContentNode()->isVisible()) << "hidden for the draw only";
  }

  list_->setPositionX(-505);  // items 25 to 28 cross the window, 25 and 28 in part
  image = picture("zo_scroll_clip_scrolled");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(test::countInk(*image, 32, 40, 96, 88).outside, 0);
  EXPECT_EQ(test::countInk(*image, 32, 40, 96, 88).inside, 64 * 10);
  EXPECT_EQ(stats().quads, 4u);
}

TEST_F(ZoScrollLayerRender, WithoutClippingItemsDrawBeyondTheWindow) {
  list_->setClipEnabled(false);
  eng::Image* image = picture("zo_scroll_unclipped");
  ASSERT_NE(image, nullptr);
  const test::InkCount ink = test::countInk(*image, 32, 40, 96, 88);
  EXPECT_EQ(ink.outside, 32 * 10) << "the rest of the row up to the right edge";
}

}  // namespace
