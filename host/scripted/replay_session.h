#pragma once
// ReplaySession: what --record and --replay add to a run. Before the run it reads the replay
// file, whose seed, first screen and autoplay stand in for the command line's, or fixes the
// seed a recording writes down; it says where the run's virtual clock starts, attaches the
// recorder to the loop, the lifecycle and the script, or plays the file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host_options.h"
#include "scripted/replay_file.h"
#include "scripted/run_recorder.h"

namespace host {

class FrameLoop;
class Lifecycle;
class ScriptPlayer;

class ReplaySession {
 public:
  // Reads the replay file when one is asked for; false (one log line) when it cannot be
  // played. A recording without --seed gets a seed of its own.
  [[nodiscard]] bool prepare(HostOptions& options);
  // A recording or a replay keeps every step of its time on a virtual clock.
  [[nodiscard]] bool isActive() const { return recording_ || replay_.has_value(); }
  [[nodiscard]] bool isReplay() const { return replay_.has_value(); }
  // Where the run's virtual clock starts.
  [[nodiscard]] std::int64_t startMillis() const { return header_.startMillis; }

  // Sets the loop's timing and starts the recorder; false when its file cannot be written.
  [[nodiscard]] bool attach(const HostOptions& options, FrameLoop& loop, Lifecycle& lifecycle,
                            ScriptPlayer& player);
  // Plays the replay file; false when a step of it failed.
  [[nodiscard]] bool play(FrameLoop& loop, Lifecycle& lifecycle,
                          const std::string& capturePath) const;

 private:
  bool load(const std::string& path);

  replay::Header header_;
  std::optional<replay::Replay> replay_;
  std::unique_ptr<RunRecorder> recorder_;
  bool recording_ = false;
};

}  // namespace host
