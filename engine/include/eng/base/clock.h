#pragma once
// The clock service: all game time is read from Clock::current(). It has two
// readings: wall-clock milliseconds since the epoch (dates, time stamps), which
// jump when the user sets the clock, and a steady reading that never goes back,
// from which every elapsed time and frame delta is measured. A virtual clock
// advances only when told, so scripted runs and tests are repeatable.

#include <cstdint>

namespace eng {

class Clock {
 public:
  virtual ~Clock() = default;
  // Wall-clock milliseconds since the epoch; may jump either way.
  [[nodiscard]] virtual std::int64_t nowMillis() const = 0;
  // Milliseconds from an arbitrary origin; never goes back. For elapsed times.
  [[nodiscard]] virtual std::int64_t steadyMillis() const = 0;

  // The clock in use; the real clock until another is installed.
  static Clock& current();
  // Installs a clock (not owned; it must outlive its use). Null restores the real clock.
  static void setCurrent(Clock* clock);
};

class RealClock final : public Clock {
 public:
  [[nodiscard]] std::int64_t nowMillis() const override;
  [[nodiscard]] std::int64_t steadyMillis() const override;
};

// Both readings start at startMillis and advance together; setting the wall clock moves
// the wall reading alone, as a user setting the device's clock does.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t startMillis = 0) : micros_(startMillis * 1000) {}
  [[nodiscard]] std::int64_t nowMillis() const override {
    return (micros_ + wallShiftMicros_) / 1000;
  }
  [[nodiscard]] std::int64_t steadyMillis() const override { return micros_ / 1000; }
  // Time passes; a negative amount is a programmer error and passes no time.
  void advanceMillis(std::int64_t millis);
  // Advances by a fraction of a second, kept to the microsecond so 1/60 s steps do not drift.
  void advanceSeconds(double seconds);
  // Sets the wall clock forward (or back, when negative) without time passing.
  void shiftWallMillis(std::int64_t millis) { wallShiftMicros_ += millis * 1000; }

 private:
  std::int64_t micros_;
  std::int64_t wallShiftMicros_ = 0;
};

// Installs a clock for the lifetime of the guard, restoring the previous one after.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace eng
