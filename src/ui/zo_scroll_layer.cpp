// ZoScrollLayer: building the list, its items, pages, bounds, selection, background and
// drawing only what the window shows.
#include "ui/zo_scroll_layer.h"

#include <algorithm>
#include <cmath>

#include "eng/event/touch.h"
#include "ui/zo_page_indicator.h"

namespace {

// A remainder of content longer than this share of the window makes one more page.
constexpr float kPageRemainder = 0.05f;
// Far below the items, which are added without a z-order of their own.
constexpr int kBackgroundZOrder = -1000;

// The anchor the position places: none for nodes placed by their lower-left corner.
eng::Vec2 placedAnchor(const eng::Node& node) {
  return node.isIgnoreAnchorPointForPosition() ? eng::Vec2::ZERO : node.getAnchorPoint();
}

}  // namespace

ZoScrollLayer::ZoScrollLayer() {
  setMoveAble(true);
  setClickAble(false);
  setMoveEffect(false);
  setTouchSwallowsTouches(true);
  setRelativeMove(false);
}

ZoScrollLayer::~ZoScrollLayer() {
  // Item nodes may outlive the list: nothing of theirs may call back into it.
  for (const auto& item : items_) releaseItem(*item);
}

// --- building ---------------------------------------------------------------------------

void ZoScrollLayer::resetSelection() {
  // Both values lie outside the items, so getItem gives null for them and the first selection has
  // nothing to deselect.
  preSelectedItem_ = -2;
  selectedItem_ = -1;
}

bool ZoScrollLayer::initWithItems(const Items& items, const eng::Rect& scrollRect,
                                  const eng::Rect* touchRect, bool lazyLoad,
                                  std::uint8_t effectOpacity, const eng::Color3B& effectColor,
                                  bool itemClickAble, bool itemTouchRect, bool clip,
                                  float spacing) {
  scrollRect_ = scrollRect;
  touchRect_ = touchRect != nullptr ? *touchRect : scrollRect;
  lazyLoad_ = lazyLoad;
  resetSelection();
  setCustomizeTouchRect(touchRect_, true);
  itemSpacing_ = std::max(spacing, 0.0f);
  itemLook_ = {itemClickAble || selectOnClick_, itemTouchRect, effectOpacity, effectColor};
  // A row starts at the window's left edge and grows to the right, a column starts at its top edge
  // and grows downwards. placeItems and cursorAt both count from here, so it is set before the
  // items are placed.
  firstSlotStart_ = isHScrollbox() ? scrollRect_.getMinX() : scrollRect_.getMaxY();
  takeItems(items);
  if (items_.empty()) return true;
  if (clip) setClipArea(scrollRect_, true);
  placeItems();
  // placeItems adds up lengths in the list's own units, while the window and the scroll positions
  // are in the parent's. At scale 0.5, ten slots of 100 take up 500 of the window. The scaling has
  // to come before countPages, which divides by the window.
  contentWidth_ *= getScaleX();
  contentHeight_ *= getScaleY();
  countPages();
  currentPage_ = previousPage_ = 0;
  firstPageLoaded_ = false;
  return true;
}

void ZoScrollLayer::takeItems(const Items& items) {
  for (const auto& item : items_) releaseItem(*item);
  // A copy: the caller may hand over our own list.
  const Items taken = items;  // NOLINT(performance-unnecessary-copy-initialization)
  items_.clear();
  for (const auto& item : taken) {
    if (item) items_.push_back(item);
  }
  // Item nodes that are used again also leave the list here. The items in items_ keep them alive
  // until setUpItem adds them back.
  removeAllChildrenWithCleanup(true);
  background_.reset();
  itemsChanged();
}

// The place in list space where a slot starts. An index equal to the item count gives the end of
// the last slot, and indices beyond either end are clamped. In a column offsets count downwards: a
// first slot at 400 and an offset of 150 give 250.
float ZoScrollLayer::cursorAt(int index) const {
  const std::vector<float>& offsets = slotOffsets();
  const float offset = offsets[static_cast<std::size_t>(std::clamp(index, 0, getItemCount()))];
  return firstSlotStart_ + (isHScrollbox() ? offset : -offset);
}

const std::vector<float>& ZoScrollLayer::slotOffsets() const {
  // Entry i is the distance from the first slot to slot i, with one more entry for the end: items
  // of 100 and 50 with spacing 10 give 0, 110, 170. The size test notices a changed item count,
  // but a changed item length shows up only through slotsDirty_.
  if (slotsDirty_ || slotOffsets_.size() != items_.size() + 1) {
    slotOffsets_.assign(1, 0.0f);
    for (const auto& item : items_) {
      const float length = along(eng::Size(item->getWidth(), item->getHeight()));
      slotOffsets_.push_back(slotOffsets_.back() + length + itemSpacing_);
    }
    slotsDirty_ = false;
  }
  return slotOffsets_;
}

// Finds the slots that meet the window by two binary searches and widens the range by one item on
// either side. With offsets 0, 100, 200, 300 and a window from 120 to 180, both searches find slot
// 1 and the result is 0 to 2. An empty list gives 0 and -1, a range that holds no index.
std::pair<int, int> ZoScrollLayer::itemsAround(const eng::Rect& window) const {
  const std::vector<float>& offsets = slotOffsets();
  const float from =
      isHScrollbox() ? window.getMinX() - firstSlotStart_ : firstSlotStart_ - window.getMaxY();
  const float to =
      isHScrollbox() ? window.getMaxX() - firstSlotStart_ : firstSlotStart_ - window.getMinY();
  // The first slot ending after `from` and the last starting before `to`.
  const auto first =
      std::upper_bound(offsets.begin() + 1, offsets.end(), from) - offsets.begin() - 1;
  const auto last = std::lower_bound(offsets.begin(), offsets.end() - 1, to) - offsets.begin() - 1;
  return {std::max(static_cast<int>(first) - 1, 0),
          std::min(static_cast<int>(last) + 1, getItemCount() - 1)};
}

void ZoScrollLayer::placeInSlot(ZoScrollItem& item, float cursor) {
  eng::Node* node = item.getContentNode();
  // With spacing, the anchor along the axis moves to the slot's leading edge, left in a row and
  // top in a column. The other axis keeps its anchor.
  if (itemSpacing_ > 0.0f) {
    const eng::Vec2 anchor = node->getAnchorPoint();
    node->setAnchorPoint(isHScrollbox() ? eng::Vec2(0.0f, anchor.y) : eng::Vec2(anchor.x, 1.0f));
  }
  // Read again, since the anchor may just have changed. In a row, an item 100 wide with anchor 0.5
  // and the cursor at 200 gets x 250. In a column, one 100 high with the cursor at 400 gets y 350.
  const eng::Vec2 anchor = placedAnchor(*node);
  if (isHScrollbox()) {
    node->setPositionX(cursor + item.getWidth() * anchor.x);
  } else {
    node->setPositionY(cursor - item.getHeight() * (1.0f - anchor.y));
  }
}

void ZoScrollLayer::placeItems() {
  contentWidth_ = contentHeight_ = 0.0f;
  float cursor = firstSlotStart_;
  for (int i = 0; i < getItemCount(); ++i) {
    ZoScrollItem& item = *items_[i];
    // The tag is the item's index in the list. getItemIndex reads it back to find the item of a
    // clicked node.
    item.getContentNode()->setTag(i);
    // The slot comes first, because setUpItem saves the node's current properties and converts the
    // touch rectangle with the node's transform.
    placeInSlot(item, cursor);
    setUpItem(item, cursor);
    if (isHScrollbox()) {
      cursor += item.getWidth() + itemSpacing_;
      // The spacing after the last item counts too: three items of 100 with spacing 10 make 330.
      contentWidth_ += item.getWidth() + itemSpacing_;
    } else {
      cursor -= item.getHeight() + itemSpacing_;
      contentHeight_ += item.getHeight() + itemSpacing_;
    }
  }
}

void ZoScrollLayer::setUpItem(ZoScrollItem& item, float cursor) {
  ZoBase* zo = item.getContentBase();
  eng::Node* node = item.getContentNode();
  zo->saveCurrentProperties();
  passTouchesOn(*zo);
  zo->setClickAble(itemLook_.clickAble);
  // Full opacity and white would leave the item looking the same, so the effect is switched off
  // instead of set.
  if (itemLook_.effectOpacity == 255 && itemLook_.effectColor == eng::Color3B::WHITE) {
    zo->noClickMoveEffect();
  } else {
    zo->setEffectOpacity(itemLook_.effectOpacity);
    zo->setEffectColor(itemLook_.effectColor);
  }
  if (itemSelectedSuffix_)
    zo->setSelectedSpriteSuffix(itemSelectedSuffix_, itemSelectedFile_, false);
  if (itemLook_.touchRect && zo->getZoInstanceType() == kLayer) {
    // The slot along the axis, the whole touch rectangle across it (list space at rest).
    const eng::Rect touch = getParentToNodeTransform().apply(touchRect_);
    const eng::Rect slot =
        isHScrollbox() ? eng::Rect(cursor, touch.getMinY(), item.getWidth(), touch.size.height)
                       : eng::Rect(touch.getMinX(), cursor - item.getHeight(), touch.size.width,
                                   item.getHeight());
    // The slot is in list space and the item's touch rectangle in the item's own, hence the
    // conversion through the node's transform.
    zo->setCustomizeTouchRect(node->getParentToNodeTransform().apply(slot), true);
  }
  if (itemLook_.clickAble) {
    // The handler captures the list itself, so it must not stay on a node that outlives the list.
    zo->setOnClick(
        [this](eng::Node* clicked, ZoTouchEvent* event) { onItemClick(clicked, event); });
  }
  if (node->getParent() != this) {
    // Leaving the old parent without cleanup keeps the node's running actions. A node already in
    // this list is not added a second time.
    if (node->getParent() != nullptr) node->removeFromParentAndCleanup(false);
    addChild(node);
  }
}

// Items do not swallow touches, so a drag that begins on one can still reach the list. With a list
// priority of -5 the items get -6, while 0 leaves their priority as it is.
void ZoScrollLayer::passTouchesOn(ZoBase& zo) const {
  zo.setTouchSwallowsTouches(false);
  if (getTouchPriority() != 0) zo.setTouchPriority(getTouchPriority() - 1);
}

void ZoScrollLayer::releaseItem(ZoScrollItem& item) {
  // The action and its record go together: hideItemsOutsideWindow takes an item with a shift as
  // still moving and tests it even far from the window.
  item.getContentNode()->stopActionByTag(kShiftActionTag);
  item.setShift(std::nullopt);
  if (itemLook_.clickAble) item.getContentBase()->setOnClick(nullptr);
}

std::vector<ZoScrollLayer::SubNode> ZoScrollLayer::subNodesInOrder() const {
  std::vector<SubNode> subNodes;
  for (const auto& child : getChildren()) {
    ZoBase* zo = convertToZoBase(child.get());
    // Plain nodes and the background take no slot. The box is kept in list space, as placed before
    // any slot is worked out.
    if (zo != nullptr && child != background_) subNodes.push_back({zo, child->getBoundingBox()});
  }
  const bool horizontal = isHScrollbox();
  // Nodes at the same position along the axis keep their child order, since the sort is stable.
  std::stable_sort(
      subNodes.begin(), subNodes.end(), [horizontal](const SubNode& a, const SubNode& b) {
        const eng::Vec2 pa = a.zo->nodeInstance()->getPosition();
        const eng::Vec2 pb = b.zo->nodeInstance()->getPosition();
        return horizontal ? pa.x < pb.x : pa.y > pb.y;  // a column reads from the top down
      });
  return subNodes;
}

bool ZoScrollLayer::initWithSubNodes(bool clip) {
  builtFromSubNodes_ = true;
  scrollRect_ = getBoundingBox();
  if (clip) setClipArea(scrollRect_, true);
  touchRect_ = scrollRect_;
  setCustomizeTouchRect(touchRect_, true);
  resetSelection();
  const std::vector<SubNode> subNodes = subNodesInOrder();
  for (const auto& item : items_) releaseItem(*item);
  items_.clear();
  itemsChanged();
  // The gaps between the nodes are already shared out among the slots, so spacing on top would
  // count them twice.
  itemSpacing_ = 0.0f;
  const bool horizontal = isHScrollbox();
  firstSlotStart_ = horizontal ? 0.0f : getContentSize().height;
  // Each slot reaches to the middle of the gaps to its neighbours.
  float slotStart = firstSlotStart_;
  // In a row with boxes from 0 to 100 and from 120 to 220, the slots run from 0 to 110 and from
  // 110 to 220. The nodes themselves stay where they are; only their tags and touch settings
  // change.
  for (std::size_t i = 0; i < subNodes.size(); ++i) {
    const eng::Rect& box = subNodes[i].box;
    const bool last = i + 1 == subNodes.size();
    ZoBase* zo = subNodes[i].zo;
    passTouchesOn(*zo);
    zo->nodeInstance()->setTag(static_cast<int>(i));
    if (horizontal) {
      const float end = last ? box.getMaxX() : (box.getMaxX() + subNodes[i + 1].box.getMinX()) / 2;
      items_.emplace_back(ZoScrollItem::create(zo, end - slotStart, getContentSize().height));
      slotStart = end;
    } else {
      const float end = last ? box.getMinY() : (box.getMinY() + subNodes[i + 1].box.getMaxY()) / 2;
      items_.emplace_back(ZoScrollItem::create(zo, getContentSize().width, slotStart - end));
      slotStart = end;
    }
  }
  // A row reaches to its rightmost edge; a column from its window down to its lowest edge.
  contentWidth_ = contentHeight_ = 0.0f;
  for (const SubNode& subNode : subNodes) {
    if (horizontal) {
      contentWidth_ = std::max(contentWidth_, subNode.box.getMaxX() * getScaleX());
    } else {
      contentHeight_ = std::max(contentHeight_, -subNode.box.getMinY() * getScaleY());
    }
  }
  // With a window of 400 at scale 1 and the lowest edge at -200, the column is 600 long. When no
  // node reaches below 0, it is as long as the window and has nothing to scroll.
  if (!horizontal) contentHeight_ += scrollRect_.size.height;
  // The present position becomes the one at rest, from which pages and bounds are measured.
  firstPagePosition_ = getPosition();
  countPages();
  currentPage_ = previousPage_ = 0;
  firstPageLoaded_ = false;
  return true;
}

// --- items -------------------------------------------------------------------------------

ZoScrollItem* ZoScrollLayer::getItem(int index) const {
  if (index < 0 || index >= getItemCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

// A tag alone proves nothing, as a node outside the list may carry the same number, so the item
// found must also hold this very node.
ZoScrollItem* ZoScrollLayer::getItem(eng::Node* node) const {
  ZoScrollItem* item = getItem(getItemIndex(node));
  return item != nullptr && item->getContentNode() == node ? item : nullptr;
}

int ZoScrollLayer::getItemIndex(eng::Node* node) {
  return node != nullptr ? node->getTag() : eng::Node::kInvalidTag;
}

// --- pages and bounds --------------------------------------------------------------------

float ZoScrollLayer::contentLength() const {
  return isHScrollbox() ? contentWidth_ : contentHeight_;
}

float ZoScrollLayer::scaledLength(const ZoScrollItem& item) const {
  const float length = along(eng::Size(item.getWidth(), item.getHeight()));
  // The slot's length in the parent's units, spacing included: 100 and a spacing of 10 at scale
  // 0.5 give 55.
  return (length + itemSpacing_) * (isHScrollbox() ? getScaleX() : getScaleY());
}

float ZoScrollLayer::lengthBefore(int index) const {
  float length = 0.0f;
  for (int i = 0; i < index && i < getItemCount(); ++i) length += scaledLength(*items_[i]);
  return length;
}

float ZoScrollLayer::clampToBounds(float position) const {
  // std::clamp needs its lower bound not to exceed the upper one. Negative first or last spaces
  // can make the bounds cross, and the inner maximum then pins the result to the minimum.
  return std::clamp(position, getMinPosition(), std::max(getMinPosition(), getMaxPosition()));
}

void ZoScrollLayer::countPages() {
  const float window = windowLength();
  if (window <= 0.0f) {
    pageCount_ = 0;
  } else {
    const float pages = contentLength() / window;
    const float whole = std::floor(pages);
    // With a window of 500, content of 1020 is 2.04 windows and makes 2 pages, while 1030 is 2.06
    // and makes 3.
    pageCount_ = static_cast<int>(whole) + (pages - whole > kPageRemainder ? 1 : 0);
  }
  tellIndicatorPages();
}

void ZoScrollLayer::tellIndicatorPages() {
  if (pageIndicator_ == nullptr) return;
  pageIndicator_->setPageCount(pageCount_);
  pageIndicator_->setIndicatorVisible(pageCount_ > 1);
}

void ZoScrollLayer::setPageChangedTrackbar(ZoPageIndicator* indicator) {
  pageIndicator_ = indicator;
  tellIndicatorPages();
  // A newly set indicator catches up at once instead of waiting for the next page change.
  if (pageIndicator_ != nullptr) pageIndicator_->selectPage(currentPage_);
}

float ZoScrollLayer::getMinPosition() const {
  if (isHScrollbox()) {
    const float x = firstPagePosition_.x;
    // A row scrolls towards smaller x. At rest at 0, with content of 1200 and a window of 500, the
    // far end is at -700, less the last space. Content shorter than the window stays at the rest
    // position.
    return std::min(x, x - (contentWidth_ - scrollRect_.size.width)) - lastSpace_;
  }
  return firstPagePosition_.y - firstSpace_;
}

float ZoScrollLayer::getMaxPosition() const {
  if (isHScrollbox()) return firstPagePosition_.x + firstSpace_;
  const float y = firstPagePosition_.y;
  // A column scrolls upwards, so its far end is the maximum: the same lengths give 700, plus the
  // last space.
  return std::max(y, y + contentHeight_ - scrollRect_.size.height) + lastSpace_;
}

float ZoScrollLayer::getLastPagePosition() const {
  return isHScrollbox() ? getMinPosition() : getMaxPosition();
}

int ZoScrollLayer::getCurrentPage() const {
  return pagingEnabled_ ? currentPage_ : getPageFromPosition(position());
}

int ZoScrollLayer::getCurrentPageFirstItem() const {
  int first = -1, last = -1;
  float offset = 0.0f;
  return getPageItems(getCurrentPage(), &first, &last, &offset) ? first : -1;
}

int ZoScrollLayer::getPageFromPosition(float position) const {
  const float window = windowLength();
  if (window <= 0.0f || pageCount_ <= 0) return 0;
  const float travelled =
      isHScrollbox() ? firstPagePosition_.x - position : position - firstPagePosition_.y;
  // In a row at rest at 0 with a window of 500, position -750 has travelled 750 and is on page 1.
  // Pulled back beyond the start, the distance is negative and the clamp gives page 0.
  const int page = static_cast<int>(std::floor(travelled / window));
  return std::clamp(page, 0, pageCount_ - 1);
}

// Finds the first and last item of a page, and in offset the scroll position that brings the first
// one to the window's start, with its sign reversed for a row. An empty list gives false and
// leaves the outputs untouched.
bool ZoScrollLayer::getPageItems(int page, int* first, int* last, float* offset) const {
  if (items_.empty()) return false;
  const float window = windowLength();
  const float pageStart = static_cast<float>(page) * window;
  const float pageEnd = window * static_cast<float>(page + 1) - 1.0f;
  float before = 0.0f;
  float firstBefore = 0.0f;
  *first = *last = -1;
  for (int i = 0; i < getItemCount(); ++i) {
    const float length = scaledLength(*items_[i]);
    const float after = before + length;
    // An item belongs to the page on which more than half of it lies. With items of 100, no
    // spacing and a window of 250, item 2 is cut in half by the start of page 1, so that page
    // begins with item 3.
    if (*first < 0 && after - pageStart > (length - itemSpacing_) / 2.0f) {
      *first = i;
      firstBefore = before;
    }
    // pageEnd is one unit short of the real end, so an item that ends on the border still closes
    // the page despite rounding.
    if (*first >= 0 && after >= pageEnd) {
      *last = i;
      break;
    }
    before = after;
  }
  if (*first < 0) {  // a page past the content: its last item
    *first = getItemCount() - 1;
    firstBefore = before - scaledLength(*items_.back());
  }
  if (*last < 0) *last = getItemCount() - 1;
  *offset =
      isHScrollbox() ? firstBefore - firstPagePosition_.x : firstBefore + firstPagePosition_.y;
  return true;
}

// --- geometry ----------------------------------------------------------------------------

eng::Vec2 ZoScrollLayer::withAlong(eng::Vec2 v, float value) const {
  (isHScrollbox() ? v.x : v.y) = value;
  return v;
}

void ZoScrollLayer::setScrollRect(const eng::Rect& rect) {
  scrollRect_ = rect;
  // The clip area is set with clipping switched on, so the earlier state is read first and put
  // back afterwards.
  const bool clipping = isClipAreaEnabled();
  setClipArea(rect, true);
  setClipEnabled(clipping);
  touchRect_ = rect;
  setCustomizeTouchRect(rect, true);
  updateScrollPosition(0.0f, 0);
}

void ZoScrollLayer::resetScrollRectWithBoundingBox() {
  // The bounds are measured from this position, so it is renewed before setScrollRect updates the
  // scrolling.
  firstPagePosition_ = getPosition();
  setScrollRect(getBoundingBox());
}

void ZoScrollLayer::setScrollFirstLastSpace(float first, float last) {
  firstSpace_ = first;
  lastSpace_ = last;
  updateScrollPosition(0.0f, 0);
}

void ZoScrollLayer::setScrollContentLength(float length) {
  (isHScrollbox() ? contentWidth_ : contentHeight_) = length;
  countPages();
}

void ZoScrollLayer::refreshScrollContent() {
  itemsChanged();
  float length = 0.0f;
  for (const auto& item : items_) length += scaledLength(*item);
  // scaledLength already holds the list's scale, so this sum is not multiplied again as the one
  // from placeItems is.
  setScrollContentLength(length);
  if (!scrollPaused_) updateScrollPosition(0.0f, 0);
}

eng::Vec2 ZoScrollLayer::parentPointOf(eng::Touch* touch) const {
  const eng::Vec2 location = touch->getLocation();
  return getParent() != nullptr ? getParent()->convertToNodeSpace(location) : location;
}

bool ZoScrollLayer::containsTouchLocation(eng::Touch* touch) {
  // The window stands still in the parent while the list moves through it, so the touch is
  // compared in the parent's space.
  if (isCustomizeTouchRectEnabled() && isCustomizeTouchRectInNode()) {
    return getCustomizeTouchRect().containsPoint(parentPointOf(touch));
  }
  return ZoLayer::containsTouchLocation(touch);
}

// --- selection ---------------------------------------------------------------------------

void ZoScrollLayer::setSelectedItem(int index) {
  // An index outside the items, such as -1, clears the selection: the old item is deselected and
  // no other takes its place.
  preSelectedItem_ = selectedItem_;
  if (ZoScrollItem* previous = getItem(selectedItem_)) {
    previous->getContentBase()->setIsSelected(false);
  }
  selectedItem_ = index;
  if (ZoScrollItem* item = getItem(index)) item->getContentBase()->setIsSelected(true);
}

void ZoScrollLayer::onItemClick(eng::Node* node, ZoTouchEvent* event) {
  if (event == nullptr || event->touch == nullptr) return;
  // An item may reach beyond the touch rectangle, and a click on that part is dropped.
  if (!touchRect_.containsPoint(parentPointOf(event->touch))) return;
  // The selection changes before the callback runs, so the callback already finds the new one.
  if (selectOnClick_) setSelectedItem(getItemIndex(node));
  if (onItemClick_) onItemClick_(node, event);
}

void ZoScrollLayer::doEventScrollStoped(eng::Node* /*node*/) {
  if (onScrollStoped_) onScrollStoped_(this);
}

void ZoScrollLayer::setSpriteItemSelectedSuffix(std::optional<std::string> suffix,
                                                const std::string& file) {
  itemSelectedSuffix_ = std::move(suffix);
  itemSelectedFile_ = file;
  // The stored suffix serves items set up later; the loop brings those already in the list up to
  // date.
  for (const auto& item : items_) {
    item->getContentBase()->setSelectedSpriteSuffix(itemSelectedSuffix_, file, false);
  }
}

// --- background --------------------------------------------------------------------------

void ZoScrollLayer::setBackground(ZoBase* background, float x, float y) {
  if (background_) background_->removeFromParentAndCleanup(true);
  background_.reset();
  if (background == nullptr) return;
  eng::Node* node = background->nodeInstance();
  // Held here before it leaves its old parent, whose reference may be the last one.
  background_ = node;
  if (node->getParent() != nullptr) node->removeFromParentAndCleanup(false);
  node->setPosition(x, y);
  addChild(node, kBackgroundZOrder);
}

void ZoScrollLayer::lockLayerJsonBackground() {
  // Locking needs an overlay that is already there, since keepBackgroundStill asks for it with
  // getProtectedNode, which would make an empty one.
  if (hasProtectedNode()) backgroundLocked_ = true;
}

void ZoScrollLayer::keepBackgroundStill() {
  if (!backgroundLocked_) return;
  eng::Node* overlay = getProtectedNode();
  const eng::Vec2 centre(scrollRect_.getMidX(), scrollRect_.getMidY());
  // The window's centre is taken from the parent's space through the list's into the overlay's.
  // With the list moved to x -300 at scale 1 and a centre at 250, the child goes to 550 in the
  // list and so stays at 250 on view.
  const eng::Vec2 inList = getParentToNodeTransform().apply(centre);
  const eng::Vec2 inOverlay = overlay->getParentToNodeTransform().apply(inList);
  for (const auto& child : overlay->getChildren()) {
    if (child->getTag() == kLockedBackgroundTag) child->setPosition(inOverlay);
  }
}

// --- entering and drawing ----------------------------------------------------------------

void ZoScrollLayer::onEnter() {
  ZoLayer::onEnter();
  loadFirstPageOnce(true, false);
}

void ZoScrollLayer::hideItemsOutsideWindow() {
  hiddenForDraw_.clear();
  // Bounding boxes of the items are in list space, so the window is brought there once for all the
  // tests.
  const eng::Rect window = getParentToNodeTransform().apply(scrollRect_);
  // Only items in or next to the slots the window shows, or on their way to a new slot,
  // can be seen; of those, the ones whose bounding box misses the window are not.
  const auto [first, last] = itemsAround(window);
  for (int i = 0; i < getItemCount(); ++i) {
    const ZoScrollItem& item = *items_[static_cast<std::size_t>(i)];
    eng::Node* node = item.getContentNode();
    // A node that was invisible before must not be recorded, or visit would show it after drawing.
    if (!node->isVisible() || node->getParent() != this) continue;
    const bool nearWindow = (i >= first && i <= last) || item.getShift().has_value();
    if (nearWindow && node->getBoundingBox().intersectsRect(window)) continue;
    node->setVisible(false);
    hiddenForDraw_.push_back(node);
  }
}

void ZoScrollLayer::visit(eng::Renderer* renderer, const eng::Mat4& parentTransform,
                          std::uint32_t parentFlags) {
  // Done on each visit, ahead of both drawing paths, because scrolling changes the transform the
  // position depends on.
  keepBackgroundStill();
  // Without clipping, items beyond the window may be seen, so none are hidden.
  if (!isClipAreaEnabled() || !isVisible()) {
    ZoLayer::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // What the window does not show is not drawn at all, not merely scissored away.
  hideItemsOutsideWindow();
  ZoLayer::visit(renderer, parentTransform, parentFlags);
  // Hiding lasts for this one draw; afterwards the nodes are visible again for whatever else asks,
  // touches included.
  for (eng::Node* node : hiddenForDraw_) node->setVisible(true);
  hiddenForDraw_.clear();
}
