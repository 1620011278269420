// ZoUtils: engine-clock time, date stamps, host uptime and the click throttle.

#include <cstdlib>
#include <ctime>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/clock.h"

// Steady-clock time of the last accepted click, by name.
std::map<std::string, std::int64_t> ZoUtils::s_canClickLastTimeMap;

namespace {

std::tm localNow() {
  const auto seconds = static_cast<std::time_t>(ZoUtils::millisecond() / 1000);
  std::tm local{};
  // Writes into the caller's own struct, not the shared buffer that localtime uses.
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

std::int64_t ZoUtils::millisecond() { return eng::Clock::current().nowMillis(); }

std::int64_t ZoUtils::steadyMillisecond() { return eng::Clock::current().steadyMillis(); }

std::string ZoUtils::getSystemYMDHMS() {
  const std::tm local = localNow();
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

std::string ZoUtils::getSystemYMD() {
  const std::tm local = localNow();
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

int ZoUtils::getSystemUptime() {
  // An empty or non-numeric answer gives 0.
  return std::atoi(callaction_retstr(zo_host::kSystemUptime, "").c_str());
}

// The first click under a name passes. A refused click does not move the stored time: with an
// interval of 500, clicks at 0, 300 and 600 give true, false, true. A gap of exactly 500 is still
// refused. The steady clock keeps changes of the system time out of this.
bool ZoUtils::canClick(const std::string& name, std::int64_t intervalMs) {
  const std::int64_t now = steadyMillisecond();
  const auto [entry, inserted] = s_canClickLastTimeMap.try_emplace(name, now);
  if (inserted) return true;
  if (now - entry->second > intervalMs) {
    entry->second = now;
    return true;
  }
  return false;
}
