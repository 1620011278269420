#pragma once
// Sound by id: plays decoded files on the audio device's voices, each start
// giving an id that stays valid (and is never reused) while the sound lives.
// Effects are scaled by the process-wide factor volumeAll unless started or
// set with the absolute flag. Main thread only; the audio thread only reports
// ended sounds, which update() applies.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioDevice;
class SoundCache;

enum class AudioState : int {
  kNone = -1,     // never started, stopped or finished
  kStarting = 0,  // not reported: play() decodes before it returns, so a sound starts playing
  kPlaying = 1,
  kPaused = 2,
};

class AudioEngine {
 public:
  static constexpr int kInvalidId = -1;
  static constexpr int kVoices = 32;

  // The engine, opening the device on first use.
  static AudioEngine& instance();
  // Stops every sound, frees every decoded file and closes the device; the next instance()
  // opens it again.
  static void end();

  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Decodes the file into the cache so a later play starts without delay.
  void preload(const std::string& path);
  // Stops the sounds playing the file and drops it from the cache.
  void uncache(const std::string& path);
  void uncacheAll();
  [[nodiscard]] bool isCached(const std::string& path) const;

  // Starts the file and returns its id, or kInvalidId when the file is missing or undecodable
  // or every voice holds a looping sound. The volume is clamped to 0..1 and remembered; unless
  // absolute it is applied times volumeAll. When all voices are busy the oldest non-looping
  // sound yields its voice; a looping one (the background track) never does.
  [[nodiscard]] int play(const std::string& path, bool loop, float volume, bool absolute);
  void pause(int id);
  void resume(int id);
  void stop(int id);
  [[nodiscard]] AudioState state(int id);
  // Remembers the requested volume and applies it (times volumeAll unless absolute).
  void setVolume(int id, float volume, bool absolute);

  void pauseAll() { pauseAllExcept(kInvalidId); }
  void resumeAll() { resumeAllExcept(kInvalidId); }
  void stopAll() { stopAllExcept(kInvalidId); }
  void pauseAllExcept(int exceptId);
  void resumeAllExcept(int exceptId);
  void stopAllExcept(int exceptId);

  [[nodiscard]] float volumeAll() const { return volumeAll_; }
  // Clamps the value to 0..1, stores it in volumeAll and re-applies to every current sound but
  // exceptId its remembered volume times volumeAll.
  void setAllVolume(float value, int exceptId);
  // Only stores the value in volumeAll; sounds already playing keep their volume.
  void setAllVolumeValue(float value) { volumeAll_ = value; }

  // Applies the sounds that ended on the audio thread: their ids read kNone from now on.
  // Called every frame; the state queries call it too.
  void update();

  // The audio driver in use ("dummy" without a sound device); empty when sound is off.
  [[nodiscard]] std::string driverName() const;

 private:
  struct Voice {
    int channel;
    std::string path;
    bool loop;
    float requestedVolume;
    bool paused;
    std::uint64_t startOrder;
  };

  AudioEngine();
  [[nodiscard]] Voice* findVoice(int id);
  [[nodiscard]] int acquireChannel(const std::string& path);
  [[nodiscard]] int nextId();
  [[nodiscard]] float appliedVolume(float requested, bool absolute) const;
  void removeVoice(std::map<int, Voice>::iterator voice);
  void haltVoice(std::map<int, Voice>::iterator voice);
  // Ids of the current sounds but exceptId, so callers may stop sounds while walking them.
  [[nodiscard]] std::vector<int> idsExcept(int exceptId) const;

  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<SoundCache> cache_;
  std::map<int, Voice> voices_;
  std::vector<int> channelIds_;  // id playing on each channel, kInvalidId when free
  int nextId_ = 0;
  std::uint64_t nextStartOrder_ = 0;
  float volumeAll_ = 1.0F;
};

}  // namespace eng
