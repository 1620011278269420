// What owners pay for their scheduled callbacks: one update with many due, and scheduling
// then dropping a batch of one-shots, by target and key or through connections (items per
// second = callbacks).

#include <benchmark/benchmark.h>

#include <vector>

#include "eng/base/connection.h"
#include "eng/sched/scheduler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One owner per callback, so each has a target of its own.
std::vector<int> owners(benchmark::State& state) {
  return std::vector<int>(static_cast<std::size_t>(state.range(0)));
}

void BM_UpdateWithRepeatingTimers(benchmark::State& state) {
  eng::Scheduler scheduler;
  std::vector<int> targets = owners(state);
  std::vector<eng::Connection> held;
  const bool connected = state.range(1) != 0;
  int calls = 0;
  for (int& target : targets) {
    auto tick = [&calls](float) { ++calls; };
    if (connected) {
      held.push_back(scheduler.connectTimer(tick, &target, 0.0f, false, "tick"));
    } else {
      scheduler.schedule(tick, &target, 0.0f, false, "tick");
    }
  }
  for (auto _ : state) scheduler.update(kFrame);
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateWithRepeatingTimers)
    ->ArgNames({"timers", "connected"})
    ->ArgsProduct({{100, 1000}, {0, 1}});

// Schedules one one-shot per owner, then every owner drops its own, as destructors do.
void BM_ScheduleThenDropByTarget(benchmark::State& state) {
  eng::Scheduler scheduler;
  std::vector<int> targets = owners(state);
  for (auto _ : state) {
    for (int& target : targets) scheduler.scheduleOnce([](float) {}, &target, 1.0f, "once");
    for (int& target : targets) scheduler.unscheduleAllForTarget(&target);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScheduleThenDropByTarget)->ArgName("owners")->Arg(100)->Arg(1000);

void BM_ScheduleThenDropByConnection(benchmark::State& state) {
  eng::Scheduler scheduler;
  std::vector<int> targets = owners(state);
  std::vector<eng::Connection> held;
  held.reserve(targets.size());
  for (auto _ : state) {
    for (int& target : targets)
      held.push_back(scheduler.connectOnce([](float) {}, &target, 1.0f, "once"));
    held.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScheduleThenDropByConnection)->ArgName("owners")->Arg(100)->Arg(1000);

}  // namespace
