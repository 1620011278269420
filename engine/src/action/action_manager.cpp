/*
 * Runs the actions of many targets, stepping them target by target on each update. Every target
 * with actions has one entry, found through a map from target to its index in entries_, so the two
 * must change together. Removing an action only empties its slot and lowers the running count; the
 * slots are closed up at once, or after the update when one is in progress, so that indices stay
 * valid while actions step. An entry left without running actions lets go of its target and is
 * dropped later.
 */
#include "eng/action/action_manager.h"

#include <algorithm>
#include <utility>

#include "eng/base/assert.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, ActionTarget* target, bool paused) {
  ENG_ASSERT(action != nullptr && target != nullptr, "addAction needs an action and a target");
  if (action == nullptr || target == nullptr) return;
  ENG_ASSERT(!action->isRunning(), "addAction of an action that is already running");
  if (action->isRunning()) return;
  // An existing entry keeps its own pause state while it has running actions; the paused argument
  // then has no effect.
  Entry& entry = entryFor(target, paused);
  entry.actions.emplace_back(action);
  ++entry.running;
  // Starting comes last, when slot and count are in place: the action may add others from here,
  // which could move the entries and leave the reference dangling.
  action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
  // The targets are listed first because stopping actions can call back into the manager and
  // change entries_ during the loop. Entries already released give a null target, for which no
  // entry is found.
  std::vector<ActionTarget*> targets;
  targets.reserve(entries_.size());
  for (const Entry& entry : entries_) targets.push_back(entry.target.get());
  for (ActionTarget* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(ActionTarget* target) {
  detachWhere(target, false, [](const Action&) { return true; });
}

void ActionManager::removeAction(Action* action) {
  if (action == nullptr || !action->isRunning()) return;
  // Matches by address, so other actions with the same tag stay.
  detachWhere(action->getTarget(), true, [action](const Action& a) { return &a == action; });
}

void ActionManager::removeActionByTag(int tag, ActionTarget* target) {
  detachWhere(target, true, [tag](const Action& a) { return a.getTag() == tag; });
}

void ActionManager::removeAllActionsByTag(int tag, ActionTarget* target) {
  detachWhere(target, false, [tag](const Action& a) { return a.getTag() == tag; });
}

// Gives the first match in the order of adding, passing over slots emptied during the current
// update.
Action* ActionManager::getActionByTag(int tag, const ActionTarget* target) const {
  const Entry* entry = findEntry(target);
  if (entry == nullptr) return nullptr;
  for (const RefPtr<Action>& action : entry->actions) {
    if (action && action->getTag() == tag) return action.get();
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActions(const ActionTarget* target) const {
  const Entry* entry = findEntry(target);
  // Uses the counter rather than the size of the list, which may still include emptied slots
  // during an update.
  return entry != nullptr ? entry->running : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t total = 0;
  for (const Entry& entry : entries_) total += entry.running;
  return total;
}

// Does nothing for a target without an entry, and the state goes when its last action does. To
// begin paused, pass the flag to addAction.
void ActionManager::pauseTarget(ActionTarget* target) {
  if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(ActionTarget* target) {
  if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const ActionTarget* target) const {
  const Entry* entry = findEntry(target);
  return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
  ENG_ASSERT(!updating_, "ActionManager::update called from inside an update");
  // A nested update would step actions again in mid-step and clear updating_ while the outer loop
  // still relies on stable slots.
  if (updating_) return;
  dropReleasedEntries();  // targets let go between updates
  updating_ = true;
  ++updateCount_;
  // Entries added meanwhile wait for the next update.
  const std::size_t entryCount = entries_.size();
  for (std::size_t i = 0; i < entryCount; ++i) stepEntry(i, dt);
  updating_ = false;
  // The flag must be cleared before this: target destructors run from here may remove other
  // actions, and those removals then compact directly instead of queueing.
  compactPending();
  dropReleasedEntries();
}

void ActionManager::stepEntry(std::size_t entryIndex, float dt) {
  // Actions may add entries or actions while they run, so every access goes
  // through the index rather than a reference that a reallocation would break.
  const std::size_t slotCount = entries_[entryIndex].actions.size();
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    // Checked before each slot, so an action that pauses its own target also holds back the
    // actions after it in this update.
    if (entries_[entryIndex].paused) return;
    RefPtr<Action> action = entries_[entryIndex].actions[slot];  // kept alive through its step
    if (!action) continue;
    action->step(dt);
    Entry& entry = entries_[entryIndex];
    // The step may have removed the action and emptied the slot; detaching it again would lower
    // the running count twice.
    if (entry.actions[slot] == action && action->isDone()) {
      detach(entry, slot);
      compactLater(entry);
    }
  }
}

// The pointer is good only until entries_ grows or drops entries, so don't keep it across calls
// that may add actions.
ActionManager::Entry* ActionManager::findEntry(const ActionTarget* target) {
  const auto found = indexOf_.find(target);
  return found != indexOf_.end() ? &entries_[found->second] : nullptr;
}

const ActionManager::Entry* ActionManager::findEntry(const ActionTarget* target) const {
  const auto found = indexOf_.find(target);
  return found != indexOf_.end() ? &entries_[found->second] : nullptr;
}

ActionManager::Entry& ActionManager::entryFor(ActionTarget* target, bool paused) {
  if (Entry* entry = findEntry(target)) {
    // An entry whose actions were all removed during this update counts as new.
    if (entry->running == 0) entry->paused = paused;
    return *entry;
  }
  // The size before the append is the index the new entry gets.
  indexOf_.emplace(target, entries_.size());
  Entry& entry = entries_.emplace_back();
  entry.target = target;
  entry.paused = paused;
  return entry;
}

void ActionManager::detach(Entry& entry, std::size_t slot) {
  // The local reference keeps the action alive through stop(). The slot and the count are settled
  // first, so a callback from stop() finds the action already gone.
  RefPtr<Action> action = std::move(entry.actions[slot]);
  entry.actions[slot] = nullptr;
  --entry.running;
  action->stop();
}

template <class Predicate>
void ActionManager::detachWhere(ActionTarget* target, bool firstOnly, Predicate matches) {
  Entry* entry = findEntry(target);
  if (entry == nullptr) return;
  bool detached = false;
  // With firstOnly the loop ends after one match; otherwise it visits every slot, skipping the
  // empty ones.
  for (std::size_t slot = 0; slot < entry->actions.size() && !(firstOnly && detached); ++slot) {
    const RefPtr<Action>& action = entry->actions[slot];
    if (!action || !matches(*action)) continue;
    detach(*entry, slot);
    detached = true;
  }
  if (detached) compactLater(*entry);
}

void ActionManager::compactLater(Entry& entry) {
  if (!updating_) {
    // The flag queues a target at most once per update, however many of its actions end. The raw
    // pointer stays good because the entry retains the target until it is compacted.
    compact(entry.target.get());
  } else if (!entry.compactionPending) {
    entry.compactionPending = true;
    pendingCompaction_.push_back(entry.target.get());
  }
}

void ActionManager::compact(const ActionTarget* target) {
  const auto found = indexOf_.find(target);
  if (found == indexOf_.end()) return;
  const std::size_t index = found->second;
  Entry& entry = entries_[index];
  entry.compactionPending = false;
  std::erase_if(entry.actions, [](const RefPtr<Action>& action) { return !action; });
  // An action added after the last one ended, but before this compaction, keeps the entry and its
  // target.
  if (entry.running > 0) return;
  // Release the target only once the bookkeeping is consistent: its destructor
  // may call back into the manager. The empty entry stays in place, so that no
  // other entry moves, until the next update drops it.
  RefPtr<ActionTarget> released = std::move(entry.target);
  indexOf_.erase(found);
  ++releasedEntries_;
}

void ActionManager::dropReleasedEntries() {
  if (releasedEntries_ == 0) return;
  releasedEntries_ = 0;
  const auto released = [](const Entry& entry) { return !entry.target; };
  const auto first = std::find_if(entries_.begin(), entries_.end(), released);
  // With entries A, released, B, C, first is 1; the list becomes A, B, C, and the map is corrected
  // to B at 1 and C at 2.
  entries_.erase(std::remove_if(first, entries_.end(), released), entries_.end());
  // Only the entries behind the first dropped one moved.
  for (auto index = static_cast<std::size_t>(first - entries_.begin()); index < entries_.size();
       ++index) {
    indexOf_[entries_[index].target.get()] = index;
  }
}

void ActionManager::compactPending() {
  std::vector<const ActionTarget*> pending;
  // Swapping empties the member before compact() can release targets, whose destructors may call
  // back into the manager.
  pending.swap(pendingCompaction_);
  for (const ActionTarget* target : pending) compact(target);
}

}  // namespace eng
