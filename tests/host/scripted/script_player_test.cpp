/*
 * Plays scripted commands through a FrameLoop on a headless surface and checks what the event
 * listeners and the clock see. Each play() call turns its commands into numbered lines for a new
 * ScriptPlayer, while the loop, the clock and the lifecycle last for the whole test, so frames and
 * time add up over several calls. The virtual clock makes waits exact and independent of the
 * machine. The dispatcher and the director are singletons, so they are reset after each test.
 */
#include "scripted/script_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/zo_host_protocol.h"
#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/base/value.h"
#include "eng/event/event_custom.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_custom.h"
#include "eng/event/event_listener_keyboard.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/render/renderer.h"
#include "eng/scene/director.h"
#include "frame_loop.h"
#include "headless/headless_surface.h"
#include "lifecycle.h"
#include "support/log_capture.h"

namespace {

using host::script::Line;
namespace script = host::script;

// The program's one surface; like the rendering tests' context it lives until the process
// ends, so the GL driver stays loaded and its own allocations stay attributable to it.
host::HostSurface* sharedSurface() {
  // release() gives up ownership and nothing deletes the surface. It is made on the first call; if
  // that fails, later calls get the same null, which SetUp checks for.
  static host::HostSurface* surface = host::createHeadlessSurface(64, 64).release();
  return surface;
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = sharedSurface();
    ASSERT_NE(surface_, nullptr);
    ASSERT_TRUE(renderer_.init());
    // The same size as the surface, set before the frame loop is built.
    eng::Director::getInstance().setFrameSize({64, 64});
    loop_ = std::make_unique<host::FrameLoop>(*surface_, &clock_);
  }
  void TearDown() override {
    eng::EventDispatcher::getInstance().reset();
    eng::Director::getInstance().reset();
    eng::AutoreleasePool::getInstance().drain();
  }

  bool play(std::vector<script::Command> commands) {
    std::vector<Line> lines;
    // Numbers start at 1, as the size is read before the line is added. Failure messages name
    // these numbers.
    for (auto& command : commands) lines.push_back({static_cast<int>(lines.size()) + 1, command});
    host::ScriptPlayer player(*loop_, lifecycle_);
    return player.play(lines);
  }

  // Records touches as "B x,y" / "M x,y" / "E x,y" in design coordinates.
  void listenToTouches() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    ASSERT_NE(listener, nullptr);
    const auto record = [this](char phase, eng::Touch* touch) {
      // Coordinates are cut to whole numbers, so scripts that use this record should stick to
      // whole points.
      touches_.push_back(std::string(1, phase) + " " +
                         std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                         std::to_string(static_cast<int>(touch->getLocation().y)));
    };
    listener->onTouchBegan = [record](eng::Touch* t, eng::Event*) {
      record('B', t);
      return true;
    };
    listener->onTouchMoved = [record](eng::Touch* t, eng::Event*) { record('M', t); };
    listener->onTouchEnded = [record](eng::Touch* t, eng::Event*) { record('E', t); };
    eng::EventDispatcher::getInstance().addEventListenerWithFixedPriority(listener, 1);
  }

  // The loop keeps a pointer to the clock. Members are destroyed in reverse order, so the clock,
  // the surface pointer and the renderer must stay above loop_.
  eng::VirtualClock clock_;
  host::HostSurface* surface_ = nullptr;  // not owned
  eng::Renderer renderer_;
  std::unique_ptr<host::FrameLoop> loop_;
  host::Lifecycle lifecycle_;
  std::vector<std::string> touches_;
};

TEST_F(ScriptPlayerTest, TouchesArriveInDesignCoordinatesInOrder) {
  listenToTouches();
  // Release carries no point of its own: the touch ends where the last move left it, at 30,40. The
  // single frame counted below belongs to the tap, so press, move and release run none.
  ASSERT_TRUE(play(
      {script::Press{{10, 20}}, script::Move{{30, 40}}, script::Release{}, script::Tap{{5, 6}}}));
  EXPECT_EQ(touches_,
            (std::vector<std::string>{"B 10,20", "M 30,40", "E 30,40", "B 5,6", "E 5,6"}));
  EXPECT_EQ(loop_->getFramesRun(), 1) << "a tap spans one frame";
}

TEST_F(ScriptPlayerTest, WaitRunsFramesForTheTimeOnTheVirtualClock) {
  const std::int64_t start = clock_.nowMillis();
  ASSERT_TRUE(play({script::Wait{500}}));
  EXPECT_EQ(loop_->getFramesRun(), 30);  // 500 ms at 60 frames a second
  // A frame lasts 16.67 ms, which is no whole number of milliseconds, yet 30 of them must add up
  // to exactly 500.
  EXPECT_EQ(clock_.nowMillis() - start, 500);
  ASSERT_TRUE(play({script::Background{2000}}));
  // The count runs on from the first play() call, so an unchanged 30 means that no frame was
  // added. The clock still moves, to 500 + 2000 = 2500 ms.
  EXPECT_EQ(loop_->getFramesRun(), 30) << "no frames in the background";
  EXPECT_EQ(clock_.nowMillis() - start, 2500);
}

TEST_F(ScriptPlayerTest, KeysAndHostAnswersReachTheGame) {
  std::vector<std::string> seen;
  auto* keys = eng::EventListenerKeyboard::create();
  ASSERT_NE(keys, nullptr);
  keys->onKeyPressed = [&seen](eng::KeyCode code, eng::Event*) {
    seen.push_back("down " + std::to_string(static_cast<int>(code)));
  };
  keys->onKeyReleased = [&seen](eng::KeyCode code, eng::Event*) {
    seen.push_back("up " + std::to_string(static_cast<int>(code)));
  };
  eng::EventDispatcher::getInstance().addEventListenerWithFixedPriority(keys, 1);
  auto* custom = eng::EventListenerCustom::create("scriptedEvent", [&seen](eng::EventCustom* e) {
    seen.push_back("event " + static_cast<eng::Value*>(e->getUserData())->asString());
  });
  eng::EventDispatcher::getInstance().addEventListenerWithFixedPriority(custom, 1);

  // The answer's text holds the event name and its value, split at the comma. No wait follows, so
  // the event must have arrived by the time play() returns.
  ASSERT_TRUE(play({script::Key{eng::KeyCode::BACK}, script::Key{eng::KeyCode::MENU},
                    script::HostAnswer{0, zo_host::kCustomEvent, "scriptedEvent,hello"}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"down 6", "up 6", "down 18", "up 18", "event hello"}));
}

TEST_F(ScriptPlayerTest, AFingerOutOfStepFailsNamingTheLine) {
  const std::pair<std::vector<script::Command>, const char*> cases[] = {
      {{script::Release{}}, "script line 1: release without a press"},
      {{script::Wait{0}, script::Move{{1, 1}}}, "script line 2: move without a press"},
      {{script::Press{{1, 1}}, script::Press{{2, 2}}},
       "script line 2: press while already pressed"},
  };
  for (const auto& [commands, message] : cases) {
    // A new capture for each case, so the count of 1 is not disturbed by earlier messages.
    test::LogCapture log;
    EXPECT_FALSE(play(commands)) << message;
    EXPECT_EQ(log.count(message), 1) << message;
    eng::EventDispatcher::getInstance().reset();
  }
}

}  // namespace
