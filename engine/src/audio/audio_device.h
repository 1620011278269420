#pragma once
// The audio device and its mixer channels. Opens the system's sound device
// and, when there is none (headless machines, CI), SDL's dummy driver, which
// mixes in real time into nothing, so ids and states behave as on a device.

#include <string>
#include <vector>

#include "audio/finished_channels.h"

struct Mix_Chunk;

namespace eng {

class AudioDevice {
 public:
  explicit AudioDevice(int channels);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  [[nodiscard]] bool isOpen() const { return open_; }
  // The SDL audio driver in use ("dummy" after the fallback); empty when nothing opened.
  [[nodiscard]] const std::string& driverName() const { return driverName_; }
  [[nodiscard]] int channelCount() const { return channels_; }

  // Starts the chunk on a free channel at the volume (0..1); false when the mixer refuses.
  [[nodiscard]] bool play(int channel, Mix_Chunk* chunk, bool loop, float volume);
  // Stops the channel and frees it; its end is not reported by takeFinished.
  void halt(int channel);
  void pause(int channel);
  void resume(int channel);
  void setVolume(int channel, float volume);
  // Main thread: channels whose sound ended by itself since the last call; they are free.
  [[nodiscard]] std::vector<int> takeFinished() { return finished_.take(); }

 private:
  bool openWithDriver(const char* driver);
  void close();

  int channels_;
  bool open_ = false;
  bool subsystemUp_ = false;
  std::string driverName_;
  FinishedChannels finished_;
};

}  // namespace eng
