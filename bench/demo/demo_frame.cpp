// The demo screens' benchmark, headless on the game's design resolution:
//  - the physics demo's frame with 100 and 1,000 bodies: the fixed-step physics (with the
//    sprites following) and the drawing timed apart, with draw calls and quads per frame;
//  - switches between screens 1 and 2 through the scene loader: the wall time the switch's
//    frames cost (each frame drawn; the loader's fixed floors, the 500 ms minimum and the
//    slides and fades, pass on the virtual clock and cost only their frames), the switch's
//    length in frames, and the time to build the new screen on its own.
//
//   demo_frame [--frames N] [--bodies N] [--switches N]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demo/demo_screens.h"
#include "demo/p001_welcome.h"
#include "demo/p002_select_pet.h"
#include "demo/p003_box2d.h"
#include "eng/base/clock.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"
#include "eng/render/graphics_context.h"
#include "eng/render/renderer.h"
#include "eng/scene/director.h"
#include "shell/loading.h"
#include "shell/p_loader.h"
#include "support/scratch_store.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1363;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A switch that has not ended after this much wall time has failed (a preload waits on the
// worker thread, which the virtual clock does not hurry).
constexpr double kMaxSwitchMicros = 20e6;

using Clock = std::chrono::steady_clock;
double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Options {
  int frames = 120;
  int switches = 10;
  std::vector<int> bodyCounts = {100, 1000};
};

bool parseArgs(int argc, char** argv, Options& options) {
  int bodies = 0;
  const std::array<std::pair<std::string_view, int*>, 3> numbers = {
      {{"--frames", &options.frames}, {"--bodies", &bodies}, {"--switches", &options.switches}}};
  for (int i = 1; i < argc; ++i) {
    const auto number = std::ranges::find(numbers, std::string_view(argv[i]),
                                          &std::pair<std::string_view, int*>::first);
    if (number == numbers.end() || i + 1 == argc) {
      std::fprintf(stderr, "demo_frame: bad argument %s\n", argv[i]);
      return false;
    }
    *number->second = std::atoi(argv[++i]);
  }
  if (bodies > 0) options.bodyCounts = {bodies};
  return options.frames >= 1 && options.switches >= 1;
}

// The director on the design resolution with the renderer, the virtual clock advanced frame by
// frame.
class Stage {
 public:
  bool open() {
    if (!renderer_.init()) return false;
    director().reset();
    director().setFrameSize(eng::Size(kWidth, kHeight));
    director().setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::NO_BORDER);
    director().setRenderer(&renderer_);
    return true;
  }
  ~Stage() {
    director().reset();
    director().setRenderer(nullptr);
  }
  void frame() {
    clock_.advanceSeconds(kFrameSeconds);
    director().drawFrame(kFrameSeconds);
  }
  static eng::Director& director() { return eng::Director::getInstance(); }
  [[nodiscard]] const eng::RenderStats& stats() const { return renderer_.getFrameStats(); }

 private:
  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  eng::Renderer renderer_;
};

// --- physics -------------------------------------------------------------------------------

void benchPhysics(Stage& stage, int bodies, int frames) {
  P003Box2d* screen = P003Box2d::create(nullptr);
  if (screen == nullptr) return;
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(screen);
  Stage::director().runWithScene(scene);
  stage.frame();
  screen->unscheduleUpdate();  // the benchmark steps the world itself, to time it apart
  const char* shapes[] = {"block", "roof", "coin", "block"};
  for (int i = screen->getBodyCount(); i < bodies; ++i) {
    const float x = 40.0f + static_cast<float>((i * 37) % 688);
    const float y = 300.0f + static_cast<float>(i / 20) * 40.0f;
    screen->addBody(shapes[i % 4], {x, y});
  }
  double physicsMicros = 0;
  double drawMicros = 0;
  double drawCalls = 0;
  double quads = 0;
  for (int frame = 0; frame < frames; ++frame) {
    const auto start = Clock::now();
    screen->stepPhysics(kFrameSeconds);
    screen->removeFallenBodies();
    screen->syncSprites();
    physicsMicros += microsSince(start);
    const auto drawStart = Clock::now();
    stage.frame();
    drawMicros += microsSince(drawStart);
    drawCalls += static_cast<double>(stage.stats().drawCalls);
    quads += static_cast<double>(stage.stats().quads);
  }
  const double n = frames;
  std::printf("%7d %7d %12.0f %10.0f %7.1f %7.0f\n", bodies, screen->getBodyCount(),
              physicsMicros / n, drawMicros / n, drawCalls / n, quads / n);
}

// --- switching ---------------------------------------------------------------------------

template <class Screen>
bool runningScreenIs() {
  eng::Scene* scene = Stage::director().getRunningScene();
  if (scene == nullptr || Stage::director().isInTransition() || Loading::isLoading()) return false;
  return std::ranges::any_of(scene->getChildren(), [](const eng::RefPtr<eng::Node>& child) {
    return dynamic_cast<Screen*>(child.get()) != nullptr;
  });
}

struct SwitchFigures {
  double wallMicros = 0;  // every frame of the switch, drawn
  int frames = 0;         // the switch's game time in frames
};

template <class Screen>
bool switchTo(Stage& stage, int number, SwitchFigures& figures) {
  const auto start = Clock::now();
  Loading::gotoScene(number, nullptr);
  while (microsSince(start) < kMaxSwitchMicros) {
    stage.frame();
    ++figures.frames;
    if (runningScreenIs<Screen>()) {
      figures.wallMicros += microsSince(start);
      return true;
    }
  }
  return false;
}

// The fastest of a few builds of the screen, its images cached by the switches before.
double buildMicros(int number) {
  constexpr int kBuilds = 5;
  double fastest = 0;
  for (int i = 0; i < kBuilds; ++i) {
    const auto start = Clock::now();
    const eng::RefPtr<eng::Node> screen(
        PLoader::getLoader(number)->getCreateSceneSelector()(nullptr));
    const double took = microsSince(start);
    fastest = i == 0 ? took : std::min(fastest, took);
  }
  return fastest;
}

bool benchSwitches(Stage& stage, int switches) {
  registerDemoScreens();
  eng::Scene* first = Loading::createNextScene(P001Welcome::kGameNumber, nullptr);
  if (first == nullptr) return false;
  Stage::director().runWithScene(first);
  stage.frame();
  SwitchFigures toPets;
  SwitchFigures toWelcome;
  for (int i = 0; i < switches; ++i) {
    if (!switchTo<P002SelectPet>(stage, P002SelectPet::kGameNumber, toPets) ||
        !switchTo<P001Welcome>(stage, P001Welcome::kGameNumber, toWelcome)) {
      std::fprintf(stderr, "demo_frame: a switch did not end\n");
      return false;
    }
  }
  const double n = switches;
  std::printf("%-26s %8.1f %12.0f %10.0f\n", "1 -> 2 (sliding panel)", toPets.frames / n,
              toPets.wallMicros / n, buildMicros(P002SelectPet::kGameNumber));
  std::printf("%-26s %8.1f %12.0f %10.0f\n", "2 -> 1 (loading scene)", toWelcome.frames / n,
              toWelcome.wallMicros / n, buildMicros(P001Welcome::kGameNumber));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) return 2;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(kWidth, kHeight);
  if (context == nullptr || !context->makeCurrent()) return 1;
  eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
  const bench::ScratchStore store("demo_frame");
  Stage stage;
  if (!stage.open()) return 1;

  std::printf("physics demo, %d frames a run; per frame:\n", options.frames);
  std::printf("%7s %7s %12s %10s %7s %7s\n", "bodies", "left", "physics us", "draw us", "draws",
              "quads");
  for (const int bodies : options.bodyCounts) benchPhysics(stage, bodies, options.frames);

  std::printf("\nscreen switches through the loader, %d each way; per switch:\n", options.switches);
  std::printf("%-26s %8s %12s %10s\n", "", "frames", "wall us", "build us");
  return benchSwitches(stage, options.switches) ? 0 : 1;
}
