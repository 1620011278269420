#pragma once
// What the frame benchmarks measure of their steady frames: the renderer's figures summed,
// C++ heap allocations and wall time, over a number of frames.

#include <chrono>
#include <cstdint>

#include "eng/render/render_stats.h"
#include "support/allocation_counter.h"

namespace bench {

struct SteadyFigures {
  eng::RenderStats total;
  std::uint64_t allocations = 0;
  double micros = 0.0;
  int frames = 0;
};

// Runs `frame()` `count` times; `stats()` gives the renderer's figures of the frame just drawn.
template <class Frame, class Stats>
SteadyFigures measureFrames(int count, Frame frame, Stats stats) {
  SteadyFigures steady;
  for (int i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = allocationCount();
    frame();
    steady.allocations += allocationCount() - before;
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    steady.micros += took.count();
    steady.total += stats();
    ++steady.frames;
  }
  return steady;
}

}  // namespace bench
