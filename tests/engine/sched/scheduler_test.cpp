/*
 * Drives a Scheduler by hand: each test registers callbacks, steps time with update(dt) and
 * compares what the callbacks recorded with the expected calls. Targets are mostly addresses of
 * plain ints, used only to tell registrations apart. The first part covers order within an update,
 * changes made by running callbacks, interval arithmetic, pausing, time scale and the queue fed
 * from other threads. The second part covers Connection objects, which tie a callback's life to
 * the holder; its parametrised tests run once for each of three ways to connect. Nothing fires
 * between update calls, so the results depend on the steps alone.
 */
#include "eng/sched/scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"

namespace {

using eng::Connection;
using eng::Scheduler;

// Distinct opaque targets.
int targetA, targetB, targetC;

TEST(Scheduler, PerFrameUpdatesRunByPriorityThenInSchedulingOrder) {
  Scheduler scheduler;
  std::vector<std::string> calls;
  // The returned callback copies the name, because the parameter is gone once record returns, but
  // refers to the calls vector shared by the whole test.
  auto record = [&](std::string name) { return [&calls, name](float) { calls.push_back(name); }; };
  // Registered first yet expected fifth: the priority 5 puts it behind the two entries at 0, which
  // keep their scheduling order.
  scheduler.scheduleUpdate(record("b+5"), &targetB, 5, false);
  scheduler.scheduleUpdate(record("a0"), &targetA, 0, false);
  scheduler.scheduleUpdate(record("c0"), &targetC, 0, false);
  int system = 0;
  // kSystemPriority has to sort ahead of -3, so lower numbers run earlier and this one comes
  // before the ordinary negative ones.
  scheduler.scheduleUpdate(record("system"), &system, Scheduler::kSystemPriority, false);
  int negative = 0;
  scheduler.scheduleUpdate(record("-3"), &negative, -3, false);
  int timerOwner = 0;
  scheduler.schedule(record("timer"), &timerOwner, 0.0f, false, "t");
  // Queued functions come after both the per-frame updates and the timers, and run once, which is
  // why "queued" is missing from the second list below.
  scheduler.performFunctionInMainThread([&] { calls.push_back("queued"); });

  scheduler.update(0.016f);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"system", "-3", "a0", "c0", "b+5", "timer", "queued"}));

  // Scheduling the update again replaces it (new priority), it does not add a second one.
  calls.clear();
  // The target alone identifies a per-frame update, so moving A from 0 to 9 drops "a0" and places
  // "a+9" behind "b+5".
  scheduler.scheduleUpdate(record("a+9"), &targetA, 9, false);
  scheduler.update(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"system", "-3", "c0", "b+5", "a+9", "timer"}));
}

TEST(Scheduler, CallbacksMayScheduleAndUnscheduleDuringAnUpdate) {
  Scheduler scheduler;
  std::vector<std::string> calls;
  // A unschedules B (later in the same update) and itself, and schedules C.
  scheduler.schedule(
      [&](float) {
        calls.push_back("A");
        scheduler.unschedule("B", &targetB);
        scheduler.unschedule("A", &targetA);
        scheduler.schedule([&](float) { calls.push_back("C"); }, &targetC, 0.0f, false, "C");
        // By the time timers run, the per-frame updates of this pass are over, so U first runs in
        // the next update in spite of its priority -1.
        scheduler.scheduleUpdate([&](float) { calls.push_back("U"); }, &targetC, -1, false);
      },
      &targetA, 0.0f, false, "A");
  scheduler.schedule([&](float) { calls.push_back("B"); }, &targetB, 0.0f, false, "B");

  scheduler.update(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"A"});  // B removed before its turn, C waits
  EXPECT_FALSE(scheduler.isScheduled("A", &targetA));
  EXPECT_TRUE(scheduler.isScheduled("C", &targetC));

  calls.clear();
  scheduler.update(0.1f);
  // U precedes C because per-frame updates run before timers. A and B are both gone for good.
  EXPECT_EQ(calls, (std::vector<std::string>{"U", "C"}));
}

TEST(Scheduler, ACallbackReschedulingItsOwnKeyReplacesItSafely) {
  Scheduler scheduler;
  int first = 0, second = 0;
  // The callback replaces the very entry that is running it. First update: first becomes 1 and the
  // new one-shot waits. Second update: second becomes 1 and the one-shot is used up. Third update:
  // nothing is left under "k".
  scheduler.schedule(
      [&](float) {
        ++first;
        scheduler.scheduleOnce([&](float) { ++second; }, &targetA, 0.0f, "k");
      },
      &targetA, 0.0f, false, "k");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(scheduler.isScheduled("k", &targetA));
}

TEST(Scheduler, UnschedulingAllForATargetInsideItsCallbackStopsEverythingOfIt) {
  Scheduler scheduler;
  int calls = 0;
  scheduler.scheduleUpdate([&](float) { ++calls; }, &targetA, 0, false);
  scheduler.schedule(
      [&](float) {
        ++calls;
        // Removes three things at once: the per-frame update that already ran in this pass, the
        // timer now running, and "second", whose turn has not come yet.
        scheduler.unscheduleAllForTarget(&targetA);
      },
      &targetA, 0.0f, false, "first");
  scheduler.schedule([&](float) { ++calls; }, &targetA, 0.0f, false, "second");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(calls, 2);  // the update and "first", once
  EXPECT_FALSE(scheduler.isUpdateScheduled(&targetA));
  EXPECT_FALSE(scheduler.isScheduled("second", &targetA));
}

// One row of the interval table: how the timer is scheduled, the frame steps fed to it and the
// calls that must result.
struct IntervalCase {
  const char* name;
  float interval;
  // Counts the calls after the first, so 0 gives one call and 2 gives three; kRepeatForever sets
  // no limit.
  unsigned repeat;
  // Seconds until the first call. When it is above zero it stands in for the first interval: a
  // delay of 1.0 with an interval of 0.5 fires at 1.0 and 1.5.
  float delay;
  std::vector<float> steps;
  std::vector<float> expectedDts;  // dt handed to each call, in order
  // Found by googletest through argument lookup, so a failing case is reported by its name and not
  // as raw bytes.
  friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
};

// Needs no members of its own; it only gives the table below a suite to attach to.
class SchedulerIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SchedulerIntervals, FireTheRightNumberOfTimesWithTheTimeEachCallCovers) {
  const IntervalCase& c = GetParam();
  Scheduler scheduler;
  std::vector<float> dts;
  // The recorded dt is the time a call covers, not the frame step: a step of 0.35 against an
  // interval of 0.1 must record 0.1 three times.
  scheduler.schedule([&](float dt) { dts.push_back(dt); }, &targetA, c.interval, c.repeat, c.delay,
                     false, "tick");
  for (float step : c.steps) scheduler.update(step);
  // A fatal check, because the loop below indexes both vectors by the same i and would read past
  // the shorter one if the counts differed.
  ASSERT_EQ(dts.size(), c.expectedDts.size());
  for (std::size_t i = 0; i < dts.size(); ++i) EXPECT_NEAR(dts[i], c.expectedDts[i], 1e-5f) << i;
}

// Carries the unsigned type of the repeat field, so the rows can name it inside braces without a
// narrowing conversion.
constexpr unsigned kForever = Scheduler::kRepeatForever;

// The lambda at the end turns each row's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores. Several rows land right on an interval, such as 0.35 +
// 0.05 against 0.1, and so also show that rounding does not lose the last call. In the last row
// the time reaches 1.9, then 2.1, and the single call still reports the delay of 2.0.
INSTANTIATE_TEST_SUITE_P(
    Table, SchedulerIntervals,
    ::testing::Values(
        // Ten odd steps of 0.1 s: 1.0 s holds four whole 0.25 s intervals.
        IntervalCase{"quarterWithTenths",
                     0.25f,
                     kForever,
                     0.0f,
                     {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                     {0.25f, 0.25f, 0.25f, 0.25f}},
        // One big step catches up every whole interval and carries the rest (0.05).
        IntervalCase{
            "bigStepCatchesUp", 0.1f, kForever, 0.0f, {0.35f, 0.05f}, {0.1f, 0.1f, 0.1f, 0.1f}},
        // repeat 2 = three calls in all, even when the step would allow more.
        IntervalCase{"repeatLimitsCatchUp", 0.1f, 2, 0.0f, {1.0f}, {0.1f, 0.1f, 0.1f}},
        // The delay comes first, then the interval.
        IntervalCase{"delayThenInterval", 0.5f, 1, 1.0f, {0.6f, 0.6f, 0.6f}, {1.0f, 0.5f}},
        // 1/60 steps against a 1/60 interval never drift into a missed call.
        IntervalCase{"sixtiethsDoNotDrift", 1.0f / 60.0f, kForever, 0.0f,
                     std::vector<float>(120, 1.0f / 60.0f), std::vector<float>(120, 1.0f / 60.0f)},
        // Interval 0 fires once per update with the frame's dt, whatever its size.
        IntervalCase{"zeroIntervalPerFrame", 0.0f, kForever, 0.0f, {0.3f, 2.0f}, {0.3f, 2.0f}},
        // One-shot after a delay fires once when the delay is reached.
        IntervalCase{"oneShotAfterDelay", 0.0f, 0, 2.0f, {1.5f, 0.4f, 0.2f, 5.0f}, {2.0f}}),
    [](const auto& param) { return std::string(param.param.name); });

// A timer is identified by key and target together, so "x" on A and "x" on B live side by side, as
// do "x" and "y" on A.
TEST(Scheduler, KeyedOneShotsAreIndependentPerKeyAndTarget) {
  Scheduler scheduler;
  std::vector<std::string> calls;
  scheduler.scheduleOnce([&](float) { calls.push_back("A/x"); }, &targetA, 0.5f, "x");
  scheduler.scheduleOnce([&](float) { calls.push_back("A/y"); }, &targetA, 0.0f, "y");
  scheduler.scheduleOnce([&](float) { calls.push_back("B/x"); }, &targetB, 1.0f, "x");
  EXPECT_TRUE(scheduler.isScheduled("x", &targetA));
  EXPECT_FALSE(scheduler.isScheduled("x", &targetC));

  scheduler.update(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"A/y"});
  // Without this, B's one-shot would reach its 1.0 s in the next update, which brings the total to
  // 1.1 s. A's "x" must not be affected by it.
  scheduler.unschedule("x", &targetB);
  scheduler.update(1.0f);
  // A further second shows that the one-shot "x" does not fire again.
  scheduler.update(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"A/y", "A/x"}));
  EXPECT_FALSE(scheduler.isScheduled("x", &targetA));
}

TEST(Scheduler, APausedTargetsTimeStandsStill) {
  Scheduler scheduler;
  int updates = 0, fired = 0, other = 0;
  scheduler.scheduleUpdate([&](float) { ++updates; }, &targetA, 0, false);
  scheduler.scheduleOnce([&](float) { ++fired; }, &targetA, 1.0f, "once");
  scheduler.schedule([&](float) { ++other; }, &targetB, 0.0f, false, "b");

  scheduler.update(0.6f);
  scheduler.pauseTarget(&targetA);
  EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
  // Ten seconds would be far more than the one-shot still needs; none of it may count for A, whose
  // timer stays at 0.6 s.
  scheduler.update(10.0f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(other, 2);  // other targets go on

  scheduler.resumeTarget(&targetA);
  scheduler.update(0.3f);  // 0.9 s counted so far
  EXPECT_EQ(fired, 0);
  // 0.6 + 0.3 + 0.1 reaches the 1.0 s delay. The per-frame update has then run three times: once
  // before the pause and twice after it.
  scheduler.update(0.1f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(updates, 3);
}

TEST(Scheduler, SchedulingPausedPausesTheTarget) {
  Scheduler scheduler;
  int calls = 0;
  // The argument true registers the timer paused, so the first update passes it by until
  // resumeTarget is called.
  scheduler.schedule([&](float) { ++calls; }, &targetA, 0.0f, true, "k");
  scheduler.update(1.0f);
  EXPECT_EQ(calls, 0);
  scheduler.resumeTarget(&targetA);
  scheduler.update(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST(Scheduler, TimeScaleStretchesTime) {
  Scheduler scheduler;
  float seen = 0.0f;
  int fired = 0;
  scheduler.scheduleUpdate([&](float dt) { seen = dt; }, &targetA, 0, false);
  scheduler.scheduleOnce([&](float) { ++fired; }, &targetB, 1.0f, "once");
  // The scale applies to the dt given to per-frame updates and to timer time alike: each 1.0 s
  // step counts as 0.5 s, so the 1.0 s one-shot needs two updates.
  scheduler.setTimeScale(0.5f);
  scheduler.update(1.0f);
  EXPECT_FLOAT_EQ(seen, 0.5f);
  EXPECT_EQ(fired, 0);
  scheduler.update(1.0f);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunOnTheNextUpdateInOrder) {
  Scheduler scheduler;
  std::vector<int> order;
  // The worker only queues the functions. They write to the vector later, on the thread that calls
  // update, so the vector itself needs no lock.
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      scheduler.performFunctionInMainThread([&order, i] { order.push_back(i); });
  });
  // Joining first guarantees that all 100 functions are queued before the nested one below and
  // before the update that drains them.
  worker.join();
  EXPECT_TRUE(order.empty());
  // A function queued while the queue drains waits for the next update.
  scheduler.performFunctionInMainThread(
      [&] { scheduler.performFunctionInMainThread([&] { order.push_back(-1); }); });
  // A step of zero still drains the queue, so queued functions do not depend on time passing.
  scheduler.update(0.0f);
  // Exactly 100 entries: the outer function has run too, but the -1 it queued must not be here
  // yet. Being fatal, the check also guards the indexing below.
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  scheduler.update(0.0f);
  EXPECT_EQ(order.back(), -1);
}

// --- connections ------------------------------------------------------------------------

// One way of scheduling through a connection; each is due on the next update.
struct ConnectKind {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing and get the
  // scheduler passed in.
  Connection (*connect)(Scheduler&, eng::SchedulerCallback, void* target);
  friend void PrintTo(const ConnectKind& kind, std::ostream* os) { *os << kind.name; }
};

// Runs each TEST_P below once per ConnectKind, so the same promises are checked for per-frame
// updates, repeating timers and one-shots.
class SchedulerConnection : public ::testing::TestWithParam<ConnectKind> {
 protected:
  // Hides the kind from the tests. The callback is moved on, so whatever it captured ends up with
  // the scheduler and not in a leftover copy here.
  Connection connect(Scheduler& scheduler, eng::SchedulerCallback callback, void* target) {
    return GetParam().connect(scheduler, std::move(callback), target);
  }
};

TEST_P(SchedulerConnection, EndedBeforeTheTickItsCallbackNeverRuns) {
  Scheduler scheduler;
  int calls = 0, others = 0;
  {
    // Ended by its destructor at the closing brace, while the one on targetB below is ended by an
    // explicit disconnect.
    const Connection scoped = connect(
        scheduler, [&](float) { ++calls; }, &targetA);
    EXPECT_TRUE(scoped.connected());
  }
  Connection ended = connect(
      scheduler, [&](float) { ++calls; }, &targetB);
  ended.disconnect();
  EXPECT_FALSE(ended.connected());
  // What else the target has stays.
  scheduler.schedule([&](float) { ++others; }, &targetA, 0.0f, false, "other");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(others, 2);
  // The kinds leave different traces, either an update or a timer under "k", so both are queried;
  // whichever applies must be gone.
  EXPECT_FALSE(scheduler.isUpdateScheduled(&targetA));
  EXPECT_FALSE(scheduler.isScheduled("k", &targetA));
}

TEST_P(SchedulerConnection, EndedInsideItsOwnCallbackItRunsOnceAndStaysWhole) {
  Scheduler scheduler;
  std::vector<std::string> calls;
  // Declared before connecting because the callback refers to it. Being optional, it can be
  // destroyed from inside the callback.
  std::optional<Connection> held;
  // The callback uses what it captured after ending its own connection.
  held = connect(
      scheduler,
      [&, name = std::string("captured by value")](float) {
        // Ends the connection while its callback is still running. The next line reads a captured
        // string, so the scheduler has to keep the callable alive until it returns.
        held.reset();
        calls.push_back(name);
      },
      &targetA);
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"captured by value"});
}

TEST_P(SchedulerConnection, AnOwnerDestroyedEarlierInTheSameUpdateIsNeverCalledBack) {
  Scheduler scheduler;
  int calls = 0;
  // Stands for an object that holds its own connection: destroying it destroys the member, which
  // unschedules the callback.
  struct Owner {
    Connection scheduled;
  };
  auto owner = std::make_unique<Owner>();
  owner->scheduled = connect(
      scheduler, [&calls](float) { ++calls; }, owner.get());
  // Runs first in the update and destroys the owner before its turn comes.
  scheduler.scheduleUpdate([&](float) { owner.reset(); }, &targetC, Scheduler::kSystemPriority,
                           false);
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(calls, 0);
}

TEST_P(SchedulerConnection, OutlivingTheSchedulerIsSafe) {
  auto scheduler = std::make_unique<Scheduler>();
  int calls = 0;
  Connection outliving = connect(
      *scheduler, [&calls](float) { ++calls; }, &targetA);
  // From here on the connection refers to a scheduler that no longer exists, so both connected()
  // and disconnect() must work without reaching into it.
  scheduler.reset();
  EXPECT_FALSE(outliving.connected());
  outliving.disconnect();
  EXPECT_EQ(calls, 0);
}

// Zero interval, zero delay or a per-frame update makes each kind due on the next update, which
// the tests count on. Both timer kinds use the key "k" that the first test looks up.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SchedulerConnection,
    ::testing::Values(
        ConnectKind{"update",
                    [](Scheduler& scheduler, eng::SchedulerCallback callback, void* target) {
                      return scheduler.connectUpdate(std::move(callback), target, 0, false);
                    }},
        ConnectKind{"repeatingTimer",
                    [](Scheduler& scheduler, eng::SchedulerCallback callback, void* target) {
                      return scheduler.connectTimer(std::move(callback), target, 0.0f, false, "k");
                    }},
        ConnectKind{"oneShot",
                    [](Scheduler& scheduler, eng::SchedulerCallback callback, void* target) {
                      return scheduler.connectOnce(std::move(callback), target, 0.0f, "k");
                    }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SchedulerConnection, EndsOnlyItsOwnCallbackNotOneThatReplacedIt) {
  Scheduler scheduler;
  int first = 0, replacement = 0, update = 0;
  Connection timer = scheduler.connectOnce([&](float) { ++first; }, &targetA, 0.0f, "k");
  Connection perFrame = scheduler.connectUpdate([&](float) { ++update; }, &targetA, 0, false);
  // Same key and target as the connected timer, so it takes that timer's place and the connection
  // has nothing left to end.
  scheduler.scheduleOnce([&](float) { ++replacement; }, &targetA, 0.0f, "k");
  scheduler.scheduleUpdate([&](float) { ++update; }, &targetA, 0, false);
  EXPECT_FALSE(timer.connected());
  EXPECT_FALSE(perFrame.connected());
  // A disconnect that went by key and target would now remove the replacements. Neither call may
  // touch them.
  timer.disconnect();
  perFrame.disconnect();
  scheduler.update(0.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(replacement, 1);
  // Both per-frame callbacks raise the same counter, so 1 means that exactly one of them ran.
  EXPECT_EQ(update, 1);
}

TEST(SchedulerConnection, ReportsWhetherItsCallbackIsStillScheduled) {
  Scheduler scheduler;
  const auto idle = [](float) {};
  const Connection once = scheduler.connectOnce(idle, &targetA, 0.0f, "once");
  // Repeat 1 means two calls, so the connection stays up after the first update and drops with the
  // second.
  const Connection twice = scheduler.connectTimer(idle, &targetA, 0.0f, 1, 0.0f, false, "twice");
  const Connection ofB = scheduler.connectUpdate(idle, &targetB, 0, false);
  // Its interval of 1.0 s is longer than the 0.2 s played here, so it can end only through an
  // unschedule call.
  const Connection ofC = scheduler.connectTimer(idle, &targetC, 1.0f, false, "c");
  scheduler.update(0.1f);
  EXPECT_FALSE(once.connected()) << "fired its only time";
  EXPECT_TRUE(twice.connected());
  scheduler.update(0.1f);
  EXPECT_FALSE(twice.connected()) << "fired its last time";
  scheduler.unscheduleAllForTarget(&targetB);
  EXPECT_FALSE(ofB.connected());
  EXPECT_TRUE(ofC.connected());
  scheduler.unscheduleAll();
  EXPECT_FALSE(ofC.connected());
}

TEST(SchedulerConnection, ACallbackHoldingAnotherConnectionEndsItWhenReleased) {
  auto scheduler = std::make_unique<Scheduler>();
  int inner = 0;
  // Scheduled ahead of the one-shot, so it fires once in the first update. Its connection is then
  // moved into the one-shot's callback, which becomes the sole owner.
  Connection innerTimer =
      scheduler->connectTimer([&](float) { ++inner; }, &targetB, 0.0f, false, "in");
  // The one-shot owns the other's connection: releasing the one-shot after it fired ends it.
  const Connection outer =
      scheduler->connectOnce([held = std::make_shared<Connection>(std::move(innerTimer))](float) {},
                             &targetA, 0.0f, "out");
  scheduler->update(0.1f);
  scheduler->update(0.1f);
  EXPECT_EQ(inner, 1);
  EXPECT_FALSE(scheduler->isScheduled("in", &targetB));

  // The same while the scheduler itself is destroyed.
  Connection lasting = scheduler->connectTimer([](float) {}, &targetB, 0.0f, false, "in");
  const Connection holder =
      scheduler->connectTimer([held = std::make_shared<Connection>(std::move(lasting))](float) {},
                              &targetA, 1.0f, false, "holder");
  // Destroying the scheduler destroys the holder's callback, and with it a connection to a timer
  // of the same scheduler. That disconnect arrives in the middle of the teardown and must cope
  // with it.
  scheduler.reset();
  EXPECT_FALSE(holder.connected());
}

TEST(Scheduler, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  test::LogCapture logs;
  Scheduler scheduler;
  int after = 0;
  // Registered first, so the throw comes before "good" has had its turn; after == 1 shows that the
  // pass went on.
  scheduler.schedule([](float) { throw std::runtime_error("boom"); }, &targetA, 0.0f, false, "bad");
  scheduler.schedule([&](float) { ++after; }, &targetB, 0.0f, false, "good");
  scheduler.update(0.1f);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(logs.count("timer: boom"), 1);
}

}  // namespace
