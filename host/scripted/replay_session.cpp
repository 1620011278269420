/*
 * Takes a run through recording or replaying, with prepare deciding which and filling the header
 * in both cases. It has to be called first, because attach and startMillis rely on what it leaves
 * behind, and play needs a loaded replay. In a recording, the loop, the lifecycle and the script
 * player all report to one recorder owned here.
 */
#include "scripted/replay_session.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "eng/base/clock.h"
#include "eng/base/log.h"
#include "frame_loop.h"
#include "lifecycle.h"
#include "scripted/replay_player.h"
#include "scripted/script_player.h"

namespace host {
namespace {

// 256 x 2^20 = 268,435,456 bytes; the refusal message in load repeats the figure.
constexpr std::uintmax_t kMaxReplayBytes = 256U << 20U;

bool refuse(const std::string& path, const std::string& why) {
  eng::log("host", "%s: %s", ("replay " + path).c_str(), why.c_str());
  return false;
}

}  // namespace

bool ReplaySession::prepare(HostOptions& options) {
  // A replay wins over a recording: with both paths set, recording_ stays false and nothing is
  // written.
  if (!options.replayPath.empty()) {
    if (!load(options.replayPath)) return false;
    options.seed = header_.seed;
    options.scene = header_.scene;
    options.autoplayFloors = header_.autoplayFloors;
    options.autoplayOffsets = header_.autoplayOffsets;
    return true;
  }
  recording_ = !options.recordPath.empty();
  if (!recording_) return true;
  // The seed goes into the options as well as the header, so that the run and its file use the
  // same one.
  if (!options.seed) options.seed = std::random_device{}();
  header_ = {*options.seed, options.virtualClock ? 0 : eng::RealClock().nowMillis(), options.scene,
             options.autoplayFloors, options.autoplayOffsets};
  return true;
}

bool ReplaySession::load(const std::string& path) {
  std::error_code error;
  // Asked before reading, so that an oversized file is never loaded into memory.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return refuse(path, "cannot be read");
  if (size > kMaxReplayBytes) return refuse(path, "is larger than any replay (256 MiB)");
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // A failed open shows up here as well. An empty file sets the fail bit on `text` only, so it
  // goes on to parse, which reports the missing end line.
  if (!file) return refuse(path, "cannot be read");
  replay::ParseResult parsed = replay::parse(text.str());
  if (!parsed.replay) return refuse(path, parsed.error);
  replay_ = std::move(parsed.replay);
  header_ = replay_->header;
  return true;
}

bool ReplaySession::attach(const HostOptions& options, FrameLoop& loop, Lifecycle& lifecycle,
                           ScriptPlayer& player) {
  if (replay_) {
    loop.setPaced(!options.headless);  // a window shows the run at its pace
    return true;
  }
  if (!recording_) return true;
  if (!options.virtualClock) loop.measureRealTime();
  recorder_ = std::make_unique<RunRecorder>(options.recordPath, header_);
  if (!recorder_->isOpen()) return false;
  // The listeners keep this bare pointer, so the session must outlive their last call.
  RunRecorder* recorder = recorder_.get();
  loop.setListener(recorder);
  lifecycle.setMoveListener(
      [recorder](bool toBackground) { recorder->lifecycleMoved(toBackground); });
  player.setHostAnswerListener([recorder](const script::HostAnswer& answer) {
    recorder->hostAnswered(answer.code, answer.type, answer.text);
  });
  return true;
}

bool ReplaySession::play(FrameLoop& loop, Lifecycle& lifecycle,
                         const std::string& capturePath) const {
  ReplayPlayer player(loop, lifecycle);
  return player.play(*replay_, capturePath);
}

}  // namespace host
