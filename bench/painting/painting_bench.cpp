// The painting canvas on the headless GL context at the design size (768 x 1363): a stroke of
// 1,000 touch points drawn as the frames would (time, draw calls and dabs per stroke), and a
// flood fill of the whole canvas, on plain pixels and through the canvas (read back, fill,
// undo tiles, upload).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/render/graphics_context.h"
#include "eng/render/renderer.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "painting/flood_fill.h"
#include "painting/paint_canvas.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1363;
constexpr int kStrokePoints = 1000;
// Points 4, 8 and so on up to 996 flush, 249 times a stroke; points 997 to 999 are left to
// endStroke.
constexpr int kMovesPerFrame = 4;  // a touch screen reports about four moves a frame

// Member order matters: the context is declared first and so destroyed last, after the canvas,
// scene and renderer.
struct Harness {
  std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(kWidth, kHeight);
  eng::Renderer renderer;
  eng::RefPtr<eng::Scene> scene;
  eng::RefPtr<PaintCanvas> canvas;

  // The canvas is never added to the scene, so strokes are drawn by its own calls and not by a
  // director frame.
  bool start() {
    if (context == nullptr || !context->makeCurrent() || !renderer.init()) return false;
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.setFrameSize({kWidth, kHeight});
    director.setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::EXACT_FIT);
    director.setRenderer(&renderer);
    scene = eng::Scene::create();
    director.runWithScene(scene.get());
    canvas = PaintCanvas::create(kWidth, kHeight);
    return canvas != nullptr;
  }
  // Runs after a failed start too. The director drops its pointer to the renderer before that
  // member is destroyed, and the pool is drained while the context still exists.
  ~Harness() {
    canvas.reset();
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setRenderer(nullptr);
    eng::AutoreleasePool::getInstance().drain();
  }
};

// A wavy line down the canvas and back, 1,000 points.
eng::Vec2 strokePoint(int i) {
  // t stays below 1, so x keeps within 84 to 684 and y within 100 to 1200, inside the canvas.
  // Point 500 has t = 0.5 and lands near (300, 1197).
  const float t = static_cast<float>(i) / kStrokePoints;
  return {384.0f + 300.0f * std::sin(t * 12.0f), 100.0f + 1100.0f * std::fabs(std::sin(t * 3.0f))};
}

void BM_Stroke1000Points(benchmark::State& state) {
  Harness harness;
  if (!harness.start()) {
    state.SkipWithError("no headless GL context");
    return;
  }
  PaintCanvas& canvas = *harness.canvas;
  canvas.setPenWidth(static_cast<float>(state.range(0)));
  std::uint64_t drawCalls = 0;
  std::uint64_t dabs = 0;
  for (auto _ : state) {
    // A copy, so that the counts after the stroke can be subtracted from it; both readings are
    // taken before clear(), which keeps its work out of the figures.
    const eng::RenderStats before = harness.renderer.getFrameStats();
    canvas.beginStroke(1, strokePoint(0));
    for (int i = 1; i < kStrokePoints; ++i) {
      canvas.moveStroke(1, strokePoint(i));
      if (i % kMovesPerFrame == 0) canvas.flush();
    }
    canvas.endStroke(1);
    drawCalls += harness.renderer.getFrameStats().drawCalls - before.drawCalls;
    dabs += harness.renderer.getFrameStats().quads - before.quads;
    state.PauseTiming();
    canvas.clear();  // the undo history would otherwise fill up
    eng::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
  }
  const auto strokes = static_cast<double>(state.iterations());
  state.counters["drawCalls"] = static_cast<double>(drawCalls) / strokes;
  state.counters["dabs"] = static_cast<double>(dabs) / strokes;
}
// The argument is the pen width: one run at 6, one at 40.
BENCHMARK(BM_Stroke1000Points)->Arg(6)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_FloodFillPixels(benchmark::State& state) {
  const std::vector<std::uint8_t> paper(static_cast<std::size_t>(kWidth) * kHeight * 4, 250);
  std::vector<std::uint8_t> pixels;
  for (auto _ : state) {
    // The fill changes the pixels in place, so each pass starts from a new copy of the
    // single-colour paper, made off the clock.
    state.PauseTiming();
    pixels = paper;
    state.ResumeTiming();
    const FillResult result =
        floodFill(pixels, kWidth, kHeight, kWidth / 2, kHeight / 2, {200, 30, 30, 255}, 40);
    benchmark::DoNotOptimize(result.filledPixels);
  }
  // Counts pixels, 1,046,784 a fill, so the reported rate is pixels per second.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FloodFillPixels)->Unit(benchmark::kMillisecond);

void BM_FloodFillCanvas(benchmark::State& state) {
  Harness harness;
  if (!harness.start()) {
    state.SkipWithError("no headless GL context");
    return;
  }
  const eng::Color3B colors[] = {{200, 30, 30}, {30, 30, 200}};
  int turn = 0;
  for (auto _ : state) {
    // Colours alternate, so after the first pass each fill meets the other colour and has pixels
    // to change.
    harness.canvas->setPenColor(colors[turn++ % 2]);
    benchmark::DoNotOptimize(harness.canvas->fillAt({kWidth / 2.0f, kHeight / 2.0f}));
    state.PauseTiming();
    eng::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FloodFillCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
