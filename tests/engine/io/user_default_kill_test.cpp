// A writer process is killed (SIGKILL) at random moments, many times over:
// every write it acknowledged before dying must be in the store afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "eng/io/user_default.h"
#include "support/killed_child.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::UserDefault;
using Clock = std::chrono::steady_clock;

std::string keyFor(int i) { return "key" + std::to_string(i); }

// The child: writes keys from `first` on as fast as it can, each also as the
// overwritten "last" entry, and reports every acknowledged write on the pipe.
[[noreturn]] void runWriter(const std::string& folder, int first, int reportFd) {
  UserDefault::resetForFolder(folder);
  UserDefault& store = UserDefault::getInstance();
  for (int i = first;; ++i) {
    if (!store.setIntegerForKey(keyFor(i), i) || !store.setIntegerForKey("last", i)) _exit(2);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
}

// The writes a writer reported, in order.
std::vector<int> acknowledgedWrites(const std::string& reports) {
  std::vector<int> acknowledged(reports.size() / sizeof(int));
  std::memcpy(acknowledged.data(), reports.data(), acknowledged.size() * sizeof(int));
  return acknowledged;
}

TEST(UserDefaultKill, EveryAcknowledgedWriteSurvivesSigkill) {
  test::TempFolder folder;
  // The parent holds no open connection while it forks.
  UserDefault::resetForFolder(folder.path());
  test::LogCapture capture;

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifeMicros(0, 30'000);

  const auto deadline = Clock::now() + std::chrono::seconds(5);
  int nextKey = 0;
  int rounds = 0;
  int acknowledgedTotal = 0;
  for (; rounds < 30 && Clock::now() < deadline; ++rounds) {
    const test::KilledChild child = test::killAfterFirstReport(
        [&](int reportFd) { runWriter(folder.path(), nextKey, reportFd); },
        std::chrono::microseconds(lifeMicros(random)));
    const std::vector<int> acknowledged = acknowledgedWrites(child.reports);
    ASSERT_TRUE(child.started && !acknowledged.empty()) << "the writer never acknowledged a write";
    ASSERT_TRUE(child.killed) << "writer failed: " << child.status;

    UserDefault::resetForFolder(folder.path());
    UserDefault& store = UserDefault::getInstance();
    int missing = 0;
    for (const int i : acknowledged) missing += store.getIntegerForKey(keyFor(i), -1) == i ? 0 : 1;
    EXPECT_EQ(missing, 0) << "round " << rounds << " lost writes of " << acknowledged.size();
    EXPECT_GE(store.getIntegerForKey("last", -1), acknowledged.back());
    UserDefault::resetForFolder(folder.path());  // close before the next fork

    acknowledgedTotal += static_cast<int>(acknowledged.size());
    nextKey = acknowledged.back() + 1;
  }
  EXPECT_GE(rounds, 10);
  EXPECT_GE(acknowledgedTotal, rounds);
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();  // the store was never set aside
  RecordProperty("rounds", rounds);
  RecordProperty("acknowledged", acknowledgedTotal);
}

}  // namespace
