// Steady frames of scenes built from the scene kinds, drawn headless through the
// director: time per frame, draw calls and heap allocations per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/base/random.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/render/texture2d.h"
#include "eng/scene/director.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system_quad.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kSize = 512;

struct Harness {
  // Members are destroyed in reverse order, so the scene reference goes first, then the renderer,
  // and the GL context last; keep the context declared above whatever needs it.
  std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(kSize, kSize);
  eng::Renderer renderer;
  eng::RefPtr<eng::Scene> scene;

  bool start() {
    // The checks short-circuit in this order because the renderer's init needs a current context.
    // On failure the director is left untouched, but the destructor still runs.
    if (context == nullptr || !context->makeCurrent() || !renderer.init()) return false;
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.setFrameSize({kSize, kSize});
    // Frame and design size are equal, so one design unit is one pixel.
    director.setDesignResolutionSize(kSize, kSize, eng::ResolutionPolicy::EXACT_FIT);
    director.setRenderer(&renderer);
    scene = eng::Scene::create();
    director.runWithScene(scene.get());
    return true;
  }
  ~Harness() {
    // This body runs before any member is destroyed, so the director lets go of the scene and the
    // renderer while both still exist and the context is alive.
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setRenderer(nullptr);
    eng::AutoreleasePool::getInstance().drain();
  }
};

eng::Texture2D* whiteTexture(int size) {
  // Four bytes per pixel, all 255, give opaque white; size 32 takes 4096 bytes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
  return eng::Texture2D::createWithImage(
      eng::Image::createWithPixels(size, size, std::move(pixels)));
}

// Sprites, some of them turning every frame (their quads are rebuilt), a label whose text
// does not change and a particle system.
void BM_SteadySceneFrame(benchmark::State& state) {
  Harness harness;
  if (!harness.start()) {
    state.SkipWithError("no headless GL context");
    return;
  }
  eng::seedRandom(1);
  eng::Texture2D* texture = whiteTexture(32);
  std::vector<eng::Sprite*> turning;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    // A 20 by 20 grid with a step of 25: sprite 399 lands at (475, 475) and sprite 400 wraps to
    // (0, 0), so 10000 sprites lie 25 deep.
    sprite->setPosition(static_cast<float>(i % 20) * 25, static_cast<float>(i / 20 % 20) * 25);
    harness.scene->addChild(sprite);
    // One in ten turns: 40 of 400, or 1000 of 10000.
    if (i % 10 == 0) turning.push_back(sprite);
  }
  harness.scene->addChild(eng::Label::createWithSystemFont("得分 123", "xxx", 32));
  eng::ParticleSystem::Config config;
  config.maxParticles = 100;
  config.life = 1;
  config.startSize = 8;
  config.speed = 50;
  config.angleVariance = 180;
  config.startColor = config.endColor = {1, 1, 1, 1};
  harness.scene->addChild(eng::ParticleSystemQuad::create(config, texture));
  eng::Director& director = eng::Director::getInstance();
  // 120 frames make two seconds, twice the configured particle life of 1.
  for (int i = 0; i < 120; ++i) director.drawFrame(1.0f / 60);  // warm up to a steady state

  // Read after the warm-up, so allocations made while building the scene stay out of the average.
  const std::uint64_t allocationsBefore = bench::allocationCount();
  float angle = 0;
  for (auto _ : state) {
    angle += 1;
    for (eng::Sprite* sprite : turning) sprite->setRotation(angle);
    director.drawFrame(1.0f / 60);
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
  // Taken from the last frame alone, unlike the allocations, which are averaged over the
  // iterations.
  state.counters["drawCalls"] = static_cast<double>(harness.renderer.getLastFrameStats().drawCalls);
}
BENCHMARK(BM_SteadySceneFrame)->Arg(400)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
