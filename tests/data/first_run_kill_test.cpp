// A first run killed (SIGKILL) at random moments, many times over: each record's
// defaults and its first-run marker reach the store all together or not at all, so
// a marked store always holds every default.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "eng/base/value.h"
#include "eng/io/user_default.h"
#include "support/killed_child.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using Defaults = std::vector<std::pair<std::string, eng::Value>>;

// A record: the read that triggers its first run, and every entry that run writes.
struct Record {
  const char* name;
  std::function<void()> firstRead;
  Defaults defaults;
};

Defaults playerDefaults() {
  Defaults defaults = {{"isHave", "isHave"}, {"money", 100}, {"best", 0}, {"userDate", 0}};
  for (const char* flag :
       {"loginAward", "floorAwardReached", "floorAwardGot", "shareAwardReached", "shareAwardGot"}) {
    defaults.emplace_back(flag, false);
  }
  return defaults;
}

Defaults achievementDefaults() {
  Defaults defaults = {{"isHaveAchieve", "isHaveAchieve"}, {"buildTower", 0}};
  for (int value = 0; value < kAchieveCount; ++value) {
    const auto id = static_cast<AchieveCfg>(value);
    for (const std::string& key :
         {AchievementManager::reachedKey(id), AchievementManager::gotKey(id),
          AchievementManager::newKey(id)}) {
      defaults.emplace_back(key, false);
    }
  }
  return defaults;
}

bool holdsDefault(eng::UserDefault& store, const std::string& key, const eng::Value& expected) {
  if (expected.getType() == eng::Value::Type::kString) {
    return store.getStringForKey(key) == expected.asString();
  }
  return store.getInt64ForKey(key, -1) == expected.asInt64();
}

enum class Found { kNothing, kEverything, kPart };

// What a killed first run left in the store of the folder.
Found inspect(const std::string& folder, const Defaults& defaults, std::string& detail) {
  eng::UserDefault::resetForFolder(folder);
  eng::UserDefault& store = eng::UserDefault::getInstance();
  std::size_t present = 0;
  for (const auto& [key, value] : defaults) {
    if (!store.hasKey(key)) continue;
    ++present;
    if (!holdsDefault(store, key, value)) detail += key + " differs; ";
  }
  eng::UserDefault::resetForFolder("");
  if (!detail.empty()) return Found::kPart;
  if (present == 0) return Found::kNothing;
  if (present == defaults.size()) return Found::kEverything;
  detail = std::to_string(present) + " of " + std::to_string(defaults.size()) + " entries";
  return Found::kPart;
}

constexpr char kOpened = 'o';
constexpr char kDone = 'd';

// The child: opens a fresh store, says so on the pipe, runs the first read, says so
// again and waits for its end.
[[noreturn]] void runFirstRun(const std::string& folder, const Record& record, int reportFd) {
  eng::UserDefault::resetForFolder(folder);
  if (eng::UserDefault::getInstance().getStorePath().empty()) _exit(2);
  if (write(reportFd, &kOpened, 1) != 1) _exit(3);
  record.firstRead();
  if (write(reportFd, &kDone, 1) != 1) _exit(3);
  for (;;) pause();
}

// How long one first run takes here, on a store opened beforehand.
Clock::duration timeFirstRun(const std::string& folder, const Record& record) {
  eng::UserDefault::resetForFolder(folder);
  (void)eng::UserDefault::getInstance().getStorePath();
  const auto start = Clock::now();
  record.firstRead();
  const auto took = Clock::now() - start;
  eng::UserDefault::resetForFolder("");  // no store open across the forks
  return took;
}

TEST(FirstRunKill, AKilledFirstRunLeavesEveryDefaultWithTheMarkerOrNothing) {
  const Record records[] = {
      {"player record", [] { (void)UtilInstance::getInstance()->getMoney(); }, playerDefaults()},
      {"achievement records", [] { (void)AchievementManager::getInstance()->getPlayCount(); },
       achievementDefaults()},
  };
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  for (const Record& record : records) {
    SCOPED_TRACE(record.name);
    test::TempFolder folder;
    const auto firstRun = timeFirstRun(folder / "timing", record);
    // Kills spread over twice the time a first run takes. The timed run may be slower than
    // the children's (a cold process), so while no kill has landed inside a run the range
    // halves after each round that finished.
    long longestDelay =
        2 * std::chrono::duration_cast<std::chrono::microseconds>(firstRun).count() + 100;

    const auto deadline = Clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    int killedDuringRun = 0;
    int partRounds = 0;  // rounds that left part of the entries
    std::string firstPart;
    for (; rounds < 100 && Clock::now() < deadline; ++rounds) {
      const std::string roundFolder = folder / std::to_string(rounds);
      const test::KilledChild child = test::killAfterFirstReport(
          [&](int reportFd) { runFirstRun(roundFolder, record, reportFd); },
          std::chrono::microseconds(std::uniform_int_distribution<long>(0, longestDelay)(random)));
      ASSERT_TRUE(child.started) << "the child could not open a store";
      ASSERT_TRUE(child.killed) << "child failed: " << child.status;
      const bool finished = child.reports.find(kDone) != std::string::npos;
      if (!finished) ++killedDuringRun;
      if (finished && killedDuringRun == 0) longestDelay = std::max(1L, longestDelay / 2);

      std::string detail;
      const Found found = inspect(roundFolder, record.defaults, detail);
      if (found == Found::kPart && partRounds++ == 0) firstPart = detail;
      if (finished) {
        EXPECT_EQ(found, Found::kEverything) << "round " << rounds;
      }
    }
    EXPECT_EQ(partRounds, 0) << "rounds left part of the entries, first: " << firstPart;
    EXPECT_GE(rounds, 20);
    EXPECT_GE(killedDuringRun, 1) << "no kill landed during the first run";
    std::printf("%s: first run %lld us, %d rounds, %d killed during the run, %d left a part\n",
                record.name,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(firstRun).count()),
                rounds, killedDuringRun, partRounds);
  }
}

}  // namespace
