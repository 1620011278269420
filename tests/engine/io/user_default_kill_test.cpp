// A writer process is killed (SIGKILL) at random moments, many times over:
// every write it acknowledged before dying must be in the store afterwards.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "eng/io/user_default.h"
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

// Reads the reports of one writer until its pipe closes.
std::vector<int> drainReports(int fd) {
  std::vector<int> acknowledged;
  int value = 0;
  while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
    acknowledged.push_back(value);
  }
  return acknowledged;
}

bool waitForFirstReport(int fd) {
  pollfd watch{fd, POLLIN, 0};
  return poll(&watch, 1, 5000) == 1 && (watch.revents & POLLIN) != 0;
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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      runWriter(folder.path(), nextKey, fds[1]);
    }
    close(fds[1]);
    const bool started = waitForFirstReport(fds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(lifeMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::vector<int> acknowledged = drainReports(fds[0]);
    close(fds[0]);
    ASSERT_TRUE(started) << "the writer never acknowledged a write";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;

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
