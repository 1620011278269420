#pragma once
// SessionTimer: the two host requests of a usage session (the more-games data and the
// rating prompt), sent 2 s after the start and 2 s after each return from a long absence.
// It is the scheduler target of those one-shots and drops them when destroyed.

#include "eng/base/connection.h"
#include "eng/base/ref.h"

class SessionTimer : public eng::Ref {
 public:
  // Seconds from the start (or the return) to the requests.
  static constexpr float kDelaySeconds = 2.0F;

  SessionTimer() = default;
  SessionTimer(const SessionTimer&) = delete;
  SessionTimer& operator=(const SessionTimer&) = delete;

  // Schedule onSessionStartTimer (onSessionResumeTimer) once, kDelaySeconds later.
  void sessionStart();
  void sessionResume();

  // The scheduled callbacks; both send the session's requests. The argument is not used.
  void onSessionStartTimer(float dt);
  void onSessionResumeTimer(float dt);

 private:
  // Asks for the callback once under the key, held by the slot (replacing what it held).
  void scheduleOnce(eng::Connection& slot, void (SessionTimer::*callback)(float), const char* key);
  static void sendSessionRequests();

  eng::Connection startTimer_, resumeTimer_;
};
