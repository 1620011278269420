#pragma once
// ReplayPlayer: plays the records of a replay file against the running host — touches and
// keys through the engine's dispatcher, moves through the lifecycle, host answers through
// the bridge, and every frame with its recorded step of the virtual clock.

#include <string>

#include "scripted/replay_file.h"

namespace host {

class FrameLoop;
class Lifecycle;

class ReplayPlayer {
 public:
  // Neither is owned.
  ReplayPlayer(FrameLoop& loop, Lifecycle& lifecycle) : loop_(loop), lifecycle_(lifecycle) {}

  // Plays every record in order, capturing the last frame when capturePath is not empty. A
  // window closed by its user ends the replay early; false when the capture failed.
  [[nodiscard]] bool play(const replay::Replay& replay, const std::string& capturePath);

 private:
  bool run(const replay::Frame& record);
  bool run(const replay::Pass& record);
  bool run(const replay::Touches& record);
  bool run(const replay::Key& record);
  bool run(const replay::LifecycleMove& record);
  bool run(const replay::HostAnswer& record);

  FrameLoop& loop_;
  Lifecycle& lifecycle_;
  const std::string* captureLast_ = nullptr;  // set while the last frame plays
};

}  // namespace host
