#pragma once
// The tower test screen as the tower frame benchmark plays it: a running screen on the
// game's design resolution whose stack has been landed to a given height, perfect floor
// after perfect floor, with every camera step finished and the next floor flying.

#include "eng/base/clock.h"
#include "eng/render/renderer.h"
#include "game/tower_test_screen.h"

namespace bench {

// The game's design resolution, also the size of the benchmark's headless target.
inline constexpr int kDesignWidth = 768;
inline constexpr int kDesignHeight = 1363;
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class TowerStack {
 public:
  // Needs a current GL context; the resource root and settings store must be set.
  TowerStack() = default;
  TowerStack(const TowerStack&) = delete;
  TowerStack& operator=(const TowerStack&) = delete;
  ~TowerStack();

  // False when the renderer or the screen cannot be built.
  [[nodiscard]] bool build(int floors);
  // One frame of game time, drawn.
  void frame();
  // Stops the flying floor right above the top one and lets the next one fly.
  void landPerfectFloor();
  [[nodiscard]] const eng::RenderStats& getFrameStats() const { return renderer_.getFrameStats(); }

 private:
  // Game time passes without drawing (the director has no renderer meanwhile).
  void advanceUndrawn(float seconds);

  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  eng::Renderer renderer_;
  TowerTestScreen* screen_ = nullptr;  // the running scene
};

}  // namespace bench
