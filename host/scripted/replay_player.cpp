/*
 * Plays a parsed replay by visiting its records in file order and handing each to the run overload
 * for its type. Inputs, moves and host answers are passed on at once, between frames, so they come
 * before the frame that follows them in the file. Only a frame can report failure, and that ends
 * the play.
 */
#include "scripted/replay_player.h"

#include <algorithm>

#include "bridge/zo_utils.h"
#include "eng/event/event_dispatcher.h"
#include "frame_loop.h"
#include "lifecycle.h"

namespace host {
namespace {

// The position of the last frame record, or the end when there is none.
std::size_t lastFrameIndex(const std::vector<replay::Record>& records) {
  const auto last = std::find_if(records.rbegin(), records.rend(), [](const replay::Record& r) {
    return std::holds_alternative<replay::Frame>(r);
  });
  // A reverse iterator's distance to rend() is its index plus one: with the last frame at index 3,
  // the distance is 4 and the result 3.
  return last == records.rend() ? records.size()
                                : static_cast<std::size_t>(records.rend() - last) - 1;
}

}  // namespace

bool ReplayPlayer::play(const replay::Replay& replay, const std::string& capturePath) {
  // Without a path or without a frame this is records.size(), an index the loop never reaches, so
  // nothing is captured.
  const std::size_t captureAt =
      capturePath.empty() ? replay.records.size() : lastFrameIndex(replay.records);
  for (std::size_t i = 0; i < replay.records.size(); ++i) {
    captureLast_ = i == captureAt ? &capturePath : nullptr;
    const bool ok =
        std::visit([this](const auto& record) { return run(record); }, replay.records[i]);
    // A failed frame with the window closed is a normal end; with the window still open it is an
    // error.
    if (!ok) return !loop_.isOpen();
  }
  return true;
}

bool ReplayPlayer::run(const replay::Frame& record) {
  return loop_.runFrame(FrameStep{record.micros, record.dt}, captureLast_);
}

bool ReplayPlayer::run(const replay::Pass& record) {
  loop_.passTime(record.millis);
  return true;
}

bool ReplayPlayer::run(const replay::Touches& record) {
  eng::EventDispatcher::getInstance().dispatchTouches(record.code, record.ids, record.points);
  return true;
}

bool ReplayPlayer::run(const replay::Key& record) {
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  if (record.pressed) {
    dispatcher.dispatchKeyPressed(record.code);
  } else {
    dispatcher.dispatchKeyReleased(record.code);
  }
  return true;
}

bool ReplayPlayer::run(const replay::LifecycleMove& record) {
  if (record.toBackground) {
    lifecycle_.moveToBackground();
  } else {
    lifecycle_.moveToForeground();
  }
  return true;
}

bool ReplayPlayer::run(const replay::HostAnswer& record) {
  ZoUtils::hostCallback(record.code, record.text.c_str(), record.type);
  return true;
}

}  // namespace host
