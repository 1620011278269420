#pragma once
// Director: the one object that runs the game — the running scene, the frame
// step the hosts call, the scheduler and the design resolution.
//
// One frame (drawFrame): scheduler update (which ticks the action manager
// first), the pending scene swap, drawing (the renderer's frame statistics start,
// the framebuffer is cleared, the running scene is visited with the design
// projection and the queue is drawn), autorelease-pool drain. A scene handed to
// runWithScene/replaceScene becomes the running scene at the next frame's swap.

#include <cstdint>
#include <memory>
#include <optional>

#include "eng/action/action_manager.h"
#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/base/ref_ptr.h"
#include "eng/scene/design_resolution.h"
#include "eng/scene/scene.h"
#include "eng/sched/scheduler.h"

namespace eng {

class Renderer;

class Director {
 public:
  static Director& getInstance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // --- scenes ----------------------------------------------------------------
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  // Fades the running scene out to `color` over half the time, then the new one in.
  void replaceSceneWithFade(Scene* scene, float seconds, const Color3B& color = Color3B::BLACK);
  [[nodiscard]] Scene* getRunningScene() const { return runningScene_.get(); }
  // True while the running scene is a transition between two scenes.
  [[nodiscard]] bool isInTransition() const;
  // A node drawn over the running scene every frame, whatever scene runs (a host's launch
  // picture); retained, null for none.
  void setNotificationNode(Node* node);
  [[nodiscard]] Node* getNotificationNode() const { return notificationNode_.get(); }

  // --- main loop -------------------------------------------------------------
  // Stops (starts) the main loop: hosts do not call drawFrame while stopped, and a
  // drawFrame that comes anyway only drains the pool.
  void stopAnimation() { animating_ = false; }
  void startAnimation();
  [[nodiscard]] bool isAnimating() const { return animating_; }
  // Pauses (resumes) game time: frames are drawn, the scheduler does not run.
  void pause() { paused_ = true; }
  void resume();
  [[nodiscard]] bool isPaused() const { return paused_; }
  // One frame of dt seconds. The first frame after startAnimation or resume uses dt = 0,
  // so a long stop does not fire a burst of timers.
  void drawFrame(float dt);
  // drawFrame with dt measured on the steady reading of Clock::current() since the previous
  // call, so setting the wall clock changes no delta.
  void mainLoop();
  void setAnimationInterval(double seconds);
  [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }
  [[nodiscard]] std::uint64_t getTotalFrames() const { return totalFrames_; }
  [[nodiscard]] float getDeltaTime() const { return deltaTime_; }

  // --- design resolution -------------------------------------------------------
  // The window (frame) size in pixels, from the host.
  void setFrameSize(const Size& size);
  [[nodiscard]] const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return policy_; }
  [[nodiscard]] const DesignMapping& getDesignMapping() const { return mapping_; }
  // The design size (the window size when no design resolution is set).
  [[nodiscard]] const Size& getWinSize() const { return mapping_.designSize; }
  [[nodiscard]] const Size& getVisibleSize() const { return mapping_.visibleSize; }
  [[nodiscard]] const Vec2& getVisibleOrigin() const { return mapping_.visibleOrigin; }
  // A window point (pixels, origin top-left) in design coordinates (origin lower-left).
  [[nodiscard]] Vec2 convertToGL(const Vec2& windowPoint) const;
  // The projection the running scene is drawn with (design space onto the viewport).
  [[nodiscard]] Mat4 getProjection() const;

  // --- services ----------------------------------------------------------------
  [[nodiscard]] Scheduler& getScheduler() { return *scheduler_; }
  // Ticked by the scheduler at Scheduler::kSystemPriority, before every user update.
  [[nodiscard]] ActionManager& getActionManager() { return *actionManager_; }
  // The renderer frames are drawn with, made by the host once its context is current;
  // null draws nothing (nodes are still visited). Not owned.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
  // What each frame is cleared to before the scene draws (opaque black by default).
  void setClearColor(const Color4F& color) { clearColor_ = color; }
  [[nodiscard]] const Color4F& getClearColor() const { return clearColor_; }

  // Ends the running and pending scenes, drops every timer and action, restores the defaults.
  void reset();

 private:
  Director();
  ~Director() = default;
  void scheduleActionManager();
  void setNextScene();
  void visitRunningScene();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  Renderer* renderer_ = nullptr;  // not owned
  Color4F clearColor_ = Color4F::BLACK;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  RefPtr<Node> notificationNode_;

  bool animating_ = true;
  bool paused_ = false;
  bool skipNextDelta_ = true;
  double animationInterval_ = 1.0 / 60.0;
  std::uint64_t totalFrames_ = 0;
  float deltaTime_ = 0.0f;
  std::optional<std::int64_t> lastLoopMillis_;  // steady clock time of the previous mainLoop

  Size frameSize_;
  Size requestedDesignSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::NO_BORDER;
  DesignMapping mapping_;
};

}  // namespace eng
