#pragma once
// Mixer channels whose sound ended, reported from the audio thread and taken
// on the main thread. Each channel carries a generation that the main thread
// bumps when it frees the channel, so a report about a sound that was already
// stopped can never end the next sound started on the same channel.

#include <cstdint>
#include <mutex>
#include <vector>

namespace eng {

class FinishedChannels {
 public:
  explicit FinishedChannels(int channels);

  // Any thread (the audio thread, or the main thread inside a halt): the channel's sound ended.
  void push(int channel);
  // Main thread: the channel is free; reports about its earlier sounds are stale from now on.
  void release(int channel);
  // Main thread: the channels that ended since the last call, stale reports dropped. Each
  // returned channel is released.
  [[nodiscard]] std::vector<int> take();

 private:
  struct Report {
    int channel;
    std::uint32_t generation;
  };

  std::mutex mutex_;
  std::vector<std::uint32_t> generations_;  // guarded by mutex_
  std::vector<Report> reports_;             // guarded by mutex_
};

}  // namespace eng
