/*
 * Fades from one scene to another through a solid colour: an overlay covers the outgoing scene,
 * the drawn scene is swapped halfway, and the overlay clears again. The incoming scene is entered
 * at the start and the outgoing one exited only at the end, so both run meanwhile. When time is
 * up, update passes the incoming scene to the director.
 */
#include "eng/scene/transition_fade.h"

#include <algorithm>
#include <cmath>

#include "eng/base/log.h"
#include "eng/scene/director.h"
#include "eng/scene/layer_color.h"

namespace eng {

bool TransitionFade::init(float seconds, Scene* incoming, const Color3B& color) {
  Director& director = Director::getInstance();
  if (incoming == nullptr || incoming == director.getRunningScene()) {
    log("TransitionFade", "%s: %s", "create", "needs an incoming scene that is not running");
    return false;
  }
  if (!Scene::init()) return false;
  duration_ = std::max(0.0f, seconds);
  in_ = incoming;
  out_ = director.getRunningScene();
  overlay_ = LayerColor::create(Color4B(color, 0));
  addChild(overlay_);
  return true;
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  if (out_ != nullptr) out_->onExitTransitionDidStart();
  in_->onEnter();
  scheduleUpdate();
}

void TransitionFade::update(float dt) {
  if (done_) return;
  elapsed_ += dt;
  const float half = duration_ / 2.0f;
  showingIn_ = elapsed_ >= half;
  // With a duration of 1, elapsed times 0.25 and 0.75 both give a cover of 0.5. A duration of 0
  // starts at 2, uncovered, and ends in the first update.
  const float progress = half > 0.0f ? std::min(elapsed_ / half, 2.0f) : 2.0f;
  // 0 -> 1 over the first half, 1 -> 0 over the second.
  const float cover = progress <= 1.0f ? progress : 2.0f - progress;
  overlay_->setOpacity(static_cast<std::uint8_t>(std::lround(cover * 255.0f)));
  if (elapsed_ >= duration_) {
    done_ = true;
    unscheduleUpdate();
    Director::getInstance().replaceScene(in_);
  }
}

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform,
                           std::uint32_t parentFlags) {
  Scene* shown = showingIn_ ? in_.get() : out_.get();
  // Drawn before the transition's own children, so the overlay lies on top.
  if (shown != nullptr) shown->visit(renderer, parentTransform, parentFlags);
  Scene::visit(renderer, parentTransform, parentFlags);
}

void TransitionFade::handOver() {
  // Set before onExit, which would otherwise shut down the incoming scene too.
  handingOver_ = true;
  onExitTransitionDidStart();
  onExit();
  cleanup();
  in_->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
  Scene::onExit();
  if (out_ != nullptr && out_->isRunning()) {
    out_->onExit();
    out_->cleanup();
  }
  if (!handingOver_ && in_->isRunning()) {
    in_->onExitTransitionDidStart();
    in_->onExit();
    in_->cleanup();
  }
}

}  // namespace eng
