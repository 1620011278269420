#pragma once
// ZoScrollLayer: a list of items the player drags along one axis. The list is
// a ZoLayer that moves as a whole under the finger; its items are its
// children, placed one after another from the start of the visible window
// (scrollRect, in the parent's space), optionally clipped to it. Released,
// the list glides on after a flick, springs back inside its bounds, or, in
// paging mode, snaps to the next, previous or current page. ZoHScrollLayer
// scrolls horizontally, ZoVScrollLayer vertically.
//
// "Position" below is the list's position along its axis (x or y). Every
// scroll movement runs as the action tagged kScrollActionTag. While clipping,
// an item whose bounding box and slot both lie outside the window is not
// drawn at all.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/ref_ptr.h"
#include "ui/zo_layer.h"
#include "ui/zo_scroll_item.h"

class ZoPageIndicator;

class ZoScrollLayer : public ZoLayer {
 public:
  // The tag of the list's own scroll movement.
  static constexpr int kScrollActionTag = 3101;
  // Children of the protected node with this tag stay still while the list scrolls.
  static constexpr int kLockedBackgroundTag = 32020;

  using Items = std::vector<eng::RefPtr<ZoScrollItem>>;
  using ItemClickCallback = std::function<void(eng::Node*, ZoTouchEvent*)>;
  using PageChangeCallback = std::function<void(eng::Node*, int page, int previousPage)>;
  using ListCallback = std::function<void(ZoScrollLayer*)>;

  ~ZoScrollLayer() override;

  // --- building ----------------------------------------------------------------------------
  // Takes over the items (the list's present children go), places them from the window's
  // start with `spacing` after each, and counts the pages. touchRect null = scrollRect.
  // Items are clickable (itemClickAble) with the press look of effectOpacity and effectColor
  // (none at 255 and white); itemTouchRect widens layer items' hit area across the whole
  // touch rectangle; clip clips drawing to scrollRect.
  bool initWithItems(const Items& items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                     bool lazyLoad, std::uint8_t effectOpacity, const eng::Color3B& effectColor,
                     bool itemClickAble, bool itemTouchRect, bool clip, float spacing);
  // Makes items of the framework children already in the list, in their order along the axis;
  // the window is the list's bounding box.
  bool initWithSubNodes(bool clip);

  // --- items ---------------------------------------------------------------------------------
  [[nodiscard]] const Items& getItems() const { return items_; }
  // Null out of range.
  [[nodiscard]] ZoScrollItem* getItem(int index) const;
  // The item of a node of the list (by its tag); null when none.
  [[nodiscard]] ZoScrollItem* getItem(eng::Node* node) const;
  [[nodiscard]] int getItemCount() const { return static_cast<int>(items_.size()); }
  // The node's tag: items are tagged with their index.
  [[nodiscard]] static int getItemIndex(eng::Node* node);
  [[nodiscard]] bool isBuiltFromSubNodes() const { return builtFromSubNodes_; }
  // Inserts at index (bounded to 0..count): later items make room over `duration` after
  // `delay`; the node joins the list after delay + duration, then `done`.
  void insertItem(int index, ZoScrollItem* item, float duration, ListCallback done, float delay);
  void addItem(ZoScrollItem* item, float duration, ListCallback done, float delay);
  // Removes the item at once; later items close the gap over `duration`, then `done`.
  // removeNode also takes the node out of the list. False for an index out of range.
  bool removeItem(int index, float duration, bool removeNode, ListCallback done);
  bool removeItem(ZoScrollItem* item, float duration, bool removeNode, ListCallback done);
  bool removeItem(eng::Node* node, float duration, bool removeNode, ListCallback done);

  // --- pages -----------------------------------------------------------------------------------
  [[nodiscard]] int getPageCount() const { return pageCount_; }
  // The page last shown in paging mode; otherwise the page under the present position.
  [[nodiscard]] int getCurrentPage() const;
  [[nodiscard]] int getPreviousPage() const { return previousPage_; }
  [[nodiscard]] int getCurrentPageFirstItem() const;
  [[nodiscard]] int getPageFromPosition(float position) const;
  // Out of range pages clamp (pageScrollAni on) or wrap around (off).
  void showPage(int page, bool async, bool animate);
  void showCurrPage(bool animate) { showPage(currentPage_, true, animate); }
  void showNextPage() { showPage(currentPage_ + 1, true, true); }
  void showPrevPage() { showPage(currentPage_ - 1, true, true); }
  void showLast(bool async, bool animate);
  // Shows the current page unless a page was shown before.
  void loadFirstPageOnce(bool async, bool animate);
  // Jumps to the page and hides every item outside it.
  void showPageAndHideOther(int page);
  // The first and last item index of a page and the length before its first item (false
  // for a list without items).
  virtual bool getPageItems(int page, int* first, int* last, float* offset) const;
  void setPagingEnabled(bool on) { pagingEnabled_ = on; }
  [[nodiscard]] bool isPagingEnabled() const { return pagingEnabled_; }
  void setFirstPageLoaded(bool loaded) { firstPageLoaded_ = loaded; }
  [[nodiscard]] bool isFirstPageLoaded() const { return firstPageLoaded_; }
  // Not owned: clear it (null) before the indicator goes.
  void setPageChangedTrackbar(ZoPageIndicator* indicator);

  // --- bounds and geometry -------------------------------------------------------------------
  [[nodiscard]] float getMinPosition() const;
  [[nodiscard]] float getMaxPosition() const;
  [[nodiscard]] const eng::Vec2& getFirstPagePosition() const { return firstPagePosition_; }
  [[nodiscard]] float getLastPagePosition() const;
  // The position that brings the item to the window's start, within the bounds.
  [[nodiscard]] virtual float getItemScrollPosition(int index) const = 0;
  [[nodiscard]] virtual bool isHScrollbox() const = 0;
  [[nodiscard]] const eng::Rect& getScrollRect() const { return scrollRect_; }
  [[nodiscard]] const eng::Rect& getTouchRect() const { return touchRect_; }
  [[nodiscard]] float getContentWidth() const { return contentWidth_; }
  [[nodiscard]] float getContentHeight() const { return contentHeight_; }
  [[nodiscard]] float getItemSpacing() const { return itemSpacing_; }
  // The window, clip area and touch area at once; the list then settles inside its bounds.
  void setScrollRect(const eng::Rect& rect);
  // The present position becomes the first page's and the bounding box the window.
  void resetScrollRectWithBoundingBox();
  // Extra room before the first and after the last item.
  void setScrollFirstLastSpace(float first, float last);
  void setScrollContentLength(float length);
  // Content length and pages from the items again; the list settles unless paused.
  void refreshScrollContent();

  // --- scrolling -----------------------------------------------------------------------------
  // What a release does with a drag of `distance` along the axis that took `elapsedMs`.
  void updateScrollPosition(float distance, std::int64_t elapsedMs);
  void pauseScroll();
  // Takes effect 0.1 s later.
  void resumeScroll();
  [[nodiscard]] bool isScrollPaused() const { return scrollPaused_; }
  // On: the list cannot be dragged further than overMax past its start or overMin past its end.
  void setLimitScroll(bool limit, float overMax, float overMin);
  [[nodiscard]] bool isLimitScroll() const { return limitScroll_; }
  [[nodiscard]] bool getIsPageScrollAni() const { return pageScrollAni_; }
  void setIsPageScrollAni(bool on) { pageScrollAni_ = on; }
  [[nodiscard]] bool isLazyLoad() const { return lazyLoad_; }

  // --- selection and callbacks ---------------------------------------------------------------
  void setSelectedItem(int index);
  [[nodiscard]] int getSelectedItem() const { return selectedItem_; }
  [[nodiscard]] int getPreSelectedItem() const { return preSelectedItem_; }
  void setSelectOnClick(bool on) { selectOnClick_ = on; }
  [[nodiscard]] bool isSelectOnClick() const { return selectOnClick_; }
  // An item was clicked inside the touch rectangle.
  virtual void onItemClick(eng::Node* node, ZoTouchEvent* event);
  void setOnItemClick(ItemClickCallback callback) { onItemClick_ = std::move(callback); }
  void setOnPageChange(PageChangeCallback callback) { onPageChange_ = std::move(callback); }
  void setOnScrollStoped(ListCallback callback) { onScrollStoped_ = std::move(callback); }
  // The end of a scroll movement.
  virtual void doEventScrollStoped(eng::Node* node);
  // Given to every item, present and future.
  void setSpriteItemSelectedSuffix(std::optional<std::string> suffix, const std::string& file);

  // --- background --------------------------------------------------------------------------
  // Replaces the background (drawn behind the items, z-order -1000), placed at (x, y).
  void setBackground(ZoBase* background, float x, float y);
  [[nodiscard]] ZoBase* getBackground() const { return ZoBase::convertToZoBase(background_.get()); }
  // Keeps the protected node's children tagged kLockedBackgroundTag at the window's centre.
  void lockLayerJsonBackground();

  // --- touch behaviour -----------------------------------------------------------------------
  bool doEventTouchAble(eng::Node* node, ZoTouchEvent* event) override;
  bool doEventWillMoveTo(eng::Node* node, ZoTouchEvent* event) override;
  void doEventMoveEnded(eng::Node* node, ZoTouchEvent* event) override;
  // The touch rectangle stays where the window is: it is tested in the parent's space.
  [[nodiscard]] bool containsTouchLocation(eng::Touch* touch) override;

  void onEnter() override;
  void visit(eng::Renderer* renderer, const eng::Mat4& parentTransform,
             std::uint32_t parentFlags) override;

 protected:
  ZoScrollLayer();

  // --- along the list's axis -------------------------------------------------------------
  [[nodiscard]] float along(const eng::Vec2& v) const { return isHScrollbox() ? v.x : v.y; }
  [[nodiscard]] float along(const eng::Size& s) const {
    return isHScrollbox() ? s.width : s.height;
  }
  [[nodiscard]] eng::Vec2 withAlong(eng::Vec2 v, float value) const;
  [[nodiscard]] float position() const { return along(getPosition()); }
  [[nodiscard]] float windowLength() const { return along(scrollRect_.size); }
  [[nodiscard]] float contentLength() const;
  // An item's length along the axis, scaled like the content.
  [[nodiscard]] float scaledLength(const ZoScrollItem& item) const;
  [[nodiscard]] float firstPageAlong() const { return along(firstPagePosition_); }
  // The scaled length of the items before index.
  [[nodiscard]] float lengthBefore(int index) const;
  [[nodiscard]] float clampToBounds(float position) const;

 private:
  void resetSelection();
  void takeItems(const Items& items);
  // Where an item's node goes for a slot starting at cursor (window space along the axis).
  [[nodiscard]] eng::Vec2 slotPosition(const ZoScrollItem& item, float cursor) const;
  // Where the slot of the item at index starts along the axis, in the list's space.
  [[nodiscard]] float cursorAt(int index) const;
  // Distances from the first slot's start to each slot's start in reading order, and to the
  // end of the last (one more entry than items); rebuilt after the items changed.
  [[nodiscard]] const std::vector<float>& slotOffsets() const;
  void itemsChanged() { slotsDirty_ = true; }
  // The items whose slots meet the window (in the list's space), widened by one each side.
  [[nodiscard]] std::pair<int, int> itemsAround(const eng::Rect& window) const;
  void placeItems();
  struct ItemLook {
    bool clickAble = false;
    bool touchRect = false;
    std::uint8_t effectOpacity = 255;
    eng::Color3B effectColor = eng::Color3B::WHITE;
  };
  // Makes the item's node behave as a list entry (no swallowing, the list's click, its look).
  void setUpItem(ZoScrollItem& item, float cursor);
  void releaseItem(ZoScrollItem& item);
  void countPages();
  void tellIndicatorPages();
  // Runs the steps as the tagged scroll movement, then the end of scrolling.
  void runScroll(std::vector<eng::FiniteTimeAction*> steps);
  // The list's position with `target` along the axis.
  [[nodiscard]] eng::Vec2 pointAlong(float target) const;
  // Glides to target; past a bound it overshoots by kOvershoot and returns to the bound.
  void glideTo(float target);
  void jumpTo(float target);
  void lazyLoadPage(int page, bool async);
  // Moves items from index on by delta along, after delay, as one numbered operation.
  void shiftItems(int from, float delta, float delay, float duration, unsigned operation);
  // Puts items still heading for a slot of that operation into it at once.
  void settleShifts(unsigned operation);
  static void settle(ZoScrollItem& item, unsigned operation);
  [[nodiscard]] eng::Vec2 parentPointOf(eng::Touch* touch) const;
  void keepBackgroundStill();
  void hideItemsOutsideWindow();

  bool lazyLoad_ = false;
  Items items_;
  bool builtFromSubNodes_ = false;
  float contentWidth_ = 0.0f;
  float contentHeight_ = 0.0f;
  int pageCount_ = 0;
  int currentPage_ = 0;
  int previousPage_ = 0;
  eng::Rect scrollRect_;
  eng::Rect touchRect_;
  int selectedItem_ = -1;
  int preSelectedItem_ = -2;
  float itemSpacing_ = 0.0f;
  ZoPageIndicator* pageIndicator_ = nullptr;  // not owned
  eng::RefPtr<eng::Node> background_;        // a child of the list
  ItemClickCallback onItemClick_;
  PageChangeCallback onPageChange_;
  ListCallback onScrollStoped_;
  bool pageScrollAni_ = true;
  bool firstPageLoaded_ = false;
  std::optional<std::string> itemSelectedSuffix_;
  std::string itemSelectedFile_;
  bool scrollPaused_ = false;
  bool limitScroll_ = false;
  eng::Vec2 firstPagePosition_;
  eng::Vec2 lastTouchPoint_;
  float firstSpace_ = 0.0f;
  float lastSpace_ = 0.0f;
  bool pagingEnabled_ = false;
  bool selectOnClick_ = false;
  ItemLook itemLook_;
  bool backgroundLocked_ = false;
  std::vector<eng::Node*> hiddenForDraw_;  // items hidden during one visit; not owned
  float firstSlotStart_ = 0.0f;            // along the axis, in the list's space
  mutable std::vector<float> slotOffsets_;
  mutable bool slotsDirty_ = true;

  // The tag of an item's move into a new slot.
  static constexpr int kShiftActionTag = 31010;
  static inline unsigned s_scheduleNo = 0;
};
