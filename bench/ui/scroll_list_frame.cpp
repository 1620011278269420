// The scroll list frame benchmark: a horizontal list of N sprite items (frames of one
// 512 x 512 atlas page) in a clipped window as wide as the screen, gliding to and fro
// between its first position and 200 units on, headless through the director with the
// virtual clock. Reports per steady frame the draw calls, quads drawn, commands culled,
// C++ heap allocations and wall time.
//
//   scroll_list_frame [--frames N] [--items N] [--quiet]
//
// Without --items it runs 10 and 1000 items. --quiet prints nothing (callgrind.sh counts
// instructions of such runs).

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/render/texture2d.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "support/allocation_counter.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_sprite.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1363;
constexpr int kPage = 512;
constexpr int kCell = 64;             // frames on the atlas page
constexpr float kItemWidth = 100.0f;  // ten items are wider than the window
constexpr float kTravel = 200.0f;     // the glides go between 0 and -kTravel
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Options {
  int frames = 240;
  std::vector<int> itemCounts = {10, 1000};
  bool quiet = false;
};

struct SteadyFigures {
  eng::RenderStats total;
  std::uint64_t allocations = 0;
  double micros = 0.0;
  int frames = 0;
};

bool parseArgs(int argc, char** argv, Options& options) {
  int items = 0;
  const std::array<std::pair<std::string_view, int*>, 2> numbers = {
      {{"--frames", &options.frames}, {"--items", &items}}};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto* number = std::find_if(numbers.begin(), numbers.end(),
                                      [arg](const auto& entry) { return entry.first == arg; });
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (number != numbers.end() && i + 1 < argc) {
      *number->second = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "scroll_list_frame: bad argument %s\n", argv[i]);
      return false;
    }
  }
  if (items > 0) options.itemCounts = {items};
  return options.frames >= 2;
}

eng::Texture2D* atlasPage() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPage * kPage * 4));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  return eng::Texture2D::createWithImage(
      eng::Image::createWithPixels(kPage, kPage, std::move(pixels)));
}

// A running director on the headless surface with one list of `count` items.
class ListScreen {
 public:
  bool build(int count) {
    if (!renderer_.init()) return false;
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.setFrameSize({kWidth, kHeight});
    director.setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::EXACT_FIT);
    director.setRenderer(&renderer_);
    scene_ = eng::Scene::create();
    director.runWithScene(scene_.get());
    eng::Texture2D* page = atlasPage();
    ZoScrollLayer::Items items;
    for (int i = 0; i < count; ++i) {
      const int cell = i % ((kPage / kCell) * (kPage / kCell));
      const eng::Rect rect(static_cast<float>(cell % (kPage / kCell) * kCell),
                           static_cast<float>(cell / (kPage / kCell) * kCell), kCell, kCell);
      ZoSprite* sprite = ZoSprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(page, rect));
      if (sprite == nullptr) return false;
      sprite->setPositionY(600);
      items.emplace_back(ZoScrollItem::create(sprite, kItemWidth, kCell));
    }
    list_ = ZoHScrollLayer::create();
    list_->initWithItems(items, {0, 550, kWidth, 100}, nullptr, false, 255, eng::Color3B::WHITE,
                         true, false, true, 0.0f);
    list_->setOnScrollStoped([this](ZoScrollLayer*) { gliding_ = false; });
    scene_->addChild(list_);
    frame();
    return true;
  }
  ~ListScreen() {
    scene_.reset();
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setRenderer(nullptr);
    eng::AutoreleasePool::getInstance().drain();
  }

  // One frame; a glide that ended turns into one the other way, as a flick of 100 ms would.
  void frame() {
    if (!gliding_ && list_ != nullptr) {
      const float target = list_->getPositionX() < -kTravel / 2 ? 0.0f : -kTravel;
      gliding_ = true;
      list_->updateScrollPosition((target - list_->getPositionX()) / 2.0f, 100);
    }
    clock_.advanceSeconds(kFrameSeconds);
    eng::Director::getInstance().drawFrame(static_cast<float>(kFrameSeconds));
  }
  [[nodiscard]] const eng::RenderStats& getFrameStats() const { return renderer_.getFrameStats(); }

 private:
  eng::VirtualClock clock_{1'000'000};
  eng::ScopedClock scopedClock_{clock_};
  eng::Renderer renderer_;
  eng::RefPtr<eng::Scene> scene_;
  ZoScrollLayer* list_ = nullptr;  // a child of the scene
  bool gliding_ = false;
};

// Drawing the frames after the first; kept out of line so callgrind can collect it alone.
[[gnu::noinline]] SteadyFigures playListFrames(ListScreen& screen, int frames) {
  SteadyFigures steady;
  for (int frame = 1; frame < frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = bench::allocationCount();
    screen.frame();
    steady.allocations += bench::allocationCount() - before;
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    steady.micros += took.count();
    steady.total += screen.getFrameStats();
    ++steady.frames;
  }
  return steady;
}

void report(int items, const SteadyFigures& s) {
  const double n = s.frames;
  std::printf("%6d %7.1f %7.1f %7.1f %8.2f %9.0f\n", items,
              static_cast<double>(s.total.drawCalls) / n, static_cast<double>(s.total.quads) / n,
              static_cast<double>(s.total.culled) / n, static_cast<double>(s.allocations) / n,
              s.micros / n);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) return 2;
  std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(kWidth, kHeight);
  if (context == nullptr || !context->makeCurrent()) return 1;
  if (!options.quiet) {
    std::printf("%d frames a run; figures per steady frame (after the first)\n", options.frames);
    std::printf("%6s %7s %7s %7s %8s %9s\n", "items", "draws", "quads", "culled", "allocs", "us");
  }
  for (const int items : options.itemCounts) {
    ListScreen screen;
    if (!screen.build(items)) {
      std::fprintf(stderr, "scroll_list_frame: cannot build a list of %d items\n", items);
      return 1;
    }
    const SteadyFigures steady = playListFrames(screen, options.frames);
    if (!options.quiet) report(items, steady);
  }
  return 0;
}
