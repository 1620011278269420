#include "main_scene_autoplay.h"

#include <cmath>

#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "game/main_scene.h"
#include "play_field_tap.h"

namespace host {
namespace {

// Within this many points of the floor below a drop is perfect at any width and speed.
constexpr float kPerfectOffset = 4.0f;
// Within this many points of a stage edge the floor is as far off the stack as it gets.
constexpr float kEdgeOffset = 8.0f;
constexpr const char* kKey = "mainSceneAutoplay";

MainScene* runningMainScene() {
  const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (scene == nullptr) return nullptr;
  for (const auto& child : scene->getChildren()) {
    if (auto* mainScene = dynamic_cast<MainScene*>(child.get())) return mainScene;
  }
  return nullptr;
}

void autoplayStep(int floors) {
  const MainScene* scene = runningMainScene();
  if (scene == nullptr || !scene->acceptsPlayFieldTaps()) return;
  const FloorManager& manager = *scene->getFloorManager();
  const Floor& flying = *manager.getFloors().back();
  const eng::Node* block = flying.getFlyingFloor();
  if (block == nullptr) return;
  const float x = block->getPositionX();
  bool tap = false;
  if (manager.getFloorCount() < floors) {
    tap = std::fabs(x - flying.getPrePosX()) <= kPerfectOffset;
  } else {
    // Drops at the edges cut the floors down until one misses.
    const float farthest =
        manager.getFloorLayer()->getContentSize().width - flying.getFlyingFloorWidth();
    tap = x <= kEdgeOffset || x >= farthest - kEdgeOffset;
  }
  if (tap) tapPlayField(kAutoplayTapTouchId);
}

}  // namespace

void startMainSceneAutoplay(int floors) {
  static int target = 0;  // the scheduler's key for this callback
  eng::Director::getInstance().getScheduler().schedule([floors](float) { autoplayStep(floors); },
                                                       &target, 0.0f, false, kKey);
}

}  // namespace host
