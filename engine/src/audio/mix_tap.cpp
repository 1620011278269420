/*
 * Holds one process-wide callback behind a mutex that stays locked during the call, so a tap must
 * not call setMixTap itself.
 */
#include "audio/mix_tap.h"

#include <mutex>
#include <utility>

namespace eng {
namespace {

std::mutex& tapMutex() {
  static std::mutex mutex;
  return mutex;
}

MixTap& installedTap() {
  static MixTap tap;
  return tap;
}

}  // namespace

void setMixTap(MixTap tap) {
  const std::lock_guard lock(tapMutex());
  installedTap() = std::move(tap);
}

void runMixTap(std::span<const std::int16_t> samples) {
  const std::lock_guard lock(tapMutex());
  if (installedTap()) installedTap()(samples);
}

}  // namespace eng
