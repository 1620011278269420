/*
 * Runs the scene graph frame by frame: mainLoop() measures the time step, and drawFrame() advances
 * the scheduler, brings in a requested scene, draws, and drains the autorelease pool. A scene
 * change is only noted in nextScene_ and takes effect between update and drawing, so the running
 * scene is not replaced in the middle of its own update. The mapping from design space to frame is
 * kept here as well and recomputed when either size is set.
 */
#include "eng/scene/director.h"

#include <cmath>

#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/base/log.h"
#include "eng/render/renderer.h"
#include "eng/scene/transition_fade.h"

namespace eng {
namespace {
constexpr const char* kTag = "Director";
}  // namespace

Director& Director::getInstance() {
  // Never destroyed: nodes released during process exit still reach the scheduler.
  static auto* director = new Director();
  return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {
  scheduleActionManager();
}

void Director::scheduleActionManager() {
  // The action manager is driven like other scheduled updates, with its own address as the key.
  scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                             Scheduler::kSystemPriority, false);
}

// --- scenes ----------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (runningScene_ != nullptr || nextScene_ != nullptr) {
    log(kTag, "%s: %s", "runWithScene", "a scene is already running; replacing it");
  }
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) {
    log(kTag, "%s: %s", "replaceScene", "null scene");
    return;
  }
  // A second request before the next frame takes the place of the first, whose scene is then not
  // entered.
  nextScene_ = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float seconds, const Color3B& color) {
  // A refused fade (null or running scene) has logged already.
  if (TransitionFade* fade = TransitionFade::create(seconds, scene, color)) replaceScene(fade);
}

bool Director::isInTransition() const {
  return runningScene_ != nullptr && runningScene_->isTransition();
}

// Needs a pending scene: `next` is used without a null test.
void Director::setNextScene() {
  // Taken out first, so that a request made by the callbacks below is kept for the next frame.
  RefPtr<Scene> next = std::move(nextScene_);
  // Keeps the outgoing scene alive after runningScene_ lets go of it.
  RefPtr<Scene> old = runningScene_;
  Node::markSceneGraphChanged();
  auto* transition = dynamic_cast<TransitionFade*>(old.get());
  // The fade's own target is taking over: handOver() completes the exchange, so no exit or enter
  // calls are made here.
  if (transition != nullptr && transition->getInScene() == next.get()) {
    runningScene_ = next;
    transition->handOver();
    return;
  }
  // A transition coming in keeps the old scene running until it is done with it.
  if (old != nullptr && (!next->isTransition() || old->isTransition())) {
    // Also reached when one transition replaces another, since the old one must be ended even
    // though the new one is a transition too.
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  runningScene_ = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

// --- main loop -------------------------------------------------------------------

void Director::startAnimation() {
  // The first step after a restart counts as 0, so the pause does not show up as a jump. A call
  // while already animating skips nothing.
  if (!animating_) skipNextDelta_ = true;
  animating_ = true;
}

void Director::resume() {
  if (paused_) skipNextDelta_ = true;
  paused_ = false;
}

void Director::drawFrame(float dt) {
  if (animating_) {
    if (skipNextDelta_) dt = 0.0f;
    skipNextDelta_ = false;
    deltaTime_ = dt;
    // Pausing stops only the scheduler; scene changes and drawing go on.
    if (!paused_) scheduler_->update(dt);
    // After the update, so a scene requested there is entered and drawn in this same frame.
    if (nextScene_ != nullptr) setNextScene();
    visitRunningScene();
    ++totalFrames_;
  }
  // Last, so that autoreleased objects live through the drawing, and outside the test, so that
  // they do not pile up while the animation is stopped.
  AutoreleasePool::getInstance().drain();
}

void Director::mainLoop() {
  const std::int64_t now = Clock::current().steadyMillis();
  // The first loop, also after reset(), has no earlier time to compare with and gets a step of 0.
  // Later ones turn milliseconds to seconds: 16 becomes 0.016.
  const float dt =
      lastLoopMillis_.has_value() ? static_cast<float>(now - *lastLoopMillis_) / 1000.0f : 0.0f;
  lastLoopMillis_ = now;
  drawFrame(dt);
}

void Director::visitRunningScene() {
  if (renderer_ == nullptr) {
    // The scene is still walked without a renderer, so drawing code must accept null, as
    // Label::draw() does. The notification node is left out here.
    if (runningScene_ != nullptr) runningScene_->visit(nullptr, Mat4::IDENTITY, 0);
    return;
  }
  const Rect& view = mapping_.viewport;
  renderer_->beginFrame();
  renderer_->setProjection(getProjection());
  renderer_->setViewport({static_cast<int>(std::lround(view.getMinX())),
                          static_cast<int>(std::lround(view.getMinY())),
                          static_cast<int>(std::lround(view.size.width)),
                          static_cast<int>(std::lround(view.size.height))});
  renderer_->clear(clearColor_);
  if (runningScene_ != nullptr) runningScene_->visit(renderer_, Mat4::IDENTITY, 0);
  // Visited after the scene, so its commands are added later.
  if (notificationNode_ != nullptr) notificationNode_->visit(renderer_, Mat4::IDENTITY, 0);
  renderer_->render();
}

void Director::setAnimationInterval(double seconds) {
  // Written as a negated test so that NaN is refused too.
  if (!(seconds > 0.0)) {
    log(kTag, "%s: %s", "setAnimationInterval", "the interval must be positive");
    return;
  }
  animationInterval_ = seconds;
}

// --- design resolution -------------------------------------------------------------

void Director::setFrameSize(const Size& size) {
  frameSize_ = size;
  // Starts from the requested design size, not the mapped one, which FIXED_WIDTH and FIXED_HEIGHT
  // adapt to one particular frame.
  mapping_ = computeDesignMapping(frameSize_, requestedDesignSize_, policy_);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // Refuses NaN as well as zero and negative sizes.
  if (!(width > 0.0f && height > 0.0f)) {
    log(kTag, "%s: %s", "setDesignResolutionSize", "the size must be positive");
    return;
  }
  requestedDesignSize_ = Size(width, height);
  policy_ = policy;
  mapping_ = computeDesignMapping(frameSize_, requestedDesignSize_, policy_);
}

Vec2 Director::convertToGL(const Vec2& windowPoint) const {
  return mapping_.windowToDesign(windowPoint, frameSize_.height);
}

Mat4 Director::getProjection() const {
  // Spans the design size, so scene coordinates do not depend on the window; the viewport does the
  // scaling.
  const Size& size = mapping_.designSize;
  return Mat4::orthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f);
}

void Director::setNotificationNode(Node* node) { notificationNode_ = node; }

void Director::reset() {
  nextScene_.reset();
  notificationNode_.reset();
  if (runningScene_ != nullptr) {
    // Moved out first, so runningScene_ is already empty while the exit callbacks run.
    RefPtr<Scene> old = std::move(runningScene_);
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  scheduler_->setTimeScale(1.0f);
  // unscheduleAll() has dropped the action manager's update too; without this, actions would stand
  // still after a reset.
  scheduleActionManager();
  animating_ = true;
  paused_ = false;
  skipNextDelta_ = true;
  animationInterval_ = 1.0 / 60.0;
  totalFrames_ = 0;
  deltaTime_ = 0.0f;
  lastLoopMillis_.reset();
  frameSize_ = Size::ZERO;
  requestedDesignSize_ = Size::ZERO;
  policy_ = ResolutionPolicy::NO_BORDER;
  mapping_ = DesignMapping();
  clearColor_ = Color4F::BLACK;
  Node::markSceneGraphChanged();
}

}  // namespace eng
