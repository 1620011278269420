#include "eng/base/clock.h"

#include <chrono>
#include <cmath>

namespace eng {
namespace {
RealClock& realClock() {
  static RealClock clock;
  return clock;
}
Clock*& installedClock() {
  static Clock* clock = nullptr;
  return clock;
}
}  // namespace

Clock& Clock::current() {
  Clock* clock = installedClock();
  return clock != nullptr ? *clock : realClock();
}

void Clock::setCurrent(Clock* clock) { installedClock() = clock; }

std::int64_t RealClock::nowMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void VirtualClock::advanceSeconds(double seconds) {
  micros_ += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

ScopedClock::ScopedClock(Clock& clock) : previous_(installedClock()) { Clock::setCurrent(&clock); }

ScopedClock::~ScopedClock() { Clock::setCurrent(previous_); }

}  // namespace eng
