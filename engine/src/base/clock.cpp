/*
 * Gives the program one replaceable time source: the installed clock, or the real one while the
 * slot is null. The slot is a plain pointer, so an installed clock must outlive its installation.
 * Nested ScopedClocks have to end in reverse order, since each restores the pointer it found.
 */
#include "eng/base/clock.h"

#include <chrono>
#include <cmath>

#include "eng/base/assert.h"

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

std::int64_t RealClock::steadyMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void VirtualClock::advanceMillis(std::int64_t millis) {
  ENG_ASSERT(millis >= 0, "time does not pass backwards; shiftWallMillis sets the clock back");
  // Where the assertion does not stop the program, a negative step leaves the time unchanged.
  if (millis > 0) micros_ += millis * 1000;
}

void VirtualClock::advanceSeconds(double seconds) {
  ENG_ASSERT(seconds >= 0, "time does not pass backwards; shiftWallMillis sets the clock back");
  // Rounds to the nearest microsecond: 0.0166667 seconds adds 16667.
  if (seconds > 0) micros_ += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

ScopedClock::ScopedClock(Clock& clock) : previous_(installedClock()) { Clock::setCurrent(&clock); }

ScopedClock::~ScopedClock() { Clock::setCurrent(previous_); }

}  // namespace eng
