#include "main_scene_autoplay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "eng/event/event_dispatcher.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "game/main_scene.h"
#include "panels/daily_task_layer.h"
#include "play_field_tap.h"

namespace host {
namespace {

// Within this many points of the floor below a drop is perfect at any width and speed.
constexpr float kPerfectOffset = 4.0f;
// Within this many points of a stage edge the floor is as far off the stack as it gets.
constexpr float kEdgeOffset = 8.0f;
// A drop steered to an offset lands strictly within this distance of it: one asked at 5.5
// lands clear of both 5 and 6.
constexpr float kSteeredBand = 0.45f;
constexpr const char* kKey = "mainSceneAutoplay";

MainScene* runningMainScene() {
  const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (scene == nullptr) return nullptr;
  for (const auto& child : scene->getChildren()) {
    if (auto* mainScene = dynamic_cast<MainScene*>(child.get())) return mainScene;
  }
  return nullptr;
}

// The daily task panel that opens on a new day is closed with the back key as a player would
// close it to play on: every half second while it is open (it takes the key only once it has
// popped up).
void closeDailyTasks(const MainScene& scene) {
  constexpr int kFramesBetweenKeys = 30;
  static int framesToWait = 0;
  const auto& children = scene.getChildren();
  const bool open = std::any_of(children.begin(), children.end(), [](const auto& child) {
    return dynamic_cast<const DailyTaskLayer*>(child.get()) != nullptr;
  });
  if (!open || --framesToWait > 0) return;
  framesToWait = kFramesBetweenKeys;
  eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
}

void autoplayStep(int floors, const std::vector<float>& offsets) {
  const MainScene* scene = runningMainScene();
  if (scene == nullptr) return;
  closeDailyTasks(*scene);
  if (!scene->acceptsPlayFieldTaps()) return;
  const FloorManager& manager = *scene->getFloorManager();
  const Floor& flying = *manager.getFloors().back();
  const eng::Node* block = flying.getFlyingFloor();
  if (block == nullptr) return;
  const float x = block->getPositionX();
  const float offset = std::fabs(x - flying.getPrePosX());
  const auto count = static_cast<std::size_t>(manager.getFloorCount());
  bool tap = false;
  if (count < offsets.size()) {
    tap = std::fabs(offset - offsets[count]) < kSteeredBand;
  } else if (manager.getFloorCount() < floors) {
    tap = offset <= kPerfectOffset;
  } else {
    // Drops at the edges cut the floors down until one misses.
    const float farthest =
        manager.getFloorLayer()->getContentSize().width - flying.getFlyingFloorWidth();
    tap = x <= kEdgeOffset || x >= farthest - kEdgeOffset;
  }
  if (tap) tapPlayField(kAutoplayTapTouchId);
}

}  // namespace

void startMainSceneAutoplay(int floors, std::vector<float> offsets) {
  static int target = 0;  // the scheduler's key for this callback
  eng::Director::getInstance().getScheduler().schedule(
      [floors, offsets = std::move(offsets)](float) { autoplayStep(floors, offsets); }, &target,
      0.0f, false, kKey);
}

}  // namespace host
