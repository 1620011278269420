// ZoScrollLayer: inserting and removing items while the others make room or close the gap.
#include <algorithm>
#include <string>

#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "ui/zo_scroll_layer.h"

// Edits take effect in the item vector, the node tags and the selection at once, while the nodes
// catch up over time. Inserting and removing both take a fresh operation number, hand the later
// items to shiftItems, and leave a timer that settles that operation's moves, refreshes the
// content length and pages, and then calls `done`. The number is stored in each moving item's
// shift, so when edits overlap, the newest one owns the item and the older timer leaves it alone.
void ZoScrollLayer::insertItem(int index, ZoScrollItem* item, float duration, ListCallback done,
                               float delay) {
  if (item == nullptr) return;
  index = std::clamp(index, 0, getItemCount());
  const eng::RefPtr<ZoScrollItem> held(item);
  const float length = along(eng::Size(item->getWidth(), item->getHeight())) + itemSpacing_;
  for (int i = index; i < getItemCount(); ++i) {
    eng::Node* node = items_[i]->getContentNode();
    node->setTag(node->getTag() + 1);
  }
  items_.insert(items_.begin() + index, held);
  itemsChanged();
  // The selection follows its item: with item 2 selected, an insert at 1 makes it 3. With nothing
  // selected, -1 stays below any index.
  if (selectedItem_ >= index) ++selectedItem_;
  const unsigned operation = ++s_scheduleNo;
  // The new item already occupies index, so the items making room start one later. A vertical list
  // runs downwards, hence the negative step.
  shiftItems(index + 1, isHScrollbox() ? length : -length, delay, duration, operation);
  scheduleOnce(
      [this, held, operation, done = std::move(done)](float /*dt*/) {
        settleShifts(operation);
        // Other edits may have run during the delay, so the slot is looked up again rather than
        // taken from the original index.
        const auto at = std::find(items_.begin(), items_.end(), held);
        if (at != items_.end()) {  // not removed meanwhile
          const auto slot = static_cast<int>(at - items_.begin());
          const float cursor = cursorAt(slot);
          held->getContentNode()->setTag(slot);
          placeInSlot(*held, cursor);
          setUpItem(*held, cursor);
          held->getContentBase()->saveCurrentPosition();
        }
        refreshScrollContent();
        if (done) done(this);
      },
      delay + duration, "scrollInsertItemKey" + std::to_string(operation));
}

void ZoScrollLayer::addItem(ZoScrollItem* item, float duration, ListCallback done, float delay) {
  insertItem(getItemCount(), item, duration, std::move(done), delay);
}

bool ZoScrollLayer::removeItem(int index, float duration, bool removeNode, ListCallback done) {
  ZoScrollItem* found = getItem(index);
  if (found == nullptr) return false;
  // Erasing drops the list's own reference; this one keeps the item alive for the steps after it.
  const eng::RefPtr<ZoScrollItem> item(found);
  const float length = along(eng::Size(item->getWidth(), item->getHeight())) + itemSpacing_;
  for (int i = index + 1; i < getItemCount(); ++i) {
    eng::Node* node = items_[i]->getContentNode();
    node->setTag(node->getTag() - 1);
  }
  items_.erase(items_.begin() + index);
  itemsChanged();
  if (selectedItem_ == index) {
    selectedItem_ = -1;
  } else if (selectedItem_ > index) {
    --selectedItem_;
  }
  const unsigned operation = ++s_scheduleNo;
  // After the erase, the first follower already sits at index, so the closing shift starts there.
  shiftItems(index, isHScrollbox() ? -length : length, 0.0f, duration, operation);
  releaseItem(*item);
  if (removeNode) item->getContentNode()->removeFromParentAndCleanup(true);
  scheduleOnce(
      [this, operation, done = std::move(done)](float /*dt*/) {
        settleShifts(operation);
        refreshScrollContent();
        if (done) done(this);
      },
      duration, "scrollRemoveItemKey" + std::to_string(operation));
  return true;
}

bool ZoScrollLayer::removeItem(ZoScrollItem* item, float duration, bool removeNode,
                               ListCallback done) {
  const auto at = std::find(items_.begin(), items_.end(), item);
  if (at == items_.end()) return false;
  return removeItem(static_cast<int>(at - items_.begin()), duration, removeNode, std::move(done));
}

bool ZoScrollLayer::removeItem(eng::Node* node, float duration, bool removeNode,
                               ListCallback done) {
  ZoScrollItem* item = getItem(node);
  return item != nullptr && removeItem(item, duration, removeNode, std::move(done));
}

void ZoScrollLayer::shiftItems(int from, float delta, float delay, float duration,
                               unsigned operation) {
  for (int i = std::max(from, 0); i < getItemCount(); ++i) {
    ZoScrollItem* item = items_[i].get();
    eng::Node* node = item->getContentNode();
    // A shift that starts while an earlier one runs heads on from that one's slot.
    const eng::Vec2 start = item->getShift() ? item->getShift()->target : node->getPosition();
    // If a first insert sends an item from 100 to 160 and a second one of length 60 comes when it
    // is at 130, the target becomes 220; counting from 130 would leave it at 190, short of its
    // slot.
    const eng::Vec2 target = withAlong(start, along(start) + delta);
    // Replacing the record also disowns the earlier operation, whose timer will now skip this
    // item.
    item->setShift(ZoScrollItem::Shift{target, operation});
    node->stopActionByTag(kShiftActionTag);
    eng::Action* move = eng::Sequence::create(
        eng::DelayTime::create(delay), eng::MoveTo::create(duration, target),
        eng::CallFunc::create([item, operation] { settle(*item, operation); }));
    move->setTag(kShiftActionTag);
    node->runAction(move);
  }
}

void ZoScrollLayer::settle(ZoScrollItem& item, unsigned operation) {
  const auto& shift = item.getShift();
  if (!shift || shift->operation != operation) return;  // a later shift moves it on
  item.getContentNode()->setPosition(shift->target);
  item.getContentBase()->saveCurrentPosition();
  // Cleared last, since the target above is read from this record. An empty shift makes a second
  // settle do nothing.
  item.setShift(std::nullopt);
}

void ZoScrollLayer::settleShifts(unsigned operation) {
  // The timer and the moves may end in either order within a frame: whichever comes first
  // puts the items where they belong.
  for (const auto& item : items_) {
    const auto& shift = item->getShift();
    if (!shift || shift->operation != operation) continue;
    // Without this stop, a move still running would pull the node away from the slot it is about
    // to be put in.
    item->getContentNode()->stopActionByTag(kShiftActionTag);
    settle(*item, operation);
  }
}
