#pragma once
// ActionManager: runs actions on their targets, once per frame. The director
// owns one; nodes forward runAction, stopAction... and pause/resume to it.
//
// While an action runs, the manager retains it and its target. Everything may
// be called from inside an action's update (a CallFunc, say), also for the
// target being updated and for the running action itself:
// - a removed action is stopped at once and never stepped again; a composite
//   action that is removed from inside one of its children stops there;
// - a target whose actions are all removed is not touched again in this
//   update; the manager lets go of it once the update has finished;
// - an action added during an update is started at once and first stepped in
//   the next update.
//
// Targets are stepped in the order their actions started: a target takes its
// place with its first action and keeps it, whatever finishes around it,
// until the update in which its last action ends.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "eng/action/action.h"
#include "eng/action/action_target.h"
#include "eng/base/ref_ptr.h"

namespace eng {

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  // Stops every action still running.
  ~ActionManager();

  // Starts the action on the target. `paused` is the target's state when it has no
  // running action yet; a target that already has some keeps its state.
  void addAction(Action* action, ActionTarget* target, bool paused);

  void removeAllActions();
  void removeAllActionsFromTarget(ActionTarget* target);
  void removeAction(Action* action);
  // Removes the first action of the target with the tag.
  void removeActionByTag(int tag, ActionTarget* target);
  // Removes every action of the target with the tag.
  void removeAllActionsByTag(int tag, ActionTarget* target);

  // The first running action of the target with the tag, or null (non-owning).
  [[nodiscard]] Action* getActionByTag(int tag, const ActionTarget* target) const;
  [[nodiscard]] std::size_t getNumberOfRunningActions(const ActionTarget* target) const;
  [[nodiscard]] std::size_t getNumberOfRunningActions() const;

  void pauseTarget(ActionTarget* target);
  void resumeTarget(ActionTarget* target);
  [[nodiscard]] bool isTargetPaused(const ActionTarget* target) const;

  // Steps every action of every target that is not paused; stops and removes
  // the actions that are done.
  void update(float dt);
  // The number of the update in progress (counting from 1), 0 outside an update: an
  // action started by another one can tell whether this update has already stepped it.
  [[nodiscard]] std::uint64_t getCurrentUpdate() const { return updating_ ? updateCount_ : 0; }

 private:
  struct Entry {
    RefPtr<ActionTarget> target;  // null once let go: the entry is dropped before the next update
    std::vector<RefPtr<Action>> actions;  // a removed action leaves a null slot until compaction
    std::size_t running = 0;              // non-null slots
    bool paused = false;
    bool compactionPending = false;
  };

  [[nodiscard]] Entry* findEntry(const ActionTarget* target);
  [[nodiscard]] const Entry* findEntry(const ActionTarget* target) const;
  Entry& entryFor(ActionTarget* target, bool paused);
  void stepEntry(std::size_t entryIndex, float dt);
  // Stops the action in the slot and empties the slot; compactLater tidies up.
  void detach(Entry& entry, std::size_t slot);
  template <class Predicate>
  void detachWhere(ActionTarget* target, bool firstOnly, Predicate matches);
  // Drops empty slots now, or after the update when one is running.
  void compactLater(Entry& entry);
  void compact(const ActionTarget* target);
  void compactPending();
  // Drops the entries whose targets were let go, keeping the order of the others.
  void dropReleasedEntries();

  std::vector<Entry> entries_;
  std::unordered_map<const ActionTarget*, std::size_t> indexOf_;
  std::vector<const ActionTarget*> pendingCompaction_;
  std::size_t releasedEntries_ = 0;
  bool updating_ = false;
  std::uint64_t updateCount_ = 0;
};

}  // namespace eng
