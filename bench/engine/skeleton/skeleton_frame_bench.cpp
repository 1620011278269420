// Cost of one frame of skeleton animation: update, apply and world transforms, then the
// drawing submission (and the renderer's draw) for 1 and 100 skeletons of 10 bones and 10
// slots each. The allocations_per_frame counter counts heap allocations in steady frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/skeleton/animation_state.h"
#include "eng/skeleton/atlas_page_textures.h"
#include "eng/skeleton/skeleton.h"
#include "eng/skeleton/skeleton_json.h"
#include "eng/skeleton/skeleton_renderer.h"
#include "support/allocation_counter.h"

namespace {

// Shared by the atlas and the skeleton text, so every slot's attachment has a region of the same
// name.
constexpr int kParts = 10;

// Ten regions of one 64 x 64 page.
std::string atlasText() {
  std::string text = "bench.png\nsize: 64,64\nfilter: Linear,Linear\n";
  // Region i starts at x = 6 * i, so the last one covers x 54 to 59 and the row fits the 64-pixel
  // page.
  for (int i = 0; i < kParts; ++i) {
    text += "part" + std::to_string(i) + "\n  xy: " + std::to_string(i * 6) + ", 0\n  size: 6, 6\n";
  }
  return text;
}

// A tree of ten bones, each with a slot, every bone turning on a Bezier curve, the root
// moving and two slots changing colour, looping over one second.
std::string skeletonJson() {
  // The root is written before the loop because it has no parent, offset or setup rotation; the
  // loop appends b1 to b9 after it.
  std::string bones = R"({"name": "b0"})";
  std::string slots, skin, rotations;
  for (int i = 0; i < kParts; ++i) {
    const std::string n = std::to_string(i);
    if (i > 0) {
      // Parent (i - 1) / 2 makes a binary tree: b1 and b2 hang from b0, b3 and b4 from b1, and b9
      // from b4. A parent's index is below its child's, so parents are listed first.
      bones += R"(, {"name": "b)" + n + R"(", "parent": "b)" + std::to_string((i - 1) / 2) +
               R"(", "x": 20, "rotation": 15})";
      slots += ", ";
      skin += ", ";
      rotations += ", ";
    }
    slots +=
        R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "part)" + n + R"("})";
    // The skin entry ties slot and attachment by name: s3 shows part3, which is also the atlas
    // region's name.
    skin += R"("s)" + n + R"(": {"part)" + n + R"(": {"width": 24, "height": 24}})";
    // The angle goes 0, 30, 0 at 0, 0.5 and 1 second, so the loop closes without a jump. The last
    // key has no curve because no key follows it.
    rotations +=
        R"("b)" + n + R"(": {"rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
                   {"time": 0.5, "angle": 30, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 0}]})";
  }
  return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(],
    "skins": {"default": {)" +
         skin + R"(}},
    "animations": {"wave": {"bones": {)" +
         rotations + R"(},
      "slots": {"s1": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff000080"}]},
                "s2": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00ff0080"}]}}}}})";
}

// One animated skeleton as a node would hold it.
struct Animated {
  explicit Animated(eng::SkeletonData* data, eng::AnimationStateData* stateData)
      : skeleton(data), state(stateData) {
    state.setAnimation(0, "wave", true);
  }
  eng::Skeleton skeleton;
  eng::AnimationState state;
  eng::SkeletonRenderer renderer;
};

// Owns the context, the renderer, one shared SkeletonData and the animated skeletons. The
// constructor returns early when a step fails, which leaves data_ null, so callers must check
// ready() before running frames.
class Scene {
 public:
  explicit Scene(int count) : context_(eng::createHeadlessContext(256, 256)) {
    if (context_ == nullptr || !context_->makeCurrent() || !renderer_.init()) return;
    renderer_.setDesignSize({256, 256});
    renderer_.setViewport({0, 0, 256, 256});
    // Registered under the page name on the first line of atlasText(), before that text is read.
    // The pixels are 64 * 64 * 4 = 16384 bytes of 255, an opaque white page.
    eng::registerAtlasPageTexture("bench.png",
                                  eng::Texture2D::createWithImage(eng::Image::createWithPixels(
                                      64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255))));
    eng::SkeletonJson reader(eng::TextureAtlas::createWithText(atlasText(), ""));
    data_ = reader.readSkeletonData(skeletonJson(), "bench.json");
    if (data_ == nullptr) return;
    stateData_ = eng::AnimationStateData::create(data_);
    for (int i = 0; i < count; ++i) {
      animated_.push_back(std::make_unique<Animated>(data_, stateData_));
      // Skeleton i starts 0.013 * i seconds in: number 50 at 0.65 s, and number 99 at 1.287 s,
      // which is 0.287 s into its second loop. The skeletons therefore hold different poses in the
      // same frame.
      animated_.back()->state.update(0.013f * static_cast<float>(i));  // out of step
    }
    // Empties the pool of setup objects here, so their release does not fall into the measured
    // frames; data_ and stateData_ hold their own references.
    eng::AutoreleasePool::getInstance().drain();
  }

  [[nodiscard]] bool ready() const { return data_ != nullptr; }

  // The order matters: update() advances the animation time, apply() poses the skeleton at that
  // time, and the world transforms are then computed from the new pose.
  void animate() {
    for (auto& a : animated_) {
      a->state.update(1.0f / 60);
      a->state.apply(a->skeleton);
      a->skeleton.updateWorldTransform();
    }
  }

  // Opens a new renderer frame and queues each skeleton through its own SkeletonRenderer. Nothing
  // is drawn until render().
  void submit() {
    renderer_.beginFrame();
    for (auto& a : animated_) a->renderer.submit(renderer_, a->skeleton, eng::Mat4::IDENTITY, 0);
  }

  void render() { renderer_.render(); }
  [[nodiscard]] const eng::RenderStats& stats() const { return renderer_.getFrameStats(); }

 private:
  // Members are destroyed in reverse order, so the skeletons go before the data they point to, and
  // the context outlives the renderer.
  std::unique_ptr<eng::GraphicsContext> context_;
  eng::Renderer renderer_;
  eng::RefPtr<eng::SkeletonData> data_;
  eng::RefPtr<eng::AnimationStateData> stateData_;
  std::vector<std::unique_ptr<Animated>> animated_;
};

// Runs `frame` as the timed loop after a few warm-up frames, and `untimed` after each frame
// outside the timing; reports allocations per frame.
template <class Frame, class Untimed>
void runFrames(benchmark::State& state, Scene& scene, Frame frame, Untimed untimed) {
  if (!scene.ready()) {
    state.SkipWithError("no headless GL context or skeleton");
    return;
  }
  // Ten frames first, so that buffers which grow on first use do so before the count starts.
  for (int i = 0; i < 10; ++i) {
    frame();
    untimed();
  }
  // The allocation count is not paused with the timer: the difference taken after the loop covers
  // frame() and untimed() alike.
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    frame();
    state.PauseTiming();
    untimed();
    state.ResumeTiming();
  }
  state.counters["allocations_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                            static_cast<double>(state.iterations());
  // One item is one skeleton in one frame, so 100 skeletons add 100 items an iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Same measurement without an untimed part, which also spares each iteration the cost of pausing
// and resuming the timer.
template <class Frame>
void runFrames(benchmark::State& state, Scene& scene, Frame frame) {
  if (!scene.ready()) {
    state.SkipWithError("no headless GL context or skeleton");
    return;
  }
  for (int i = 0; i < 10; ++i) frame();
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) frame();
  state.counters["allocations_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                            static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SkeletonUpdateApply(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  runFrames(state, scene, [&] { scene.animate(); });
}
BENCHMARK(BM_SkeletonUpdateApply)->Arg(1)->Arg(100);

void BM_SkeletonUpdateApplySubmit(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // The renderer's queue is drawn and emptied outside the timing: only the submission counts.
  runFrames(
      state, scene,
      [&] {
        // Both calls are timed; the render() in the second lambda empties the queue before the
        // next iteration submits again.
        scene.animate();
        scene.submit();
      },
      [&] { scene.render(); });
}
BENCHMARK(BM_SkeletonUpdateApplySubmit)->Arg(1)->Arg(100);

void BM_SkeletonFrameWithDraw(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  runFrames(state, scene, [&] {
    scene.animate();
    scene.submit();
    scene.render();
  });
  // Read after the loop, so this is the last frame's count and not an average.
  state.counters["draw_calls"] = static_cast<double>(scene.stats().drawCalls);
}
BENCHMARK(BM_SkeletonFrameWithDraw)->Arg(1)->Arg(100);

}  // namespace
