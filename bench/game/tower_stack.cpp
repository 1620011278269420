#include "tower_stack.h"

#include <chrono>

#include "data/util_instance.h"
#include "eng/scene/design_resolution.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"

namespace bench {
namespace {

// Long enough for a landing's camera step to finish.
constexpr float kCameraStepSeconds = 0.35f;
// Long enough for the last landing's flash, particles, label and sounds to end, and for the
// coin balance to finish counting up to what the run earned (it ticks for up to 5 s).
constexpr float kSettleSeconds = 5.5f;

eng::Director& director() { return eng::Director::getInstance(); }

}  // namespace

TowerStack::~TowerStack() {
  director().reset();
  director().setRenderer(nullptr);
}

bool TowerStack::build(int floors) {
  if (!renderer_.init()) return false;
  director().reset();
  director().setRenderer(nullptr);
  director().setFrameSize(eng::Size(kDesignWidth, kDesignHeight));
  director().setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NO_BORDER);
  // The day's daily tasks have been seen: no panel opens over the measured frames.
  UtilInstance::getInstance()->setUserDate(UtilInstance::todayDateNumber());
  eng::Scene* scene = eng::Scene::create();
  const auto start = std::chrono::steady_clock::now();
  screen_ = MainScene::create();
  buildMillis_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (screen_ == nullptr) return false;
  scene->addChild(screen_);
  director().runWithScene(scene);
  advanceUndrawn(kFrameSeconds);
  while (screen_->getFloorManager()->getFloorCount() < floors) {
    landPerfectFloor();
    if (screen_->getFloorManager()->getIsDie()) return false;
    advanceUndrawn(kCameraStepSeconds);
  }
  advanceUndrawn(kSettleSeconds);
  director().setRenderer(&renderer_);
  return true;
}

void TowerStack::landPerfectFloor() { dropFloor(0.0f); }

void TowerStack::dropFloor(float offset) {
  const Floor& top = *screen_->getFloorManager()->getFloors().back();
  if (eng::Node* block = top.getFlyingFloor()) block->setPositionX(top.getPrePosX() + offset);
  screen_->onPlayFieldTouched();
}

bool TowerStack::endRun() {
  eng::Renderer* drawing = director().getRenderer();
  director().setRenderer(nullptr);
  dropFloor(static_cast<float>(kDesignWidth));
  advanceUndrawn(kSettleSeconds);
  director().setRenderer(drawing);
  return screen_->getDieLayer() != nullptr;
}

void TowerStack::frame() {
  clock_.advanceSeconds(kFrameSeconds);
  director().drawFrame(kFrameSeconds);
}

void TowerStack::advanceUndrawn(float seconds) {
  for (float passed = 0.0f; passed < seconds; passed += kFrameSeconds) frame();
}

}  // namespace bench
