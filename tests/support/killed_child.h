#pragma once
// A child process killed (SIGKILL) while it works: it reports on a pipe as it goes, the
// parent kills it a given time after its first report and collects every report.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace test {

struct KilledChild {
  bool started = false;  // the child reported before it was killed
  bool killed = false;   // it died of the SIGKILL, not of its own accord
  int status = 0;        // as waitpid gave it
  std::string reports;   // every byte the child wrote on its pipe
};

// Forks a child that runs work(reportFd), which must never return; once the child's first
// report arrives (within 5 s), waits `lifetime`, kills it and reaps it. The caller holds no
// open store or connection across the fork.
inline KilledChild killAfterFirstReport(const std::function<void(int reportFd)>& work,
                                        std::chrono::microseconds lifetime) {
  KilledChild result;
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(99);  // work must not return
  }
  close(fds[1]);
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    close(fds[0]);
    return result;
  }
  pollfd watch{fds[0], POLLIN, 0};
  result.started = poll(&watch, 1, 5000) == 1 && (watch.revents & POLLIN) != 0;
  std::this_thread::sleep_for(lifetime);
  kill(child, SIGKILL);
  waitpid(child, &result.status, 0);
  result.killed = WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL;
  char buffer[4096];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
    result.reports.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  return result;
}

}  // namespace test
