/*
 * Keeps the number of the latest SIGTERM or SIGINT in a variable of the type that a signal handler
 * may write, for polling.
 */
#include "stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace host {
namespace {

volatile std::sig_atomic_t received = 0;

void noteStop(int signal) { received = signal; }

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int stopSignal() { return received; }

}  // namespace host
