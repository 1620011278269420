/*
 * Runs per-frame callbacks, then timers, then functions queued for the main thread, once per call
 * of update. Unscheduling or replacing an entry only marks it dead; removeDeadEntries erases it,
 * and does not run while the lists are being walked, which updating_ tells. New per-frame
 * callbacks wait in a second list during that time. Ids for both kinds of entry come from one
 * counter, so a Connection can look up its entry without holding a pointer to it. Pausing applies
 * to a target, not to a single entry. Only the function queue has a mutex.
 */
#include "eng/sched/scheduler.h"

#include <algorithm>

#include "eng/base/assert.h"
#include "eng/sched/safe_call.h"

namespace eng {
namespace {
// Time a timer may fall short of its threshold and still fire, so that equal
// float steps (dt = interval = 1/60) do not drift into a missed call.
constexpr double kTimeTolerance = 1e-6;
constexpr const char* kTag = "Scheduler";

// Erases the dead entries, keeping their callbacks in `released`: a callback may hold what
// unschedules as it is destroyed, so it must outlive the erasing.
template <class Entries>
void eraseDead(Entries& entries, std::vector<SchedulerCallback>& released) {
  for (const auto& entry : entries) {
    if (entry->dead) released.push_back(std::move(entry->callback));
  }
  std::erase_if(entries, [](const auto& entry) { return entry->dead; });
}

// Takes any of the three lists. A dead entry counts as gone even before it is erased, so callers
// see an unscheduling at once.
template <class Entries>
auto* findLiveEntry(const Entries& entries, std::uint64_t id) {
  const auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) {
    return !entry->dead && entry->id == id;
  });
  return found != entries.end() ? found->get() : nullptr;
}
}  // namespace

struct Scheduler::UpdateEntry {
  SchedulerCallback callback;
  std::uint64_t id = 0;
  void* target = nullptr;
  int priority = 0;
  std::uint64_t firstUpdate = 0;  // number of the first update it may run in
  bool dead = false;
};

struct Scheduler::TimerEntry {
  SchedulerCallback callback;
  std::uint64_t id = 0;
  void* target = nullptr;
  std::string key;
  double interval = 0.0;
  double delay = 0.0;
  double elapsed = 0.0;
  unsigned repeat = 0;  // calls after the first
  unsigned fired = 0;
  std::uint64_t firstUpdate = 0;
  bool dead = false;
};

// Ends one entry of a scheduler that may be gone by then.
class Scheduler::EntryLink final : public ConnectionLink {
 public:
  EntryLink(std::weak_ptr<Scheduler*> scheduler, std::uint64_t id)
      : scheduler_(std::move(scheduler)), id_(id) {}
  void disconnect() override {
    // The lock fails once the scheduler's destructor has dropped self_, which makes a late
    // disconnect harmless.
    if (const std::shared_ptr<Scheduler*> scheduler = scheduler_.lock()) {
      (*scheduler)->unscheduleEntry(id_);
    }
    // A second disconnect then does nothing.
    scheduler_.reset();
  }
  [[nodiscard]] bool connected() const override {
    const std::shared_ptr<Scheduler*> scheduler = scheduler_.lock();
    return scheduler && (*scheduler)->isEntryScheduled(id_);
  }

 private:
  std::weak_ptr<Scheduler*> scheduler_;
  std::uint64_t id_;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  // Connections find the scheduler gone from here on, and callbacks that unschedule as they
  // are destroyed find empty lists.
  self_.reset();
  const auto timers = std::move(timers_);
  const auto updates = std::move(updates_);
  const auto pendingUpdates = std::move(pendingUpdates_);
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, void* target, int priority,
                               bool paused) {
  addUpdate(std::move(callback), target, priority, paused);
}

Connection Scheduler::connectUpdate(SchedulerCallback callback, void* target, int priority,
                                    bool paused) {
  return connectionTo(addUpdate(std::move(callback), target, priority, paused));
}

// Keeps at most one live update per target: an earlier one is marked dead and the new one gets a
// fresh id, so the Connection of the old one cannot end its replacement.
std::uint64_t Scheduler::addUpdate(SchedulerCallback callback, void* target, int priority,
                                   bool paused) {
  ENG_ASSERT(target != nullptr, "scheduleUpdate needs a target");
  if (UpdateEntry* existing = findUpdate(target)) existing->dead = true;
  auto entry = std::make_unique<UpdateEntry>();
  const std::uint64_t id = ++lastEntryId_;
  entry->id = id;
  entry->callback = std::move(callback);
  entry->target = target;
  entry->priority = priority;
  // The first update it may run in is the next to start, whether it is added between updates or
  // from a callback during one.
  entry->firstUpdate = currentUpdate_ + 1;
  // While an update runs, new entries wait so that the list it walks stays as it is.
  if (updating_) {
    pendingUpdates_.push_back(std::move(entry));
  } else {
    insertByPriority(std::move(entry));
  }
  // Pauses everything the target has scheduled, not just this entry. Passing false does not resume
  // a target that is already paused.
  if (paused) pauseTarget(target);
  return id;
}

void Scheduler::unscheduleUpdate(void* target) {
  if (UpdateEntry* entry = findUpdate(target)) entry->dead = true;
  if (!updating_) removeDeadEntries();
}

bool Scheduler::isUpdateScheduled(void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  addTimer(std::move(callback), target, interval, repeat, delay, paused, key);
}

Connection Scheduler::connectTimer(SchedulerCallback callback, void* target, float interval,
                                   unsigned repeat, float delay, bool paused,
                                   const std::string& key) {
  return connectionTo(addTimer(std::move(callback), target, interval, repeat, delay, paused, key));
}

Connection Scheduler::connectTimer(SchedulerCallback callback, void* target, float interval,
                                   bool paused, const std::string& key) {
  return connectTimer(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

Connection Scheduler::connectOnce(SchedulerCallback callback, void* target, float delay,
                                  const std::string& key) {
  // Interval 0 and no repeats: the delay alone decides when the one call comes, and a delay of 0
  // means the next update.
  return connectTimer(std::move(callback), target, 0.0f, 0, delay, false, key);
}

// Key and target together identify a timer, so scheduling the same pair again replaces the old
// timer and starts its time and call count from zero.
std::uint64_t Scheduler::addTimer(SchedulerCallback callback, void* target, float interval,
                                  unsigned repeat, float delay, bool paused,
                                  const std::string& key) {
  ENG_ASSERT(target != nullptr, "schedule needs a target");
  if (TimerEntry* existing = findTimer(key, target)) existing->dead = true;
  auto entry = std::make_unique<TimerEntry>();
  const std::uint64_t id = ++lastEntryId_;
  entry->id = id;
  entry->callback = std::move(callback);
  entry->target = target;
  entry->key = key;
  // A negative interval or delay counts as 0.
  entry->interval = std::max(0.0f, interval);
  entry->delay = std::max(0.0f, delay);
  entry->repeat = repeat;
  entry->firstUpdate = currentUpdate_ + 1;
  timers_.push_back(std::move(entry));
  if (paused) pauseTarget(target);
  return id;
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, float delay,
                             const std::string& key) {
  schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (TimerEntry* entry = findTimer(key, target)) entry->dead = true;
  if (!updating_) removeDeadEntries();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return findTimer(key, target) != nullptr;
}

Connection Scheduler::connectionTo(std::uint64_t id) {
  return Connection(std::make_shared<EntryLink>(self_, id));
}

// At most one list can hold the id, so the search stops at the first match. An id that is already
// dead or erased changes nothing.
void Scheduler::unscheduleEntry(std::uint64_t id) {
  if (TimerEntry* timer = findLiveEntry(timers_, id)) {
    timer->dead = true;
  } else if (UpdateEntry* update = findLiveEntry(updates_, id)) {
    update->dead = true;
  } else if (UpdateEntry* pending = findLiveEntry(pendingUpdates_, id)) {
    pending->dead = true;
  } else {
    return;
  }
  if (!updating_) removeDeadEntries();
}

bool Scheduler::isEntryScheduled(std::uint64_t id) const {
  return findLiveEntry(timers_, id) != nullptr || findLiveEntry(updates_, id) != nullptr ||
         findLiveEntry(pendingUpdates_, id) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& timer : timers_) {
    if (timer->target == target) timer->dead = true;
  }
  if (UpdateEntry* entry = findUpdate(target)) entry->dead = true;
  // Also forgets the pause, so whatever is scheduled for this target later starts unpaused.
  // Unscheduling single entries leaves the pause in place.
  pausedTargets_.erase(target);
  if (!updating_) removeDeadEntries();
}

void Scheduler::unscheduleAll() {
  for (auto& timer : timers_) timer->dead = true;
  for (auto& entry : updates_) entry->dead = true;
  for (auto& entry : pendingUpdates_) entry->dead = true;
  pausedTargets_.clear();
  if (!updating_) removeDeadEntries();
}

void Scheduler::pauseTarget(void* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(void* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(void* target) const { return pausedTargets_.contains(target); }

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  std::lock_guard lock(queueMutex_);
  mainThreadQueue_.push_back(std::move(function));
}

// One update has a single number and a single scaled time step. The step reaches per-frame
// callbacks and timers; the queued functions run regardless of time scale and pauses.
void Scheduler::update(float dt) {
  ENG_ASSERT(!updating_, "Scheduler::update is not re-entrant");
  if (updating_) return;
  updating_ = true;
  ++currentUpdate_;
  const float scaled = dt * timeScale_;
  runUpdates(scaled);
  runTimers(scaled);
  runMainThreadFunctions();
  // Cleared before the clean-up, so that a callback which unschedules as it is destroyed there has
  // its entries erased at once instead of after the next update.
  updating_ = false;
  removeDeadEntries();
}

// Looks in the waiting list too; otherwise a target scheduled twice within one update would end up
// with two live entries.
Scheduler::UpdateEntry* Scheduler::findUpdate(void* target) const {
  for (const auto* list : {&updates_, &pendingUpdates_}) {
    for (const auto& entry : *list) {
      if (!entry->dead && entry->target == target) return entry.get();
    }
  }
  return nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, void* target) const {
  for (const auto& timer : timers_) {
    if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
  }
  return nullptr;
}

void Scheduler::runUpdates(float dt) {
  // Entries scheduled during this loop wait in pendingUpdates_: the list stays as it is.
  for (const auto& scheduled : updates_) {
    UpdateEntry& entry = *scheduled;
    if (entry.dead || entry.firstUpdate > currentUpdate_ || isTargetPaused(entry.target)) continue;
    callSafely(kTag, "update", entry.callback, dt);
  }
}

void Scheduler::runTimers(float dt) {
  // Timers scheduled during this loop are appended and skipped by firstUpdate; by index, as
  // appending may move the list.
  for (std::size_t i = 0; i < timers_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // The reference stays valid when the list grows, as the list moves only the pointers to the
    // entries.
    TimerEntry& timer = *timers_[i];
    if (timer.dead || timer.firstUpdate > currentUpdate_ || isTargetPaused(timer.target)) continue;
    // A paused timer does not get here, so its time stands still and goes on from the same point
    // once resumed.
    timer.elapsed += dt;
    fireTimer(timer);
  }
}

void Scheduler::fireTimer(TimerEntry& timer) {
  // Catches up after a long step: interval 0.1 and a step of 0.35 give three calls and leave 0.05
  // for the next update. Both conditions are checked again before each call, since a callback may
  // unschedule the timer or pause its target.
  while (!timer.dead && !isTargetPaused(timer.target)) {
    // The delay takes the place of the first interval and is not added to it: delay 2 and interval
    // 0.5 fire at 2, 2.5 and 3.
    const double threshold = timer.fired == 0 && timer.delay > 0.0 ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeTolerance < threshold) return;
    // With a threshold of 0 the callback is given all the time gathered so far; otherwise exactly
    // the threshold, not the real step.
    const double covered = threshold > 0.0 ? threshold : timer.elapsed;
    // The tolerance lets a call come slightly early, which would leave a tiny negative rest.
    timer.elapsed = std::max(0.0, timer.elapsed - covered);
    ++timer.fired;
    // repeat counts the calls after the first: 0 is dead after one call, 2 after three. Marked
    // before the last call, so during it the key already reads as unscheduled and can be used
    // again.
    if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) timer.dead = true;
    // The entry outlives the call even if the callback unschedules it: dead entries are
    // erased only after the update.
    callSafely(kTag, "timer", timer.callback, static_cast<float>(covered));
    if (threshold <= 0.0) return;  // interval 0: once per update
  }
}

void Scheduler::runMainThreadFunctions() {
  std::vector<std::function<void()>> functions;
  {
    // The lock covers only the swap. The functions run without it and may queue others, which wait
    // for the next update; holding it would deadlock them.
    std::lock_guard lock(queueMutex_);
    functions.swap(mainThreadQueue_);
  }
  for (auto& function : functions) callSafely(kTag, "main thread function", function);
}

// Must not run while a list is being walked, hence the checks of updating_ at its callers.
void Scheduler::removeDeadEntries() {
  std::vector<SchedulerCallback> released;  // destroyed last, once the lists are whole again
  eraseDead(timers_, released);
  eraseDead(updates_, released);
  eraseDead(pendingUpdates_, released);
  // Moved over in the order they were scheduled, which insertByPriority keeps among equal
  // priorities.
  for (auto& entry : pendingUpdates_) insertByPriority(std::move(entry));
  pendingUpdates_.clear();
}

void Scheduler::insertByPriority(std::unique_ptr<UpdateEntry> entry) {
  // After every entry of the same priority: equal priorities run in scheduling order.
  auto position = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                   [](int p, const auto& e) { return p < e->priority; });
  // Lower numbers run first: a new 0 put into -1, 0, 5 goes between 0 and 5.
  updates_.insert(position, std::move(entry));
}

}  // namespace eng
