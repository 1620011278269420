#pragma once
// Listens to the audio device's mixed output for the lifetime of the object,
// so a test can ask how loud the next buffers are. Buffers are counted, not
// timed: a buffer counted after a call was mixed wholly after what the test
// changed before it.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <span>

#include "audio/mix_tap.h"

namespace test {

class MixProbe {
 public:
  MixProbe() {
    eng::setMixTap([this](std::span<const std::int16_t> samples) {
      int peak = 0;
      for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(int{sample}));
      const std::lock_guard lock(mutex_);
      ++buffers_;
      peak_ = std::max(peak_, peak);
      changed_.notify_all();
    });
  }
  ~MixProbe() { eng::setMixTap({}); }
  MixProbe(const MixProbe&) = delete;
  MixProbe& operator=(const MixProbe&) = delete;

  // The largest absolute sample of the next `buffers` mixed buffers; -1 if the device stalls.
  [[nodiscard]] int peakOfNext(int buffers) {
    std::unique_lock lock(mutex_);
    const long target = buffers_ + buffers;
    peak_ = 0;
    const bool mixed =
        changed_.wait_for(lock, std::chrono::seconds(3), [&] { return buffers_ >= target; });
    return mixed ? peak_ : -1;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  long buffers_ = 0;  // guarded by mutex_
  int peak_ = 0;      // guarded by mutex_
};

}  // namespace test
