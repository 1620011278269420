/*
 * Carries out script commands in turn, with std::visit choosing the run overload by the command's
 * type. An overload returns true to go on and false to stop; play then asks the loop whether the
 * window is still open, to tell a failed line from a closed window. Press, move and release share
 * pressedAt_, which rejects them when they come out of order. lineNumber_ is set before each
 * command runs, so that fail can name the line.
 */
#include "scripted/script_player.h"

#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/event/event_dispatcher.h"
#include "eng/scene/director.h"
#include "frame_loop.h"
#include "lifecycle.h"
#include "scripted/tree_dump.h"

namespace host {
namespace {

constexpr int kScriptTouchId = 0;

}  // namespace

bool ScriptPlayer::play(const std::vector<script::Line>& lines) {
  for (const script::Line& line : lines) {
    lineNumber_ = line.number;
    const bool ok = std::visit([this](const auto& command) { return run(command); }, line.command);
    // A window closed by its user ends the script early without failing it.
    if (!ok) return !loop_.isOpen();
  }
  return true;
}

// The result is false in every case, so a caller can log and stop in one return statement.
bool ScriptPlayer::fail(const char* message) {
  eng::log("host", "%s: %s", eng::formatString("script line %d", lineNumber_).c_str(), message);
  return false;
}

void ScriptPlayer::touch(eng::EventTouch::EventCode code, const eng::Vec2& point) {
  const int ids[] = {kScriptTouchId};
  const eng::Vec2 points[] = {point};
  eng::EventDispatcher::getInstance().dispatchTouches(code, ids, points);
}

bool ScriptPlayer::run(const script::Wait& command) { return loop_.runFor(command.millis); }

// A frame runs between press and release, so the finger is down for that frame; the release is
// sent only if runFrame returns true.
bool ScriptPlayer::run(const script::Tap& command) {
  if (!run(script::Press{command.point})) return false;
  return loop_.runFrame() && run(script::Release{});
}

bool ScriptPlayer::run(const script::Press& command) {
  if (pressedAt_.has_value()) return fail("press while already pressed (release first)");
  pressedAt_ = command.point;
  touch(eng::EventTouch::EventCode::BEGAN, command.point);
  return true;
}

bool ScriptPlayer::run(const script::Move& command) {
  if (!pressedAt_.has_value()) return fail("move without a press");
  // Release carries no coordinates and ends at this point: press 10 10, move 50 60, release ends
  // at 50 60.
  pressedAt_ = command.point;
  touch(eng::EventTouch::EventCode::MOVED, command.point);
  return true;
}

bool ScriptPlayer::run(const script::Release&) {
  if (!pressedAt_.has_value()) return fail("release without a press");
  touch(eng::EventTouch::EventCode::ENDED, *pressedAt_);
  // Cleared after the touch is sent, since ENDED still needs the point.
  pressedAt_.reset();
  return true;
}

bool ScriptPlayer::run(const script::Key& command) {
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  dispatcher.dispatchKeyPressed(command.code);
  dispatcher.dispatchKeyReleased(command.code);
  return true;
}

// The time has to pass between the two moves to count as time in the background.
bool ScriptPlayer::run(const script::Background& command) {
  lifecycle_.moveToBackground();
  loop_.passTime(command.millis);
  lifecycle_.moveToForeground();
  return true;
}

bool ScriptPlayer::run(const script::HostAnswer& command) {
  if (hostAnswerListener_) hostAnswerListener_(command);
  ZoUtils::hostCallback(command.code, command.text.c_str(), command.type);
  return true;
}

bool ScriptPlayer::run(const script::Screenshot& command) {
  return loop_.runFrameAndCapture(command.path) || fail("the screenshot was not saved");
}

bool ScriptPlayer::run(const script::DumpTree& command) {
  const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (scene == nullptr) return fail("dump-tree: no scene is running yet");
  return writeTree(*scene, command.path) || fail("the tree was not written");
}

}  // namespace host
