#pragma once
// Scheduler: runs per-frame updates and timed callbacks on the main thread.
//
// Order inside one update(dt):
//   1. per-frame updates, lower priority first (equal priorities in the order
//      they were scheduled); the engine's own work uses kSystemPriority;
//   2. timed callbacks, in the order they were scheduled;
//   3. functions queued with performFunctionInMainThread, in queue order.
// Time: dt is multiplied by the time scale first. A timed callback counts
// time from the first update after it was scheduled (one scheduled during an
// update waits for the next one). It fires when its delay has elapsed (the
// interval when there is no delay) and then every interval. Catch-up rule: one
// big dt fires a timer as many times as whole intervals fit into the time it
// has accumulated (each call gets dt = the time that call covers); the
// remainder carries over. A timer with interval 0 fires once per update.
// Re-entrancy: callbacks may schedule and unschedule anything, themselves
// included. A callback unscheduled during an update never runs again, not even
// later in the same update; one added during an update first runs in the next.
// A removed callback is destroyed only once the lists are whole again, so what
// it holds (a connection, the last reference to a node) may unschedule as it goes.
// Targets are opaque keys: an owner must unscheduleAllForTarget before it is
// destroyed (Node does so in cleanup and in its destructor), or schedule through
// the connect* calls and keep the returned connection, which unschedules that
// one callback when it ends. A connection may outlive the scheduler.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "eng/base/connection.h"

namespace eng {

using SchedulerCallback = std::function<void(float dt)>;

class Scheduler {
 public:
  // Repeat count of a callback that repeats until unscheduled.
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;
  // Priority of the engine's own per-frame work (the action manager); runs before every user
  // update.
  static constexpr int kSystemPriority = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Per-frame update of a target; one per target, scheduling again replaces it.
  void scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused);
  void unscheduleUpdate(void* target);
  [[nodiscard]] bool isUpdateScheduled(void* target) const;

  // A keyed callback: fires after `delay` (or `interval` when delay is 0), then every
  // `interval`, repeat + 1 times in all. A key already scheduled for the target is replaced.
  // paused = true pauses the target (as pauseTarget); false leaves its state alone.
  void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  // Repeats every interval until unscheduled.
  void schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                const std::string& key);
  // Fires once after delay seconds (delay 0: on the next update).
  void scheduleOnce(SchedulerCallback callback, void* target, float delay, const std::string& key);
  void unschedule(const std::string& key, void* target);
  [[nodiscard]] bool isScheduled(const std::string& key, void* target) const;

  // The same registrations, held by the returned connection: ending it unschedules exactly
  // that callback, never one that replaced it since under the same target or key. The
  // connection reports false once the callback is gone (ended, replaced, fired its last time).
  [[nodiscard]] Connection connectUpdate(SchedulerCallback callback, void* target, int priority,
                                         bool paused);
  [[nodiscard]] Connection connectTimer(SchedulerCallback callback, void* target, float interval,
                                        unsigned repeat, float delay, bool paused,
                                        const std::string& key);
  [[nodiscard]] Connection connectTimer(SchedulerCallback callback, void* target, float interval,
                                        bool paused, const std::string& key);
  [[nodiscard]] Connection connectOnce(SchedulerCallback callback, void* target, float delay,
                                       const std::string& key);

  // Drops the target's update and every keyed callback of it.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  // A paused target's update and callbacks do not run and their time stands still.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  [[nodiscard]] bool isTargetPaused(void* target) const;

  // Factor applied to every dt (1 = real time, 0 = frozen).
  void setTimeScale(float scale) { timeScale_ = scale; }
  [[nodiscard]] float getTimeScale() const { return timeScale_; }

  // Thread-safe: queues a function for the main thread, run at the end of the next update.
  void performFunctionInMainThread(std::function<void()> function);

  // Advances time by dt seconds and runs what is due. Not re-entrant.
  void update(float dt);

 private:
  struct UpdateEntry;
  struct TimerEntry;
  class EntryLink;

  // Both return the id of the new entry.
  std::uint64_t addUpdate(SchedulerCallback callback, void* target, int priority, bool paused);
  std::uint64_t addTimer(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key);
  [[nodiscard]] Connection connectionTo(std::uint64_t id);
  void unscheduleEntry(std::uint64_t id);
  [[nodiscard]] bool isEntryScheduled(std::uint64_t id) const;

  [[nodiscard]] UpdateEntry* findUpdate(void* target) const;
  [[nodiscard]] TimerEntry* findTimer(const std::string& key, void* target) const;
  void runUpdates(float dt);
  void runTimers(float dt);
  void fireTimer(TimerEntry& timer);
  void runMainThreadFunctions();
  void removeDeadEntries();
  void insertByPriority(std::unique_ptr<UpdateEntry> entry);

  std::vector<std::unique_ptr<UpdateEntry>> updates_;         // sorted by priority, stable
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // scheduled during an update
  std::vector<std::unique_ptr<TimerEntry>> timers_;           // in scheduling order
  std::unordered_set<void*> pausedTargets_;
  float timeScale_ = 1.0f;
  bool updating_ = false;
  std::uint64_t currentUpdate_ = 0;  // number of the update running or last run
  std::uint64_t lastEntryId_ = 0;
  // What connections reach the scheduler through; let go first when it is destroyed.
  std::shared_ptr<Scheduler*> self_ = std::make_shared<Scheduler*>(this);

  std::mutex queueMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace eng
