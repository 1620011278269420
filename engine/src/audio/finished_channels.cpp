/*
 * Stores each report with the channel's generation at push time; take then returns only reports
 * whose number still matches. One mutex covers both vectors, so a push falls wholly before or
 * after a take or release.
 */
#include "audio/finished_channels.h"

#include <cstddef>

namespace eng {

FinishedChannels::FinishedChannels(int channels)
    : generations_(static_cast<std::size_t>(channels), 0) {
  // Reserved up front so the audio thread does not allocate in the common case.
  reports_.reserve(generations_.size() * 2);
}

void FinishedChannels::push(int channel) {
  const std::lock_guard lock(mutex_);
  if (channel < 0 || static_cast<std::size_t>(channel) >= generations_.size()) return;
  reports_.push_back({channel, generations_[static_cast<std::size_t>(channel)]});
}

void FinishedChannels::release(int channel) {
  const std::lock_guard lock(mutex_);
  if (channel < 0 || static_cast<std::size_t>(channel) >= generations_.size()) return;
  ++generations_[static_cast<std::size_t>(channel)];
}

std::vector<int> FinishedChannels::take() {
  const std::lock_guard lock(mutex_);
  std::vector<int> ended;
  for (const Report& report : reports_) {
    auto& generation = generations_[static_cast<std::size_t>(report.channel)];
    if (report.generation != generation) continue;
    ended.push_back(report.channel);
    // The bump also drops duplicates: of two reports for channel 3 at generation 5, the second
    // meets generation 6 and is skipped.
    ++generation;
  }
  reports_.clear();
  return ended;
}

}  // namespace eng
