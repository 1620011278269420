#pragma once
// The main scene as the tower frame benchmark plays it: a running screen on the game's
// design resolution whose stack has been landed to a given height, perfect floor after
// perfect floor, with every camera step finished and the next floor flying.

#include "eng/base/clock.h"
#include "eng/render/renderer.h"
#include "game/main_scene.h"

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

  // False when the renderer or the screen cannot be built. With floors 0 the scene is Ready:
  // the first floor flies, the run has not started.
  [[nodiscard]] bool build(int floors);
  // Ends the run with a miss and waits for the game-over panel to settle; false without it.
  [[nodiscard]] bool endRun();
  // One frame of game time, drawn.
  void frame();
  // Stops the floor in play right over the one below and taps the play field.
  void landPerfectFloor();
  [[nodiscard]] const eng::RenderStats& getFrameStats() const { return renderer_.getFrameStats(); }
  // Wall time of building the main scene, as the splash does.
  [[nodiscard]] double getBuildMillis() const { return buildMillis_; }

 private:
  // Game time passes without drawing (the director has no renderer meanwhile).
  void advanceUndrawn(float seconds);
  // Stops the floor in play `offset` points off the one below and taps the play field.
  void dropFloor(float offset);

  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  eng::Renderer renderer_;
  MainScene* screen_ = nullptr;  // in the running scene
  double buildMillis_ = 0.0;
};

}  // namespace bench
