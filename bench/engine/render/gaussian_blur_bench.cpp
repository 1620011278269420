// The Gaussian blur of a full design screen (768 x 1363) on the headless context: the three
// passes (copy, across, down) per iteration, waited for with glFinish so that the time is
// the GL's and not only the queueing, at radius 2, 8 and 16. Counters: draw calls per blur
// and megapixels a second.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "eng/render/gaussian_blur.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1363;

// A picture with detail everywhere, so nothing about it is uniform.
eng::Texture2D* screenPicture() {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      pixels.insert(pixels.end(),
                    {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                     static_cast<std::uint8_t>((x ^ y) & 0xff), 255});
    }
  }
  return eng::Texture2D::createWithImage(
      eng::Image::createWithPixels(kWidth, kHeight, std::move(pixels)));
}

void BM_BlurFullScreen(benchmark::State& state) {
  static std::unique_ptr<eng::GraphicsContext> context =
      eng::createHeadlessContext(kWidth, kHeight);
  if (context == nullptr || !context->makeCurrent()) {
    state.SkipWithError("no headless GL context");
    return;
  }
  eng::Renderer renderer;
  if (!renderer.init()) {
    state.SkipWithError("no renderer");
    return;
  }
  renderer.setDesignSize({kWidth, kHeight});
  renderer.setViewport({0, 0, kWidth, kHeight});
  eng::RefPtr<eng::Texture2D> picture = screenPicture();
  eng::GaussianBlur blur;
  if (!picture || !blur.init(kWidth, kHeight, 0)) {
    state.SkipWithError("no blur targets");
    return;
  }
  blur.setRadius(static_cast<int>(state.range(0)));
  const eng::TextureRegion region = eng::TextureRegion::whole(picture.get());
  renderer.beginFrame();
  for (auto _ : state) {
    benchmark::DoNotOptimize(blur.apply(renderer, region));
    glFinish();
  }
  const auto blurs = static_cast<double>(state.iterations());
  state.counters["draw_calls"] =
      benchmark::Counter(static_cast<double>(renderer.getFrameStats().drawCalls) / blurs);
  state.counters["Mpixel/s"] =
      benchmark::Counter(blurs * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BlurFullScreen)->Arg(2)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
