// The tower frame benchmark: plays the main scene headless — Ready (before the first tap),
// Playing with a stack of N floors (clouds drifting, the next floor flying) and Dead (a run
// of 20 floors ended, the game-over panel open) — and reports, per steady frame, the
// renderer's draw calls, texture binds, quads drawn, commands culled and bytes uploaded, the
// C++ heap allocations and the wall time, and the time the main scene took to build; then
// the time to build a FloorManager with its clouds.
//
//   tower_frame [--frames N] [--floors N] [--land-every N] [--builds N] [--quiet]
//               [--frame-hashes FILE]
//
// Without --floors it runs Ready, 20, 200 and 1,000 floors and Dead; with it only that stack.
// --land-every N lands a perfect floor every N measured frames (the camera steps while the
// frames between are drawn). --quiet prints nothing (the callgrind scripts count
// instructions of such runs; under callgrind with --instr-atstart=no the scene is built
// uninstrumented). --frame-hashes FILE writes a hash of every measured frame's pixels, one
// line a frame, so two builds can be shown to draw the same pictures.

#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/io/file_utils.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "manager_build.h"
#include "support/scratch_store.h"
#include "support/steady_frames.h"
#include "tower_stack.h"

namespace {

// One state of the scene: the floors landed before it, and whether the run then ends.
struct Case {
  const char* name;
  int floors;
  bool dead;
};

struct Options {
  int frames = 120;
  int builds = 50;
  int landEvery = 0;  // measured frames between landings; 0: none
  std::vector<Case> cases = {{"ready", 0, false},
                             {"playing", 20, false},
                             {"playing", 200, false},
                             {"playing", 1000, false},
                             {"dead", 20, true}};
  bool quiet = false;
  std::string frameHashes;  // file of per-frame pixel hashes; empty: none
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
    } else if (arg == "--frame-hashes" && i + 1 < argc) {
      options.frameHashes = argv[++i];
    } else if (number != numbers.end() && i + 1 < argc) {
      *number->second = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "tower_frame: bad argument %s\n", argv[i]);
      return false;
    }
  }
  if (floors > 0) options.cases = {{"playing", floors, false}};
  return options.frames >= 2 && options.builds >= 2 && options.landEvery >= 0;
}

// FNV-1a over the pixels of the frame in the context's framebuffer.
std::uint64_t framePixelHash(const eng::GraphicsContext& context) {
  const eng::RefPtr<eng::Image> frame = context.newImage();
  std::uint64_t hash = 14695981039346656037ull;
  if (frame == nullptr) return hash;
  for (std::size_t i = 0; i < frame->getDataSize(); ++i) {
    hash = (hash ^ frame->getData()[i]) * 1099511628211ull;
  }
  return hash;
}

// Drawing the frames after the first; kept out of line so callgrind can collect it alone.
// With `hashes` set, each frame's pixel hash is written there (outside the timed part).
[[gnu::noinline]] bench::SteadyFigures playTowerFrames(bench::TowerStack& stack, int frames,
                                                       int landEvery,
                                                       const eng::GraphicsContext& context,
                                                       std::FILE* hashes) {
  stack.frame();
  int frame = 0;
  const auto step = [&stack, &frame, landEvery] {
    if (landEvery > 0 && ++frame % landEvery == 0) stack.landPerfectFloor();
    stack.frame();
  };
  const auto stats = [&stack, &context, hashes] {
    if (hashes != nullptr) {
      std::fprintf(hashes, "%016llx\n", static_cast<unsigned long long>(framePixelHash(context)));
    }
    return stack.getFrameStats();
  };
  return bench::measureFrames(frames - 1, step, stats);
}

void report(const Case& state, double buildMillis, const bench::SteadyFigures& s) {
  const double n = s.frames;
  std::printf("%-8s %6d %7.1f %6.1f %7.1f %7.1f %10.0f %8.2f %9.0f %9.1f\n", state.name,
              state.floors, static_cast<double>(s.total.drawCalls) / n,
              static_cast<double>(s.total.textureBinds) / n, static_cast<double>(s.total.quads) / n,
              static_cast<double>(s.total.culled) / n,
              static_cast<double>(s.total.bytesUploaded) / n,
              static_cast<double>(s.allocations) / n, s.micros / n, buildMillis);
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
  const bench::ScratchStore store("tower_frame");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> hashes(
      options.frameHashes.empty() ? nullptr : std::fopen(options.frameHashes.c_str(), "w"),
      &std::fclose);
  if (!options.frameHashes.empty() && hashes == nullptr) {
    std::fprintf(stderr, "tower_frame: cannot write %s\n", options.frameHashes.c_str());
    return 1;
  }
  if (!options.quiet) {
    std::printf("%d frames a run; figures per steady frame (after the first)\n", options.frames);
    std::printf("%-8s %6s %7s %6s %7s %7s %10s %8s %9s %9s\n", "state", "floors", "draws", "binds",
                "quads", "culled", "bytes", "allocs", "us", "build ms");
  }
  for (const Case& state : options.cases) {
    bench::TowerStack stack;
    if (!stack.build(state.floors) || (state.dead && !stack.endRun())) {
      std::fprintf(stderr, "tower_frame: cannot build the %s scene of %d floors\n", state.name,
                   state.floors);
      return 1;
    }
    CALLGRIND_START_INSTRUMENTATION;
    const bench::SteadyFigures steady =
        playTowerFrames(stack, options.frames, options.landEvery, *context, hashes.get());
    if (!options.quiet) report(state, stack.getBuildMillis(), steady);
  }
  if (options.quiet) return 0;
  bench::TowerStack host;  // a running director for the builds
  if (!host.build(0)) return 1;
  const bench::ManagerBuildTimes times = bench::timeManagerBuilds(options.builds);
  std::printf("FloorManager with clouds: first build %.0f us, then %.0f us a build (%d builds)\n",
              times.firstMicros, times.meanMicros, options.builds - 1);
  return 0;
}
