// The frame harness: plays fixed scenes headless for N frames and reports, per frame, the
// renderer's draw calls, texture binds, program switches and bytes uploaded, the C++ heap
// allocations of the frame and its wall time. Every fixture draws the same quads, the
// hand-written floor among them, so the figures compare.
//
//   frame_harness [--frames N] [--sprites N] [--size PX] [--fixture NAME] [--quiet]
//
// Without --sprites it runs 400 and 10000 sprites; without --fixture every fixture. --size
// draws the sprites PX pixels wide (default 32; 2 makes the GL's fill cost negligible).
// --quiet prints nothing (callgrind.sh counts instructions of such runs).

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/render/graphics_context.h"
#include "fixtures.h"
#include "sprite_layout.h"
#include "support/allocation_counter.h"

namespace {

struct HarnessOptions {
  int frames = 120;
  std::vector<int> spriteCounts = {400, 10000};
  int size = 32;
  std::vector<std::string> fixtures = {"floor", "renderer", "scene"};
  bool quiet = false;
};

// What the frames after the first did: the mean per frame and the most allocations in one.
struct SteadyFigures {
  eng::RenderStats total;
  std::uint64_t allocations = 0;
  std::uint64_t maxAllocations = 0;
  double micros = 0.0;
  int frames = 0;
};

bool parseArgs(int argc, char** argv, HarnessOptions& options) {
  bool fixturesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--frames" && hasValue) {
      options.frames = std::atoi(argv[++i]);
    } else if (arg == "--size" && hasValue) {
      options.size = std::atoi(argv[++i]);
    } else if (arg == "--sprites" && hasValue) {
      options.spriteCounts = {std::atoi(argv[++i])};
    } else if (arg == "--fixture" && hasValue) {
      if (!fixturesGiven) options.fixtures.clear();
      fixturesGiven = true;
      options.fixtures.emplace_back(argv[++i]);
    } else {
      std::fprintf(stderr, "frame_harness: bad argument %s\n", argv[i]);
      return false;
    }
  }
  return options.frames >= 2 && options.size >= 1 && options.size <= bench::kTargetWidth;
}

SteadyFigures play(bench::Fixture& fixture, int frames, std::uint64_t& firstFrameAllocations) {
  SteadyFigures steady;
  for (int frame = 0; frame < frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = bench::allocationCount();
    fixture.frame();
    const std::uint64_t allocations = bench::allocationCount() - before;
    glFinish();
    const auto micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    eng::AutoreleasePool::getInstance().drain();
    if (frame == 0) {
      firstFrameAllocations = allocations;
      continue;
    }
    steady.total += fixture.getFrameStats();
    steady.allocations += allocations;
    steady.maxAllocations = std::max(steady.maxAllocations, allocations);
    steady.micros += micros.count();
    ++steady.frames;
  }
  return steady;
}

void report(const std::string& name, int sprites, const SteadyFigures& s,
            std::uint64_t firstFrameAllocations) {
  const double n = s.frames;
  std::printf(
      "%-9s %6d %7.1f %6.1f %9.1f %12.0f %10.2f %7llu %11llu %9.0f\n", name.c_str(), sprites,
      static_cast<double>(s.total.drawCalls) / n, static_cast<double>(s.total.textureBinds) / n,
      static_cast<double>(s.total.programSwitches) / n,
      static_cast<double>(s.total.bytesUploaded) / n, static_cast<double>(s.allocations) / n,
      static_cast<unsigned long long>(s.maxAllocations),
      static_cast<unsigned long long>(firstFrameAllocations), s.micros / n);
}

}  // namespace

int main(int argc, char** argv) {
  HarnessOptions options;
  if (!parseArgs(argc, argv, options)) return 2;
  std::unique_ptr<eng::GraphicsContext> context =
      eng::createHeadlessContext(bench::kTargetWidth, bench::kTargetHeight);
  if (context == nullptr) return 1;
  if (!options.quiet) {
    std::printf("%d frames a run; figures per steady frame (after the first)\n", options.frames);
    std::printf("%-9s %6s %7s %6s %9s %12s %10s %7s %11s %9s\n", "fixture", "sprites", "draws",
                "binds", "programs", "bytes", "allocs", "max", "first-frame", "us");
  }
  for (const int sprites : options.spriteCounts) {
    for (const std::string& name : options.fixtures) {
      std::unique_ptr<bench::Fixture> fixture = bench::createFixture(name, sprites, options.size);
      if (fixture == nullptr) {
        std::fprintf(stderr, "frame_harness: no fixture %s for %d sprites\n", name.c_str(),
                     sprites);
        return 1;
      }
      std::uint64_t firstFrameAllocations = 0;
      const SteadyFigures steady = play(*fixture, options.frames, firstFrameAllocations);
      if (!options.quiet) report(name, sprites, steady, firstFrameAllocations);
    }
  }
  return 0;
}
