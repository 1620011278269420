#pragma once
// MuAudioControllerBase: what the sound controller keeps per sound key — the
// record of the effect started last, the files registered with the audio
// layer, the position of the file chosen last — and the 0.1 s countdown that
// starts delayed effects and stops effects whose play time is up. The table
// lookups live in MuAudioControllerT. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/connection.h"
#include "eng/base/ref.h"

// The controller's record of one sound key.
struct ConParam {
  enum State : int {
    kIdle = 0,     // nothing started yet
    kWaiting = 1,  // waiting for the delay to run out
    kLimited = 2,  // playing until the play time runs out
    kStarted = 3,  // started or stopped, nothing left to count
  };

  int effectId = -1;          // the effect started last for the key
  float duration = 0.0F;      // play time left, counted while kLimited
  float delay = 0.0F;         // wait left, counted while kWaiting
  std::string name = "none";  // effect key of the file chosen last
  bool paused = false;        // a paused record is not counted down
  bool loop = true;
  int state = kIdle;
  float volume = 1.0F;
};

class MuAudioControllerBase : public eng::Ref {
 public:
  // Interval of the countdown, in seconds.
  static constexpr float kTickInterval = 0.1F;

  // Splits at every separator character; "" gives one empty item, "a:" gives "a" and "".
  static void split(const std::string& text, const std::string& separator,
                    std::vector<std::string>& out);

  // The key's record, created with its initial values when missing; the controller owns it.
  ConParam* getFreeConParam(const std::string& key);
  // Act on the effect started last for the key; a key without a record is ignored.
  void pause(const std::string& key);
  void resume(const std::string& key);
  void stop(const std::string& key);
  // One step of the countdown over every record, in key order.
  void tick(float dt);
  // Stops every effect but the background music, forgets every record, registered file and
  // file position, and empties the audio layer's effect registry.
  void releaseAll();

  // The record of a key, or null (not owned).
  [[nodiscard]] const ConParam* findConParam(const std::string& key) const;
  // How many preloaded keys name the file; 0 when it was never registered.
  [[nodiscard]] int loadCount(const std::string& path) const;

 protected:
  MuAudioControllerBase() = default;

  // On the first play: schedules the countdown (the run seeded the generators at launch).
  void startTicking();
  // True while a listed key's record is counting its play time, or its effect plays or is paused.
  [[nodiscard]] bool isBlocked(const std::string& blockedBy) const;
  [[nodiscard]] bool hasConParam(const std::string& key) const;
  // Registers each file of the list with the audio layer once and counts the key for it.
  void registerFiles(const std::string& files);
  // One of the files by the play mode, remembering the position for the key.
  [[nodiscard]] std::string chooseFile(const std::string& key, const std::string& files,
                                       const std::string& playMode);
  // Resets the key's record for a play of path and starts it unless it waits for a delay;
  // returns the record's effect id.
  int start(const std::string& key, const std::string& path, float duration, float delay, bool loop,
            float volume);

 private:
  // Pauses or resumes the key's record, and its effect once one was started.
  void setPaused(const std::string& key, bool paused);
  [[nodiscard]] std::size_t nextPositionInOrder(const std::string& key, std::size_t count);
  [[nodiscard]] std::size_t nextPositionWithoutRepeat(const std::string& key, std::size_t count,
                                                      std::size_t drawn);
  static void countDown(ConParam& record, float dt);

  std::map<std::string, std::unique_ptr<ConParam>> conParams_;  // one record per key, owned
  std::map<std::string, int> loadedFiles_;  // registered path -> keys preloaded with it
  std::map<std::string, int> lastIndex_;    // key -> position of the file chosen last
  eng::Connection ticking_;                 // the countdown, once started
};
