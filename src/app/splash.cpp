/*
 * Runs as a chain of steps: the finished entry transition schedules the building of the next
 * scene, and that step either schedules the hand-over or performs it directly. nextScene_ carries
 * the built scene between the last two steps. The layer comes from the factory given at creation.
 */
#include "app/splash.h"

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/scene/director.h"
#include "game/main_scene.h"

eng::Scene* Splash::createScene() {
  return createScene([]() -> eng::Node* { return MainScene::create(nullptr); });
}

eng::Scene* Splash::createScene(MainLayerFactory buildMainLayer) {
  eng::Scene* scene = eng::Scene::create();
  auto* layer = eng::createAutoreleased<Splash>(std::move(buildMainLayer));
  if (scene == nullptr || layer == nullptr) return nullptr;
  scene->addChild(layer);
  return scene;
}

bool Splash::init(MainLayerFactory buildMainLayer) {
  if (!eng::Layer::init()) return false;
  buildMainLayer_ = std::move(buildMainLayer);
  initTime_ = ZoUtils::steadyMillisecond();
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  eng::Layer::onEnterTransitionDidFinish();
  scheduleOnce([this](float dt) { onCreateNextScene(dt); }, 0.0F, "onCreateNextScene");
}

void Splash::onCreateNextScene(float /*dt*/) {
  nextScene_ = eng::Scene::create();
  eng::Node* mainLayer = buildMainLayer_ ? buildMainLayer_() : nullptr;
  if (mainLayer != nullptr) {
    nextScene_->addChild(mainLayer);
  } else {
    // The chain goes on with an empty scene, so the host still gets its splash-done action.
    eng::log("ZoUtils", "%s: %s", "Splash", "the main scene could not be built");
  }
  // If 1500 ms have passed since init, 2500 remain and the delay is 2.5 s; from 4000 ms on the
  // hand-over is immediate.
  const std::int64_t remaining = initTime_ + kMinimumShowMillis - ZoUtils::steadyMillisecond();
  if (remaining > 0) {
    scheduleOnce([this](float dt) { onGotoNextScene(dt); }, static_cast<float>(remaining) / 1000.0F,
                 "onGotoNextScene");
  } else {
    onGotoNextScene(0.0F);
  }
}

void Splash::onGotoNextScene(float /*dt*/) {
  eng::Director::getInstance().replaceScene(nextScene_.get());
  ZoUtils::callaction_void(zo_host::kSplashDone, "");
  // Released last, so the scene stays alive through replaceScene.
  nextScene_ = nullptr;
}
