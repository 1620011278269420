// Settings writes: each one a durable SQLite transaction (WAL, synchronous FULL).
// Runs in a temporary folder under $TMPDIR, so the figure is that disk's.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "eng/io/user_default.h"

namespace {

constexpr int kWrites = 10'000;
constexpr int kKeys = 100;  // the game rewrites a few dozen keys over and over

std::string makeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tovira-io-bench-XXXXXX";
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void BM_SettingsWrites(benchmark::State& state) {
  const std::string folder = makeTempFolder();
  if (folder.empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  eng::UserDefault::resetForFolder(folder);
  auto& store = eng::UserDefault::getInstance();
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back("key" + std::to_string(k));

  for (auto _ : state) {
    for (int i = 0; i < kWrites; ++i) {
      if (!store.setIntegerForKey(keys[static_cast<std::size_t>(i % kKeys)], i)) {
        state.SkipWithError("a write failed");
        break;
      }
    }
  }
  state.counters["writes_per_second"] =
      benchmark::Counter(kWrites, benchmark::Counter::kIsIterationInvariantRate);

  eng::UserDefault::resetForFolder(folder);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SettingsWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
