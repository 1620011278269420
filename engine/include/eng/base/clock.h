#pragma once
// The clock service: all game time is read from Clock::current(). The real
// clock is wall-clock milliseconds since the epoch; a virtual clock advances
// only when told, so scripted runs and tests are repeatable.

#include <cstdint>

namespace eng {

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::int64_t nowMillis() const = 0;

  // The clock in use; the real clock until another is installed.
  static Clock& current();
  // Installs a clock (not owned; it must outlive its use). Null restores the real clock.
  static void setCurrent(Clock* clock);
};

class RealClock final : public Clock {
 public:
  [[nodiscard]] std::int64_t nowMillis() const override;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t startMillis = 0) : micros_(startMillis * 1000) {}
  [[nodiscard]] std::int64_t nowMillis() const override { return micros_ / 1000; }
  void advanceMillis(std::int64_t millis) { micros_ += millis * 1000; }
  // Advances by a fraction of a second, kept to the microsecond so 1/60 s steps do not drift.
  void advanceSeconds(double seconds);

 private:
  std::int64_t micros_;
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
