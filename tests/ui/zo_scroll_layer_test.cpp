/*
 * Drives horizontal and vertical scroll lists through simulated touches and frames and checks
 * where they come to rest. makeList() builds a list in the scene, drag() plays a touch whose frame
 * count sets its speed, and settle() runs the movement that follows the release. The list's own
 * position is the scroll offset: a row starts at 0 and goes negative, a column starts at 0 and
 * goes positive. Later tests cover paging, lazy display, clicks, removing and inserting items, and
 * backgrounds. gtest makes a new fixture for each test, so the counters start fresh there, but a
 * test that runs several cases has to reset them itself.
 */
#include "ui/zo_scroll_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/ui_fixture.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_page_indicator.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;

// A horizontal window 300 wide at (0, 500), a vertical one 300 high at (0, 500).
const Rect kWindow(0, 500, 300, 100);
const Rect kTallWindow(0, 500, 100, 300);

class ZoScrollLayerTest : public test::UiFixture {
 protected:
  // `count` test nodes of itemSize in a list over `window`; the nodes sit across the axis
  // where the window is.
  template <class List>
  List* makeList(int count, Size itemSize, const Rect& window, float spacing = 0.0f,
                 bool lazyLoad = false) {
    ZoScrollLayer::Items items;
    for (int i = 0; i < count; ++i) items.emplace_back(item(itemSize, window));
    List* list = List::create();
    list->initWithItems(items, window, nullptr, lazyLoad, 255, eng::Color3B::WHITE, true, false,
                        false, spacing);
    scene_->addChild(list);  // entering shows the first page
    // Set after the list has entered the scene, so stops_ counts only the stops that come after
    // this point.
    list->setOnScrollStoped([this](ZoScrollLayer*) { ++stops_; });
    return list;
  }
  static ZoScrollItem* item(Size size, const Rect& window) {
    test::ZoTestNode* node = test::ZoTestNode::create();
    node->setContentSize(size);
    // Only the coordinate across the axis lasts; the list itself places the node along its axis.
    node->setPosition(window.origin);
    return ZoScrollItem::create(node, size.width, size.height);
  }
  // Position in the list's own space, so scrolling the list does not change it.
  static float nodeX(ZoScrollLayer* list, int index) {
    return list->getItem(index)->getContentNode()->getPositionX();
  }
  // Presses at `from`, moves to `to` in `steps` equal moves a frame apart, waits the rest of
  // `frameCount` frames and lifts.
  void drag(Vec2 from, Vec2 to, int frameCount, int steps = 2) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
      frame();
      move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    // The rest of the time passes with the finger still. The whole touch lasts frameCount frames,
    // so 6 frames are 100 ms at 60 per second; frameCount must not be smaller than steps.
    frames(frameCount - steps);
    release(to);
  }
  // Steps the scroll movement to its end, recording the extremes of the position reached.
  void settle(ZoScrollLayer* list, double seconds = 0.5) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      frame();
      highest_ = std::max(highest_, list->getPositionX());
      lowest_ = std::min(lowest_, list->getPositionX());
    }
  }

  int stops_ = 0;
  // Both start far outside the range of positions, so the first sampled frame replaces them.
  float highest_ = -1e9f;
  float lowest_ = 1e9f;
};

// --- building ----------------------------------------------------------------------------

TEST_F(ZoScrollLayerTest, ContentLengthGivesThePageCount) {
  struct Case {
    int items;
    float width;
    float window;
    int pages;
  };
  // Pages are the content length over the window, rounded up, but a tiny rest does not count: 5 x
  // 100 = 500 in 235 leaves 30 and gives 3 pages, 5 x 94 = 470 fits exactly in 2, and 3 x 101 =
  // 303 in 100 stays at 3 while 309 needs a fourth. Content shorter than the window still has one
  // page.
  for (const Case c : {Case{5, 100, 235, 3}, Case{5, 94, 235, 2}, Case{1, 100, 300, 1},
                       Case{3, 101, 100, 3}, Case{3, 103, 100, 4}}) {
    auto* list = makeList<ZoHScrollLayer>(c.items, {c.width, 100}, {0, 500, c.window, 100});
    EXPECT_FLOAT_EQ(list->getContentWidth(), static_cast<float>(c.items) * c.width);
    EXPECT_EQ(list->getPageCount(), c.pages) << c.items << " x " << c.width << " in " << c.window;
  }
}

TEST_F(ZoScrollLayerTest, ItemsArePlacedOneAfterAnother) {
  auto* row = makeList<ZoHScrollLayer>(3, {100, 100}, {20, 500, 300, 100});
  for (int i = 0; i < 3; ++i) {
    // The first item starts at the window's left edge, 20, and not at the list's origin.
    EXPECT_FLOAT_EQ(nodeX(row, i), 20.0f + 100.0f * static_cast<float>(i));
    EXPECT_EQ(row->getItem(i)->getContentNode()->getTag(), i);
    EXPECT_EQ(row->getItem(i)->getContentNode()->getParent(), row);
  }
  // A column starts at the top of the window; its nodes are placed by their lower-left corner.
  auto* column = makeList<ZoVScrollLayer>(3, {100, 100}, kTallWindow);
  // The window's top is 500 + 300 = 800, so a node 100 high has its lower edge at 700, and the
  // third one at 500.
  EXPECT_FLOAT_EQ(column->getItem(0)->getContentNode()->getPositionY(), 700.0f);
  EXPECT_FLOAT_EQ(column->getItem(2)->getContentNode()->getPositionY(), 500.0f);
  // With spacing the anchor moves to the slot's start edge.
  auto* spaced = makeList<ZoVScrollLayer>(2, {100, 100}, kTallWindow, 10.0f);
  EXPECT_EQ(spaced->getItem(1)->getContentNode()->getAnchorPoint(), Vec2(0, 1));
  // The slot is 100 + 10 long, so item 1 hangs from 800 - 110 = 690.
  EXPECT_FLOAT_EQ(spaced->getItem(1)->getContentNode()->getPositionY(), 690.0f);
  // Spacing follows the last item too: 2 x (100 + 10), not 210.
  EXPECT_FLOAT_EQ(spaced->getContentHeight(), 220.0f);
}

TEST_F(ZoScrollLayerTest, BoundsIncludeTheFirstAndLastSpace) {
  auto* row = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  // The row can move by what does not fit: 10 x 100 - 300 = 700. The spaces below widen that
  // range, the first at the start (0 + 20) and the last at the end (-700 - 30).
  EXPECT_FLOAT_EQ(row->getMinPosition(), -700.0f);
  EXPECT_FLOAT_EQ(row->getMaxPosition(), 0.0f);
  row->setScrollFirstLastSpace(20, 30);
  EXPECT_FLOAT_EQ(row->getMinPosition(), -730.0f);
  EXPECT_FLOAT_EQ(row->getMaxPosition(), 20.0f);
  auto* column = makeList<ZoVScrollLayer>(10, {100, 100}, kTallWindow);
  EXPECT_FLOAT_EQ(column->getMinPosition(), 0.0f);
  EXPECT_FLOAT_EQ(column->getMaxPosition(), 700.0f);
  EXPECT_FLOAT_EQ(column->getItemScrollPosition(3), 300.0f);
  // Item 9 starts at 900, but scrolling there would leave the window partly empty, so the answer
  // stops at the maximum of 700.
  EXPECT_FLOAT_EQ(column->getItemScrollPosition(9), 700.0f) << "never past the end";
}

TEST_F(ZoScrollLayerTest, SubNodesBecomeItemsSplittingTheGaps) {
  ZoHScrollLayer* row = ZoHScrollLayer::create();
  row->setContentSize({300, 100});
  row->setPosition(50, 500);
  for (float x : {220.0f, 0.0f, 100.0f}) {  // out of order on purpose
    test::ZoTestNode* node = addNode(x, 0, row);
    node->setContentSize({80, 100});
  }
  // The nodes are sorted along the axis first, then each gap is split at its middle, so the slots
  // join without holes and add up to the content width of 300. The layer's own rect serves as the
  // window.
  ASSERT_TRUE(row->initWithSubNodes(true));
  ASSERT_EQ(row->getItemCount(), 3);
  EXPECT_FLOAT_EQ(row->getItem(0)->getWidth(), 90.0f);   // 0 .. midpoint of 80 and 100
  EXPECT_FLOAT_EQ(row->getItem(1)->getWidth(), 110.0f);  // 90 .. midpoint of 180 and 220
  EXPECT_FLOAT_EQ(row->getItem(2)->getWidth(), 100.0f);  // 200 .. its own far edge
  EXPECT_FLOAT_EQ(nodeX(row, 1), 100.0f);
  EXPECT_EQ(row->getItem(1)->getContentNode()->getTag(), 1);
  // An item that swallowed touches would keep them from the list, which needs them to scroll.
  EXPECT_FALSE(row->getItem(0)->getContentBase()->isTouchSwallowsTouches());
  EXPECT_FLOAT_EQ(row->getContentWidth(), 300.0f);
  EXPECT_EQ(row->getScrollRect(), Rect(50, 500, 300, 100));
  EXPECT_EQ(row->getFirstPagePosition(), Vec2(50, 500));

  // A column counts the depth of its lowest child below its origin.
  ZoVScrollLayer* column = ZoVScrollLayer::create();
  column->setContentSize({100, 200});
  addNode(0, 100, column)->setContentSize({100, 100});
  addNode(0, -150, column)->setContentSize({100, 100});
  ASSERT_TRUE(column->initWithSubNodes(false));
  // The window's top is at 200 and the lowest child starts at -150, which gives 200 + 150 = 350.
  // What exceeds the 200 high window, 150, is the scroll range checked below.
  EXPECT_FLOAT_EQ(column->getContentHeight(), 350.0f);
  EXPECT_FLOAT_EQ(column->getItem(0)->getHeight(), 175.0f);  // 200 .. midpoint of 100 and -50
  EXPECT_FLOAT_EQ(column->getMaxPosition(), 150.0f);
}

// --- dragging and releasing --------------------------------------------------------------

TEST_F(ZoScrollLayerTest, AFlickGlidesOnAndStops) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  // The glide factor is 200 divided by the milliseconds of the touch in whole numbers: 200 / 100 =
  // 2, and 2 x 40 adds 80 to the 40 already dragged.
  drag({250, 550}, {210, 550}, 6);  // 40 units in 100 ms
  EXPECT_FLOAT_EQ(list->getPositionX(), -40.0f) << "the list follows the finger";
  EXPECT_EQ(stops_, 0);
  settle(list);
  EXPECT_FLOAT_EQ(list->getPositionX(), -120.0f) << "a further 200 / 100 x 40";
  EXPECT_FLOAT_EQ(lowest_, -120.0f) << "decelerates onto the target, never beyond";
  EXPECT_EQ(stops_, 1);
}

TEST_F(ZoScrollLayerTest, SlowOrShortDragsDoNotFlick) {
  struct Case {
    float distance;
    int frames;
  };
  for (const Case c : {Case{40, 15}, Case{25, 6}}) {  // 250 ms: 200 / 250 is 0; 25 is too short
    auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
    // Each case counts its own stop: a release without a glide still reports one.
    stops_ = 0;
    drag({250, 550}, {250 - c.distance, 550}, c.frames);
    settle(list);
    EXPECT_FLOAT_EQ(list->getPositionX(), -c.distance);
    EXPECT_EQ(stops_, 1);
    // Takes the list off the scene, so that it gets none of the next case's touches.
    list->removeFromParent();
  }
}

TEST_F(ZoScrollLayerTest, AFlickPastTheEndOvershootsAndSettlesOnTheBound) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  drag({150, 550}, {190, 550}, 6);  // towards the start, already at its bound
  settle(list);
  // Undamped, the drag of 40 and a glide of 80 would reach 120. The overshoot peaks at 50 instead,
  // and then the list returns to its bound.
  EXPECT_FLOAT_EQ(highest_, 50.0f);
  EXPECT_FLOAT_EQ(list->getPositionX(), 0.0f);
  EXPECT_EQ(stops_, 1);

  list->setLimitScroll(true, 0, 0);
  // Forgets the 50 reached by the first flick, which would otherwise hide the result of the
  // second.
  highest_ = -1e9f;
  drag({150, 550}, {190, 550}, 6);
  settle(list);
  EXPECT_FLOAT_EQ(highest_, 0.0f) << "limited: never past the bound";
  EXPECT_FLOAT_EQ(list->getPositionX(), 0.0f);
}

TEST_F(ZoScrollLayerTest, PastAnEndTheListFollowsReluctantly) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  list->setPosition(100, 0);  // 100 past the start
  press({150, 550});
  frame();
  move({180, 550});
  // Past an end a move is scaled by 50 / (distance past the end + 50), so the list gets heavier
  // the further out it is: 30 units of finger give 10 here.
  EXPECT_FLOAT_EQ(list->getPositionX(), 110.0f) << "30 x 50 / (100 + 50)";
  move({150, 550});
  // The way back is scaled from the new distance of 110, giving 30 x 50 / 160 = 9.375. The list
  // ends near 100.6 and not exactly where it started.
  EXPECT_NEAR(list->getPositionX(), 110.0f - 30.0f * 50.0f / 160.0f, 1e-3f)
      << "and comes back as reluctantly, without a jump";
  release({150, 550});
}

TEST_F(ZoScrollLayerTest, ReleasedPastEitherEndTheListSpringsBack) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  for (const float start : {60.0f, -760.0f}) {
    list->setPosition(start, 0);
    // A touch that does not move is enough: the release itself finds the list out of bounds and
    // starts the return.
    tap({150, 550});
    EXPECT_EQ(list->getPositionX(), start) << "nothing moves before the next frame";
    settle(list, 0.3);
    EXPECT_FLOAT_EQ(list->getPositionX(), start > 0 ? 0.0f : -700.0f);
  }
  // A slow drag past the end springs back too.
  auto* column = makeList<ZoVScrollLayer>(10, {100, 100}, kTallWindow);
  // Dragging a column down from its start takes it below its minimum of 0. Over 30 frames, 500 ms,
  // the glide factor is 200 / 500 = 0, so only the spring back moves it afterwards.
  drag({50, 600}, {50, 500}, 30);
  EXPECT_LT(column->getPositionY(), 0.0f);
  settle(column, 0.3);
  EXPECT_FLOAT_EQ(column->getPositionY(), 0.0f);
}

TEST_F(ZoScrollLayerTest, APausedListDoesNotScrollUntilResumed) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  list->pauseScroll();
  // 30 frames keep the touch too slow for a flick, so any movement would come from the drag alone.
  // The same drag after resuming gives exactly -100.
  drag({250, 550}, {150, 550}, 30);
  EXPECT_FLOAT_EQ(list->getPositionX(), 0.0f);
  list->resumeScroll();
  EXPECT_TRUE(list->isScrollPaused()) << "resumes 0.1 s later";
  wait(0.1);
  EXPECT_FALSE(list->isScrollPaused());
  drag({250, 550}, {150, 550}, 30);
  EXPECT_FLOAT_EQ(list->getPositionX(), -100.0f);
  EXPECT_FLOAT_EQ(list->getPositionY(), 0.0f) << "still along x only";
}

// --- paging ------------------------------------------------------------------------------

class RecordingIndicator : public ZoPageIndicator {
 public:
  void setPageCount(int count) override { pages = count; }
  void selectPage(int page) override { selected = page; }
  void setIndicatorVisible(bool on) override { visible = on; }
  int pages = 0;
  int selected = -1;
  bool visible = false;
};

TEST_F(ZoScrollLayerTest, PagingTurnsThePageBeyondTheThreshold) {
  auto* list = makeList<ZoHScrollLayer>(4, {300, 100}, kWindow);
  list->setPagingEnabled(true);
  RecordingIndicator indicator;
  list->setPageChangedTrackbar(&indicator);
  EXPECT_EQ(indicator.pages, 4);
  EXPECT_TRUE(indicator.visible);
  std::vector<std::pair<int, int>> changes;
  list->setOnPageChange([&changes](eng::Node*, int page, int previous) {
    changes.emplace_back(page, previous);
  });
  struct Case {
    float drag;
    int page;
  };
  // The cases build on each other, each starting from the page the last one left. With pages 300
  // wide, a drag of 90 falls back and one of 110 turns the page, in either direction.
  for (const Case c : {Case{-90, 0}, Case{-110, 1}, Case{-110, 2}, Case{110, 1}}) {
    drag({150, 550}, {150 + c.drag, 550}, 30);
    settle(list);
    EXPECT_EQ(list->getCurrentPage(), c.page) << "after a drag of " << c.drag;
    EXPECT_FLOAT_EQ(list->getPositionX(), -300.0f * static_cast<float>(c.page));
  }
  // The drag of -90 leaves no entry: falling back to the same page is not a change. Each pair
  // holds the new page, then the previous one.
  const std::vector<std::pair<int, int>> expected{{1, 0}, {2, 1}, {1, 2}};
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(indicator.selected, 1);

  // The last argument chooses wrapping. Without it page 7 is clamped to the last page, 3; with it
  // -1 becomes 3 and 4 becomes 0.
  list->showPage(7, false, false);
  EXPECT_EQ(list->getCurrentPage(), 3) << "clamped";
  list->setIsPageScrollAni(false);
  list->showPage(-1, false, true);
  EXPECT_EQ(list->getCurrentPage(), 3) << "wraps to the last page";
  list->showPage(4, false, true);
  EXPECT_EQ(list->getCurrentPage(), 0) << "wraps to the first page";
  EXPECT_FLOAT_EQ(list->getPositionX(), 0.0f) << "jumps without animation";
  // The list stays in the scene after this body ends, while indicator is a local variable, so the
  // list must drop its pointer first.
  list->setPageChangedTrackbar(nullptr);
}

TEST_F(ZoScrollLayerTest, AColumnPagesDownwardsWhenDraggedUp) {
  auto* column = makeList<ZoVScrollLayer>(3, {100, 300}, kTallWindow);
  column->setPagingEnabled(true);
  // 120 units up is past the threshold, and a column's position grows as it moves on, so page 1
  // lies at +300.
  drag({50, 600}, {50, 720}, 30);
  settle(column);
  EXPECT_EQ(column->getCurrentPage(), 1);
  EXPECT_FLOAT_EQ(column->getPositionY(), 300.0f);
  column->showPrevPage();
  settle(column);
  EXPECT_FLOAT_EQ(column->getPositionY(), 0.0f);
}

TEST_F(ZoScrollLayerTest, AShortLastPageShowsTheEndOfTheContent) {
  auto* list = makeList<ZoHScrollLayer>(5, {100, 100}, {0, 500, 235, 100});
  int first = -1, last = -1;
  float offset = 0;
  // Page 1 starts at 235, inside item 2 (200 .. 300). Since 65 of its 100 units lie on this page
  // it counts as the first item, and the offset is its start, 200, rather than 235.
  ASSERT_TRUE(list->getPageItems(1, &first, &last, &offset));
  EXPECT_EQ(first, 2);  // item 2 ends 65 past the page start, more than half its width
  EXPECT_EQ(last, 4);
  EXPECT_FLOAT_EQ(offset, 200.0f);
  list->showPage(2, false, false);
  // Page 2 would start at 470, where only 30 units of content are left. The position stops at 235
  // - 500 = -265 instead, so the window stays full.
  EXPECT_FLOAT_EQ(list->getPositionX(), list->getMinPosition());
  list->showLast(false, false);
  EXPECT_FLOAT_EQ(list->getPositionX(), -265.0f);
}

TEST_F(ZoScrollLayerTest, LazyListsShowOnlyThePageAndItsNeighbours) {
  auto* list = makeList<ZoHScrollLayer>(12, {100, 100}, kWindow, 0.0f, true);
  frame();  // entered: the first page is shown once
  auto visible = [list] {
    std::vector<int> shown;
    for (int i = 0; i < list->getItemCount(); ++i) {
      if (list->getItem(i)->getContentNode()->isVisible()) shown.push_back(i);
    }
    return shown;
  };
  // Three items fit a page. Page 0 has only a following neighbour, so items 0 to 5 show; page 2
  // has one on each side, so pages 1 to 3 show.
  EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  list->showPage(2, false, false);
  EXPECT_EQ(visible(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// --- items -------------------------------------------------------------------------------

TEST_F(ZoScrollLayerTest, ItemClicksInsideTheWindowReachTheList) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  list->setSelectOnClick(true);
  std::vector<int> clicked;
  list->setOnItemClick([&clicked](eng::Node* node, ZoTouchEvent*) {
    clicked.push_back(node->getTag());
  });
  tap({150, 550});
  tap({350, 550});  // item 3 lies there, outside the window
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(list->getSelectedItem(), 1);
  EXPECT_TRUE(list->getItem(1)->getContentBase()->isSelected());
  tap({50, 550});
  // Selecting item 0 deselects item 1, which is kept as the previous selection.
  EXPECT_EQ(list->getPreSelectedItem(), 1);
  EXPECT_FALSE(list->getItem(1)->getContentBase()->isSelected());
  // A drag across items scrolls and clicks none.
  drag({250, 550}, {150, 550}, 30);
  // The two clicks are those on items 1 and 0; the drag started on item 2 and added none.
  EXPECT_EQ(clicked.size(), 2u);
  EXPECT_FLOAT_EQ(list->getPositionX(), -100.0f);
}

TEST_F(ZoScrollLayerTest, AnItemDraggedOutLeavesTheListWhereItIs) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  ZoBase* dragged = list->getItem(1)->getContentBase();
  // Returning false leaves the move to the list. Once the drag counts as going out upwards, the
  // list's touch is cancelled before true lets the item move, so the two never follow the finger
  // together.
  dragged->setOnWillMoveTo([list](eng::Node*, ZoTouchEvent* event) {
    if (!event->isDragOutUp(2, 20, 60)) return false;
    list->cancelThisTouch(event->touch);  // the list lets go; the item follows the finger
    return true;
  });
  // Four moves of 50 each. The first does not move the item, the other three take it from 500 to
  // 650.
  drag({150, 550}, {150, 750}, 10, 4);
  settle(list);
  EXPECT_FLOAT_EQ(dragged->nodeInstance()->getPositionY(), 650.0f) << "the first 50 do not move it";
  EXPECT_FLOAT_EQ(list->getPositionX(), 0.0f);
  EXPECT_EQ(stops_, 0) << "the list's touch was given up";
}

TEST_F(ZoScrollLayerTest, RemovedItemsCloseTheGap) {
  auto* list = makeList<ZoHScrollLayer>(5, {100, 100}, kWindow);
  // Holds a reference of its own, so the node can still be examined after the list has let go of
  // it.
  eng::RefPtr<eng::Node> removed(list->getItem(1)->getContentNode());
  int done = 0;
  ASSERT_TRUE(list->removeItem(1, 0.2f, true, [&done](ZoScrollLayer*) { ++done; }));
  // The item list, the count and the tags change at once; only the closing of the gap takes the
  // 0.2 s.
  EXPECT_EQ(removed->getParent(), nullptr);
  EXPECT_EQ(list->getItemCount(), 4);
  EXPECT_EQ(list->getItem(1)->getContentNode()->getTag(), 1);
  // A second removal while the first still runs: no item loses its slot.
  ASSERT_TRUE(list->removeItem(0, 0.2f, false, [&done, list](ZoScrollLayer*) {
    ++done;
    EXPECT_FLOAT_EQ(list->getItem(0)->getContentNode()->getPositionX(), 0.0f) << "in place";
  }));
  wait(0.25);
  EXPECT_EQ(done, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(nodeX(list, i), 100.0f * static_cast<float>(i));
    // The saved position has to move with the node, or restoring it would put the item back into
    // its old slot.
    EXPECT_FLOAT_EQ(list->getItem(i)->getContentBase()->getSavedPosition().x, nodeX(list, i));
  }
  EXPECT_FLOAT_EQ(list->getContentWidth(), 300.0f);
  // Three items remain, so index 3 is out of range and refused.
  EXPECT_FALSE(list->removeItem(3, 0.2f, true, nullptr));
  EXPECT_TRUE(list->removeItem(2, 0.2f, true, nullptr)) << "the last: nothing moves";
  EXPECT_FLOAT_EQ(nodeX(list, 1), 100.0f);
}

TEST_F(ZoScrollLayerTest, InsertedItemsJoinTheirSlotAfterTheOthersMadeRoom) {
  auto* list = makeList<ZoHScrollLayer>(3, {100, 100}, kWindow);
  list->setOnItemClick([](eng::Node*, ZoTouchEvent*) {});
  ZoScrollItem* added = item({50, 100}, kWindow);
  int done = 0;
  // The new item takes its index at once but is parented only after 0.1 + 0.2 = 0.3 s. Until then
  // the items behind it wait for the delay and then move by its width of 50.
  list->insertItem(1, added, 0.2f, [&done](ZoScrollLayer*) { ++done; }, 0.1f);
  EXPECT_EQ(list->getItem(1), added);
  EXPECT_EQ(list->getItem(2)->getContentNode()->getTag(), 2);
  EXPECT_EQ(added->getContentNode()->getParent(), nullptr) << "joins after delay + duration";
  wait(0.1);
  EXPECT_FLOAT_EQ(nodeX(list, 2), 100.0f) << "the others wait for the delay";
  // 0.35 s have passed in total, so the movement is over and the callback has run.
  wait(0.25);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(added->getContentNode()->getParent(), list);
  EXPECT_FLOAT_EQ(nodeX(list, 1), 100.0f);
  EXPECT_FLOAT_EQ(nodeX(list, 2), 150.0f);
  EXPECT_FLOAT_EQ(nodeX(list, 3), 250.0f);
  EXPECT_FLOAT_EQ(list->getContentWidth(), 350.0f);
  EXPECT_FALSE(added->getContentBase()->isTouchSwallowsTouches()) << "set up like the others";
}

TEST_F(ZoScrollLayerTest, TheEditorBackgroundStaysStillWhileTheListScrolls) {
  auto* list = makeList<ZoHScrollLayer>(10, {100, 100}, kWindow);
  eng::Node* background = eng::Node::create();
  background->setTag(ZoScrollLayer::kLockedBackgroundTag);
  list->getProtectedNode()->addChild(background);
  eng::Node* other = eng::Node::create();
  list->getProtectedNode()->addChild(other);
  list->lockLayerJsonBackground();
  // 200 units in 10 frames, about 166 ms, give a glide factor of 1, so the list is still gliding
  // when the frames below are checked.
  drag({250, 550}, {50, 550}, 10);
  for (int i = 0; i < 20; ++i) {
    frame();
    // The expected point is the middle of the window, (0 + 150, 500 + 50). The background must be
    // shifted against the list on each frame to stay there.
    const Vec2 shown = list->convertToWorldSpace(background->getPosition());
    EXPECT_NEAR(shown.x, 150.0f, 1e-3f) << "frame " << i;
    EXPECT_NEAR(shown.y, 550.0f, 1e-3f) << "frame " << i;
  }
  EXPECT_EQ(other->getPosition(), Vec2(0, 0)) << "untagged children scroll with the list";
}

TEST_F(ZoScrollLayerTest, TheBackgroundIsReplacedBehindTheItems) {
  auto* list = makeList<ZoHScrollLayer>(2, {100, 100}, kWindow);
  test::ZoTestNode* first = test::ZoTestNode::create();
  list->setBackground(first, 5, 6);
  EXPECT_EQ(first->getParent(), list);
  // The low z-order draws the background before the items, although it is added after them.
  EXPECT_EQ(first->getLocalZOrder(), -1000);
  EXPECT_EQ(first->getPosition(), Vec2(5, 6));
  test::ZoTestNode* second = test::ZoTestNode::create();
  list->setBackground(second, 0, 0);
  // The list takes the old background out of its children itself, so the caller need not remove
  // it.
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(list->getBackground(), second);
}

}  // namespace
