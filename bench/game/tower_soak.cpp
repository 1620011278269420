// The tower soak: the main scene plays itself headless (autoplay, every floor landed
// perfectly) up to N floors, each frame updated and drawn on the virtual clock. Every M
// landed floors it prints a row: floors, frames, resident memory and its growth per floor
// since the previous row, nodes in the scene, and the mean and worst frame time of the row
// (wall time of the update and drawing; the first row is the screen after its first frame).
//
//   tower_soak [--floors N] [--every M]      (defaults: 1000 floors, a row every 100)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "eng/base/clock.h"
#include "eng/io/file_utils.h"
#include "eng/render/graphics_context.h"
#include "eng/render/renderer.h"
#include "eng/scene/design_resolution.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "game/main_scene.h"
#include "main_scene_autoplay.h"
#include "support/scratch_store.h"
#include "tower/floor_manager.h"
#include "tower_stack.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int floors = 1000;
  int every = 100;
};

bool parseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    int* target = arg == "--floors" ? &options.floors : arg == "--every" ? &options.every : nullptr;
    if (target == nullptr || i + 1 >= argc) {
      std::fprintf(stderr, "tower_soak: bad argument %s\n", argv[i]);
      return false;
    }
    *target = std::atoi(argv[++i]);
  }
  return options.floors > 0 && options.every > 0;
}

// Resident memory of this process in KB, from /proc.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int countNodes(const eng::Node& node) {
  int count = 1;
  for (const auto& child : node.getChildren()) count += countNodes(*child);
  return count;
}

// The frame times of one row.
struct RowTimes {
  double totalMs = 0;
  double worstMs = 0;
  int frames = 0;

  void add(double ms) {
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
    ++frames;
  }
};

class Soak {
 public:
  // Each frame is presented on `context` as a host presents it (the driver then lets go of
  // what the frame used).
  Soak(const Options& options, eng::GraphicsContext& context)
      : options_(options), context_(context) {}

  // False when the screen cannot be built or the run ended before its last floor.
  bool run() {
    if (!renderer_.init()) return false;
    eng::Director& director = eng::Director::getInstance();
    director.setFrameSize(eng::Size(bench::kDesignWidth, bench::kDesignHeight));
    director.setDesignResolutionSize(bench::kDesignWidth, bench::kDesignHeight,
                                     eng::ResolutionPolicy::NO_BORDER);
    director.setRenderer(&renderer_);
    MainScene* screen = MainScene::create();
    if (screen == nullptr) return false;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(screen);
    host::startMainSceneAutoplay(options_.floors);
    director.runWithScene(scene);

    std::printf("%8s %9s %9s %12s %7s %9s %9s\n", "floors", "frames", "RSS MB", "KB/floor", "nodes",
                "mean ms", "worst ms");
    const FloorManager& manager = *screen->getFloorManager();
    // The baseline: the screen built and its first frame drawn.
    clock_.advanceSeconds(bench::kFrameSeconds);
    director.drawFrame(bench::kFrameSeconds);
    lastKb_ = residentKb();
    lastFloors_ = manager.getFloorCount();
    std::printf("%8d %9d %9.1f %12s %7d\n", lastFloors_, 1, static_cast<double>(lastKb_) / 1024.0,
                "", countNodes(*screen));
    // A floor takes well under 10 s of game time; more means autoplay stalled.
    const long frameLimit = static_cast<long>(options_.floors) * 600;
    int nextRow = options_.every;
    for (long frame = 0; frame < frameLimit && !manager.getIsDie(); ++frame) {
      const auto start = Clock::now();
      clock_.advanceSeconds(bench::kFrameSeconds);
      director.drawFrame(bench::kFrameSeconds);
      context_.present();
      row_.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (manager.getFloorCount() < nextRow) continue;
      printRow(manager.getFloorCount(), frame + 1, countNodes(*screen));
      if (nextRow >= options_.floors) return true;
      nextRow = std::min(nextRow + options_.every, options_.floors);
    }
    std::fprintf(stderr, "tower_soak: the run stopped at floor %d\n", manager.getFloorCount());
    return false;
  }

  ~Soak() {
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setRenderer(nullptr);
  }
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;

 private:
  void printRow(int floors, long frames, int nodes) {
    const long kb = residentKb();
    const double perFloor = static_cast<double>(kb - lastKb_) / (floors - lastFloors_);
    std::printf("%8d %9ld %9.1f %12.1f %7d %9.3f %9.3f\n", floors, frames,
                static_cast<double>(kb) / 1024.0, perFloor, nodes, row_.totalMs / row_.frames,
                row_.worstMs);
    std::fflush(stdout);
    lastKb_ = kb;
    lastFloors_ = floors;
    row_ = {};
  }

  Options options_;
  eng::GraphicsContext& context_;  // not owned
  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  eng::Renderer renderer_;
  RowTimes row_;
  long lastKb_ = 0;
  int lastFloors_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) return 2;
  const auto context = eng::createHeadlessContext(bench::kDesignWidth, bench::kDesignHeight);
  if (context == nullptr || !context->makeCurrent()) return 1;
  eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
  const bench::ScratchStore store("tower_soak");
  Soak soak(options, *context);
  return soak.run() ? 0 : 1;
}
