/*
 * Renders long scroll lists into a picture and checks that the window limits both the pixels and
 * the work done to draw them. makeList() puts far more items into a list than the window can show,
 * windowInk() renders and counts the pixels on each side of the window's edge, and stats() then
 * tells how many quads that frame took. The last test needs no picture: it covers building items
 * from image files, including one that is missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/render/renderer.h"
#include "support/log_capture.h"
#include "ui/ui_render_fixture.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_sprite.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

// Red 20 x 10 sprites, 100 of them, through a window of (32, 40, 64, 48).
class ZoScrollLayerRender : public test::UiRenderFixture {
 protected:
  static constexpr eng::Rect kWindow{32, 40, 64, 48};

  template <class List>
  List* makeList(eng::Vec2 across) {
    ZoScrollLayer::Items items;
    for (int i = 0; i < 100; ++i) {
      ZoSprite* sprite = ZoSprite::create("btn.png", true);
      // EXPECT and not ASSERT, since gtest's ASSERT macros only work in functions that return
      // void.
      EXPECT_NE(sprite, nullptr);
      sprite->setPosition(across);
      items.emplace_back(ZoScrollItem::create(sprite, 20, 10));
    }
    List* list = List::create();
    list->initWithItems(items, kWindow, nullptr, false, 255, eng::Color3B::WHITE, false, false,
                        true, 0.0f);
    scene_->addChild(list);
    return list;
  }
  // Figures of the renderer's latest frame, so call windowInk() first to draw the state being
  // tested.
  [[nodiscard]] const eng::RenderStats& stats() const {
    return director().getRenderer()->getFrameStats();
  }
  // Ink inside and outside the window (image rows run down: rows 128 - 88 .. 128 - 40).
  test::InkCount windowInk(const std::string& name) {
    eng::Image* image = picture(name);
    EXPECT_NE(image, nullptr);
    return image != nullptr ? test::countInk(*image, 32, 40, 96, 88) : test::InkCount{};
  }
};

TEST_F(ZoScrollLayerRender, ARowDrawsOnlyWhatTheWindowShows) {
  auto* list = makeList<ZoHScrollLayer>({0, 64});
  test::InkCount ink = windowInk("zo_scroll_row");
  EXPECT_EQ(ink.outside, 0) << "items beyond the window are clipped";
  EXPECT_EQ(ink.inside, 64 * 10) << "the window's row is full of items";
  // Items start at x = 32, 52, 72 and 92; the window ends at 96, so 4 units of the fourth still
  // show.
  EXPECT_EQ(stats().quads, 4u) << "only the four items the window shows are drawn";
  EXPECT_EQ(stats().drawCalls, 1u) << "in one batch";
  for (const auto& item : list->getItems()) {
    EXPECT_TRUE(item->getContentNode()->isVisible()) << "hidden for the draw only";
  }

  // The window now covers 505 .. 569 of the row: item 25 spans 500 .. 520 and item 28 spans 560 ..
  // 580.
  list->setPositionX(-505);  // items 25 to 28 cross the window, 25 and 28 in part
  ink = windowInk("zo_scroll_row_scrolled");
  EXPECT_EQ(ink.outside, 0);
  EXPECT_EQ(ink.inside, 64 * 10);
  EXPECT_EQ(stats().quads, 4u);

  list->setClipEnabled(false);
  EXPECT_EQ(windowInk("zo_scroll_row_unclipped").outside, 64 * 10)
      << "unclipped, the row runs across the whole picture";
}

TEST_F(ZoScrollLayerRender, AColumnDrawsOnlyWhatTheWindowShows) {
  auto* list = makeList<ZoVScrollLayer>({64, 0});
  test::InkCount ink = windowInk("zo_scroll_column");
  EXPECT_EQ(ink.outside, 0);
  EXPECT_EQ(ink.inside, 20 * 48) << "the window's column is full of items";
  // 48 / 10 leaves four whole items and 8 units of a fifth.
  EXPECT_EQ(stats().quads, 5u);
  list->setPositionY(503);  // scrolled down through the column: items 50 to 55
  ink = windowInk("zo_scroll_column_scrolled");
  EXPECT_EQ(ink.outside, 0);
  EXPECT_EQ(ink.inside, 20 * 48);
  // The window covers 503 .. 551: 7 units of item 50, four whole items and 1 unit of item 55.
  EXPECT_EQ(stats().quads, 6u);
}

TEST_F(ZoScrollLayerRender, ItemsFromFilesSkipWhatCannotBeLoaded) {
  const test::LogCapture log;
  const auto items = ZoScrollItem::create({"btn.png", "missing.png", "btn_s.png"}, 5, 6, 2.0f);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_GE(log.count("missing.png"), 1);
  // The missing file leaves a gap in the tags: this item is second in the result but third in the
  // list of files.
  EXPECT_EQ(items[1]->getContentNode()->getTag(), 2) << "tagged with its file's index";
  EXPECT_EQ(items[1]->getContentNode()->getPosition(), eng::Vec2(5, 6));
  EXPECT_FLOAT_EQ(items[1]->getWidth(), 60.0f);
  EXPECT_FLOAT_EQ(items[1]->getHeight(), 24.0f);
}

}  // namespace
