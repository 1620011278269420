// The first-run write of the player record and of the achievement records: their defaults
// and marker go to a fresh settings store on disk (WAL, synchronous FULL), so the figure is
// that of the disk under $TMPDIR. The store is opened before the clock runs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "eng/io/user_default.h"

namespace {

std::string makeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tovira-data-bench-XXXXXX";
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Times firstRead on a fresh, already opened store in each iteration.
void timeFirstRun(benchmark::State& state, const std::function<void()>& firstRead) {
  const std::string folder = makeTempFolder();
  if (folder.empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::UserDefault::resetForFolder(folder + "/" + std::to_string(run++));
    if (eng::UserDefault::getInstance().getStorePath().empty()) {
      state.SkipWithError("cannot open a store");
      break;
    }
    state.ResumeTiming();
    firstRead();
  }
  eng::UserDefault::resetForFolder("");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void BM_PlayerRecordFirstRun(benchmark::State& state) {
  timeFirstRun(state, [] { benchmark::DoNotOptimize(UtilInstance::getInstance()->getMoney()); });
}
BENCHMARK(BM_PlayerRecordFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AchievementRecordsFirstRun(benchmark::State& state) {
  timeFirstRun(state,
               [] { benchmark::DoNotOptimize(AchievementManager::getInstance()->getPlayCount()); });
}
BENCHMARK(BM_AchievementRecordsFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
