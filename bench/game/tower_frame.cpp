// The tower frame benchmark: plays the tower test screen headless with a stack of N floors
// (clouds drifting, the next floor flying) and reports, per steady frame, the renderer's
// draw calls, texture binds, quads drawn, commands culled and bytes uploaded, the C++ heap
// allocations and the wall time; then the time to build a FloorManager with its clouds.
//
//   tower_frame [--frames N] [--floors N] [--land-every N] [--builds N] [--quiet]
//
// Without --floors it runs 20, 200 and 1000 floors. --land-every N lands a floor every N
// measured frames (the camera steps while the others are drawn). --quiet prints nothing
// (callgrind.sh counts instructions of such runs).

#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"
#include "eng/render/graphics_context.h"
#include "manager_build.h"
#include "support/steady_frames.h"
#include "tower_stack.h"

namespace {

struct Options {
  int frames = 120;
  int builds = 50;
  int landEvery = 0;  // frames between landings; 0: none
  std::vector<int> floorCounts = {20, 200, 1000};
  bool quiet = false;
};

bool parseArgs(int argc, char** argv, Options& options) {
  int floors = 0;
  const std::array<std::pair<std::string_view, int*>, 4> numbers = {
      {{"--frames", &options.frames},
       {"--floors", &floors},
       {"--land-every", &options.landEvery},
       {"--builds", &options.builds}}};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto number = std::ranges::find(numbers, arg, &std::pair<std::string_view, int*>::first);
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (number != numbers.end() && i + 1 < argc) {
      *number->second = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "tower_frame: bad argument %s\n", argv[i]);
      return false;
    }
  }
  if (floors > 0) options.floorCounts = {floors};
  return options.frames >= 2 && options.builds >= 2 && options.landEvery >= 0;
}

// The settings store the game writes its records to, in a fresh temporary folder.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tower_frame.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    eng::UserDefault::resetForFolder(folder_);
  }
  ~ScratchStore() {
    eng::UserDefault::resetForFolder("");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

 private:
  std::string folder_;
};

// Drawing the frames after the first; kept out of line so callgrind can collect it alone.
[[gnu::noinline]] bench::SteadyFigures playTowerFrames(bench::TowerStack& stack, int frames,
                                                       int landEvery) {
  stack.frame();
  int frame = 0;
  const auto step = [&stack, &frame, landEvery] {
    if (landEvery > 0 && ++frame % landEvery == 0) stack.landPerfectFloor();
    stack.frame();
  };
  return bench::measureFrames(frames - 1, step, [&stack] { return stack.getFrameStats(); });
}

void report(int floors, const bench::SteadyFigures& s) {
  const double n = s.frames;
  std::printf("%6d %7.1f %6.1f %7.1f %7.1f %10.0f %8.2f %9.0f\n", floors,
              static_cast<double>(s.total.drawCalls) / n,
              static_cast<double>(s.total.textureBinds) / n, static_cast<double>(s.total.quads) / n,
              static_cast<double>(s.total.culled) / n,
              static_cast<double>(s.total.bytesUploaded) / n,
              static_cast<double>(s.allocations) / n, s.micros / n);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) return 2;
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // landing sounds play on no device
  std::unique_ptr<eng::GraphicsContext> context =
      eng::createHeadlessContext(bench::kDesignWidth, bench::kDesignHeight);
  if (context == nullptr || !context->makeCurrent()) return 1;
  eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
  const ScratchStore store;
  if (!options.quiet) {
    std::printf("%d frames a run; figures per steady frame (after the first)\n", options.frames);
    std::printf("%6s %7s %6s %7s %7s %10s %8s %9s\n", "floors", "draws", "binds", "quads", "culled",
                "bytes", "allocs", "us");
  }
  for (const int floors : options.floorCounts) {
    bench::TowerStack stack;
    if (!stack.build(floors)) {
      std::fprintf(stderr, "tower_frame: cannot build a stack of %d floors\n", floors);
      return 1;
    }
    // Under callgrind with --instr-atstart=no the stack is built at full speed.
    CALLGRIND_START_INSTRUMENTATION;
    const bench::SteadyFigures steady = playTowerFrames(stack, options.frames, options.landEvery);
    if (!options.quiet) report(floors, steady);
  }
  if (options.quiet) return 0;
  bench::TowerStack host;  // a running director for the builds
  if (!host.build(0)) return 1;
  const bench::ManagerBuildTimes times = bench::timeManagerBuilds(options.builds);
  std::printf("FloorManager with clouds: first build %.0f us, then %.0f us a build (%d builds)\n",
              times.firstMicros, times.meanMicros, options.builds - 1);
  return 0;
}
