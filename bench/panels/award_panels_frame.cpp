// The award panels benchmark: opens the head-start, achievement and daily task panels one
// after another over the tower test screen with a stack of 20 floors, headless with the
// virtual clock. Reports for each the opening (create, add and draw the first frame: wall
// time and C++ heap allocations) and, once it has popped up, its steady frames (draw calls,
// texture binds, quads, allocations and wall time per frame), after those of the stack alone.
//
//   award_panels_frame [--frames N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "eng/io/file_utils.h"
#include "eng/render/graphics_context.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "panels/achievement_pop_layer.h"
#include "panels/daily_task_layer.h"
#include "panels/head_start_layer.h"
#include "support/scratch_store.h"
#include "support/steady_frames.h"
#include "tower_stack.h"

namespace {

constexpr float kPopUpSeconds = 1.5f;  // every panel stands still after this

struct Opening {
  double micros = 0.0;
  std::uint64_t allocations = 0;
};

// Creates the panel, adds it over the stack and draws the first frame with it.
Opening openPanel(bench::TowerStack& stack, const std::function<eng::Node*()>& create, int z) {
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t before = bench::allocationCount();
  eng::Node* panel = create();
  if (panel != nullptr) eng::Director::getInstance().getRunningScene()->addChild(panel, z);
  stack.frame();
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return {took.count(), bench::allocationCount() - before};
}

void report(const char* name, const Opening* opening, const bench::SteadyFigures& s) {
  const double n = s.frames;
  if (opening != nullptr) {
    std::printf("%-20s %9.0f %8llu", name, opening->micros,
                static_cast<unsigned long long>(opening->allocations));
  } else {
    std::printf("%-20s %9s %8s", name, "-", "-");
  }
  std::printf(" %7.1f %6.1f %7.1f %8.2f %9.0f\n", static_cast<double>(s.total.drawCalls) / n,
              static_cast<double>(s.total.textureBinds) / n, static_cast<double>(s.total.quads) / n,
              static_cast<double>(s.allocations) / n, s.micros / n);
}

bench::SteadyFigures steadyFrames(bench::TowerStack& stack, int frames) {
  return bench::measureFrames(
      frames, [&stack] { stack.frame(); }, [&stack] { return stack.getFrameStats(); });
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 120;
  if (argc == 3 && std::string_view(argv[1]) == "--frames") frames = std::atoi(argv[2]);
  if (argc != 1 && argc != 3) {
    std::fprintf(stderr, "award_panels_frame: usage: award_panels_frame [--frames N]\n");
    return 2;
  }
  if (frames < 1) return 2;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<eng::GraphicsContext> context =
      eng::createHeadlessContext(bench::kDesignWidth, bench::kDesignHeight);
  if (context == nullptr || !context->makeCurrent()) return 1;
  eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
  const bench::ScratchStore store("award_panels_frame");
  bench::TowerStack stack;
  if (!stack.build(20)) return 1;
  // Something to show: two achievements waiting, the login and the floor task due.
  AchievementManager::getInstance()->setAchievedByID(kAchieveTower50, true);
  AchievementManager::getInstance()->setAchievedByID(kAchievePerfect15, true);
  UtilInstance::getInstance()->setFloorAwardIsReached(true);

  std::printf("%d steady frames a panel; opening: create to first frame drawn\n", frames);
  std::printf("%-20s %9s %8s %7s %6s %7s %8s %9s\n", "panel", "open us", "allocs", "draws", "binds",
              "quads", "allocs/f", "us/f");
  report("stack alone", nullptr, steadyFrames(stack, frames));

  struct Panel {
    const char* name;
    int z;
    std::function<eng::Node*()> create;
  };
  const float w = bench::kDesignWidth;
  const float h = bench::kDesignHeight;
  const Panel panels[] = {
      {"head start", 7, [w, h] { return HeadStartLayer::create(w, h, eng::Color4B(0, 0, 0, 0)); }},
      {"achievements", 8,
       [w, h] {
         return AchievementPopLayer::create(w, h, eng::Color4B(255, 255, 255, 0),
                                            AchievementPopLayer::kFromDie, nullptr);
       }},
      {"daily tasks", 9, [w, h] { return DailyTaskLayer::create(w, h, kDailyTaskFloorTask); }},
  };
  // The first round loads the panels' images and fonts; the second finds them cached.
  for (const char* round : {"first", "again"}) {
    for (const Panel& panel : panels) {
      eng::Scene& scene = *eng::Director::getInstance().getRunningScene();
      const Opening opening = openPanel(stack, panel.create, panel.z);
      for (float passed = 0.0f; passed < kPopUpSeconds; passed += bench::kFrameSeconds) {
        stack.frame();
      }
      report((std::string(panel.name) + ", " + round).c_str(), &opening,
             steadyFrames(stack, frames));
      if (eng::Node* open = scene.getChildren().back().get()) open->removeFromParent();
      stack.frame();
    }
  }
  return 0;
}
