// Cost of building a layout from its file: reading and parsing the JSON, making every widget
// node and reading its options, the registry, and (newer dialect) the timeline with its
// frame-0 pose. Images, fonts and skeletons are cached by the warm-up build, as they are in
// the game once a screen has been shown; the layout is freed outside the timing. Counters:
// allocations per build and widgets per layout.

#include <benchmark/benchmark.h>

#include <memory>

#include "eng/base/autorelease_pool.h"
#include "eng/render/graphics_context.h"
#include "eng/scene/director.h"
#include "support/allocation_counter.h"
#include "ui/zo_layer_json.h"

namespace {

// The game's design space on a headless context, for the textures the widgets upload.
bool prepare() {
  static const std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(64, 64);
  if (context == nullptr || !context->makeCurrent()) return false;
  eng::Director& director = eng::Director::getInstance();
  director.setFrameSize({768, 1363});
  director.setDesignResolutionSize(768, 1363, eng::ResolutionPolicy::NO_BORDER);
  return true;
}

void buildLayout(benchmark::State& state, const char* file) {
  if (!prepare()) {
    state.SkipWithError("no headless GL context");
    return;
  }
  eng::RefPtr<ZoLayerJson> layout = ZoLayerJson::create(file);  // warm-up: fills the caches
  if (layout == nullptr) {
    state.SkipWithError("the layout does not load");
    return;
  }
  const int widgets = layout->getSubNodeCount();
  layout.reset();
  eng::AutoreleasePool::getInstance().drain();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocationCount();
    layout = ZoLayerJson::create(file);
    allocations += bench::allocationCount() - before;
    state.PauseTiming();
    layout.reset();
    eng::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
  }
  state.counters["allocations_per_build"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["widgets"] = widgets;
}

void BM_BuildInfoDialog(benchmark::State& state) {
  buildLayout(state, "infoDialog/infoDialog.json");
}
void BM_BuildLoading(benchmark::State& state) { buildLayout(state, "game/json/loading.json"); }
void BM_BuildAllWidgetsOlder(benchmark::State& state) {
  buildLayout(state, "layouts/allWidgets1x.json");
}
void BM_BuildAllWidgetsNewer(benchmark::State& state) {
  buildLayout(state, "layouts/allWidgets2x.json");
}

BENCHMARK(BM_BuildInfoDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLoading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAllWidgetsOlder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAllWidgetsNewer)->Unit(benchmark::kMicrosecond);

}  // namespace
