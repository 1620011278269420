// A writer process is killed (SIGKILL) at random moments, many times over: while it
// opens the store (recovering the journal its killed predecessor left), while it writes,
// while SQLite checkpoints. Every write it acknowledged before dying must be in the store
// afterwards. The parent checks through a read-only connection that never checkpoints, so
// each writer starts from the journal the last one left behind.
//
// TOVIRA_STORE_KILLS=N asks for N kills without a time limit (the long run of
// bench/engine/io/store-kills); by default a few seconds' worth.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "eng/io/user_default.h"
#include "support/killed_child.h"
#include "support/temp_folder.h"

namespace {

using eng::UserDefault;
using Clock = std::chrono::steady_clock;

constexpr int kStarted = -1;  // reported before the writer opens the store

std::string keyFor(int i) { return "key" + std::to_string(i); }

// The child: reports that it runs, opens the store, then writes keys from `first` on as
// fast as it can, each also as the overwritten "last" entry, and reports every
// acknowledged write on the pipe.
[[noreturn]] void runWriter(const std::string& folder, int first, int reportFd) {
  if (write(reportFd, &kStarted, sizeof kStarted) != static_cast<ssize_t>(sizeof kStarted)) {
    _exit(3);
  }
  UserDefault::resetForFolder(folder);
  UserDefault& store = UserDefault::getInstance();
  for (int i = first;; ++i) {
    if (!store.setIntegerForKey(keyFor(i), i) || !store.setIntegerForKey("last", i)) _exit(2);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
}

// The writes a writer reported, in order (without its start report).
std::vector<int> acknowledgedWrites(const std::string& reports) {
  std::vector<int> reported(reports.size() / sizeof(int));
  std::memcpy(reported.data(), reports.data(), reported.size() * sizeof(int));
  std::erase(reported, kStarted);
  return reported;
}

// The store file read without UserDefault: read-only, and never checkpointing on close.
class StoreReader {
 public:
  explicit StoreReader(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(connection_);
      return;
    }
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_prepare_v2(connection_, "SELECT value FROM settings WHERE key = ?1", -1, &select_,
                       nullptr);
  }
  ~StoreReader() {
    sqlite3_finalize(select_);
    sqlite3_close(connection_);
  }
  StoreReader(const StoreReader&) = delete;
  StoreReader& operator=(const StoreReader&) = delete;

  // The integer stored under key; -1 when absent or unreadable.
  int integer(const std::string& key) {
    if (select_ == nullptr) return -1;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 0) : -1;
    sqlite3_reset(select_);
    return value;
  }

 private:
  sqlite3* connection_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

// How many kills, and for how long at most.
struct KillPlan {
  int kills;
  Clock::duration limit;
};

KillPlan killPlan() {
  if (const char* asked = std::getenv("TOVIRA_STORE_KILLS"); asked != nullptr) {
    return {std::max(1, std::atoi(asked)), Clock::duration::max()};
  }
  return {40, std::chrono::seconds(6)};
}

// A third of the writers die within their first 2 ms (opening and recovery), the rest
// within 100 ms (writes and checkpoints).
std::chrono::microseconds lifetime(std::mt19937& random) {
  std::uniform_int_distribution<int> phase(0, 2);
  std::uniform_int_distribution<int> early(0, 2'000);
  std::uniform_int_distribution<int> late(0, 100'000);
  return std::chrono::microseconds(phase(random) == 0 ? early(random) : late(random));
}

std::vector<std::string> filesSetAside(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(UserDefaultKill, EveryAcknowledgedWriteSurvivesSigkillAtAnyMoment) {
  test::TempFolder folder;
  const std::string storeFile = folder / "UserDefault.sqlite";
  UserDefault::resetForFolder(folder.path());  // the parent holds no connection while it forks

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const KillPlan plan = killPlan();
  const auto deadline =
      plan.limit == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + plan.limit;

  int nextKey = 0;
  int rounds = 0;
  int killedBeforeFirstWrite = 0;
  int acknowledgedTotal = 0;
  for (; rounds < plan.kills && Clock::now() < deadline; ++rounds) {
    const test::KilledChild child = test::killAfterFirstReport(
        [&](int reportFd) { runWriter(folder.path(), nextKey, reportFd); }, lifetime(random));
    ASSERT_TRUE(child.started) << "the writer never started";
    ASSERT_TRUE(child.killed) << "writer failed: " << child.status;
    const std::vector<int> acknowledged = acknowledgedWrites(child.reports);
    if (acknowledged.empty()) {
      ++killedBeforeFirstWrite;
      continue;
    }

    StoreReader reader(storeFile);
    int missing = 0;
    for (const int i : acknowledged) missing += reader.integer(keyFor(i)) == i ? 0 : 1;
    ASSERT_EQ(missing, 0) << "round " << rounds << " lost writes of " << acknowledged.size();
    ASSERT_GE(reader.integer("last"), acknowledged.back());
    acknowledgedTotal += static_cast<int>(acknowledged.size());
    nextKey = acknowledged.back() + 1;
  }
  EXPECT_GE(rounds, std::min(plan.kills, 10));
  EXPECT_GT(acknowledgedTotal, 0);
  EXPECT_GT(killedBeforeFirstWrite, 0) << "no writer was killed while it opened the store";
  EXPECT_EQ(filesSetAside(folder.path()), std::vector<std::string>())
      << "a killed writer left a store that looked damaged";
  RecordProperty("rounds", rounds);
  RecordProperty("killedBeforeFirstWrite", killedBeforeFirstWrite);
  RecordProperty("acknowledged", acknowledgedTotal);
  std::printf("%d kills, %d before the first write, %d acknowledged writes kept\n", rounds,
              killedBeforeFirstWrite, acknowledgedTotal);
}

}  // namespace
