// The panel frame benchmark: each panel over the game screen opened headless on an empty
// screen with the virtual clock. Reports the time to build the panel (the first build, which
// loads its images and fonts, and the mean of the later ones; all builds come before any
// frame is drawn, so no build waits for the GL to finish earlier frames) and, once its
// opening animation has ended and a second of frames has been drawn (the GL driver compiles
// its state variants then), per steady frame the draw calls, texture binds, quads, C++ heap
// allocations and wall time.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/io/file_utils.h"
#include "eng/render/graphics_context.h"
#include "eng/render/renderer.h"
#include "eng/scene/design_resolution.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "panels/die_layer.h"
#include "panels/panel_screen.h"
#include "panels/pause_layer.h"
#include "panels/skin_layer.h"
#include "support/scratch_store.h"
#include "support/steady_frames.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1363;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kBuilds = 30;
constexpr int kFrames = 120;

eng::Director& director() { return eng::Director::getInstance(); }

// The screen the panels stand on: the placeholder nodes where the game screen puts them; every
// call back does nothing.
class BenchScreen : public PanelScreen {
 public:
  explicit BenchScreen(eng::Node& scene) {
    const auto placeholder = [&scene](float x, float y) {
      eng::Node* node = eng::Node::create();
      node->setContentSize({110, 110});
      node->setAnchorPoint({0.5f, 0.5f});
      node->setPosition(x, y);
      scene.addChild(node);
      return node;
    };
    left_ = {placeholder(-75, 175), placeholder(-75, 305), placeholder(-75, 435)};
    right_ = {placeholder(kWidth + 75, 175), placeholder(kWidth + 75, 320)};
  }
  void restartGame() override {}
  void gotoSavedFloor() override {}
  void resumeGame() override {}
  bool costMoneyOperating(int /*change*/) override { return true; }
  void sharingGameScreenShot(eng::Node* /*sender*/) override {}
  void popAchievementLayer(int /*panelType*/, eng::Node* /*opener*/) override {}
  void setMoreGameWidgetVisible(bool /*visible*/) override {}
  void setMoreGameButtonShown(bool /*shown*/) override {}
  [[nodiscard]] eng::Node* getDieShareBtn() const override { return left_[0]; }
  [[nodiscard]] eng::Node* getDieAchieveBtn() const override { return left_[1]; }
  [[nodiscard]] eng::Node* getDieMoreGameBtn() const override { return left_[2]; }
  [[nodiscard]] eng::Node* getDieRestartBtn() const override { return right_[0]; }
  [[nodiscard]] eng::Node* getDieSaveBtn() const override { return right_[1]; }
  [[nodiscard]] eng::Node* getPauseFavoriteBtn() const override { return left_[0]; }
  [[nodiscard]] eng::Node* getPauseAchieveBtn() const override { return left_[1]; }
  [[nodiscard]] FloorManager* getFloorManager() const override { return nullptr; }
  void updateSkinBySkinIdx(int /*skinIdx*/) override {}

 private:
  std::array<eng::Node*, 3> left_{};  // children of the scene
  std::array<eng::Node*, 2> right_{};
};

struct Panel {
  const char* name;
  std::function<eng::Node*(BenchScreen&)> create;
};

class PanelFrames {
 public:
  PanelFrames() {
    director().reset();
    director().setFrameSize(eng::Size(kWidth, kHeight));
    director().setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::NO_BORDER);
    scene_ = eng::Scene::create();
    director().runWithScene(scene_);
    screen_ = std::make_unique<BenchScreen>(*scene_);
  }
  ~PanelFrames() {
    director().reset();
    director().setRenderer(nullptr);
  }
  PanelFrames(const PanelFrames&) = delete;
  PanelFrames& operator=(const PanelFrames&) = delete;

  [[nodiscard]] bool init() { return renderer_.init(); }

  // Microseconds of the first build and the mean of the later ones; negative when the panel
  // cannot be built.
  std::pair<double, double> timeBuilds(const Panel& panel) {
    double first = -1.0;
    double later = 0.0;
    for (int i = 0; i < kBuilds; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const eng::RefPtr<eng::Node> node(panel.create(*screen_));
      const std::chrono::duration<double, std::micro> took =
          std::chrono::steady_clock::now() - start;
      if (node == nullptr) return {-1.0, -1.0};
      (i == 0 ? first : later) += took.count();
      eng::AutoreleasePool::getInstance().drain();
    }
    return {first, later / (kBuilds - 1)};
  }

  // The panel open on the screen, its animations over, then kFrames drawn frames.
  bench::SteadyFigures steadyFrames(const Panel& panel) {
    eng::Node* node = panel.create(*screen_);
    scene_->addChild(node, 5);
    director().setRenderer(&renderer_);
    for (int i = 0; i < 60; ++i) frame();
    const bench::SteadyFigures figures = bench::measureFrames(
        kFrames, [this] { frame(); }, [this] { return renderer_.getFrameStats(); });
    scene_->removeChild(node);
    return figures;
  }

 private:
  void frame() {
    clock_.advanceSeconds(kFrameSeconds);
    director().drawFrame(kFrameSeconds);
  }

  eng::VirtualClock clock_{1000};
  eng::ScopedClock scopedClock_{clock_};
  eng::Renderer renderer_;
  eng::RefPtr<eng::Scene> scene_;
  std::unique_ptr<BenchScreen> screen_;
};

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(kWidth, kHeight);
  if (context == nullptr || !context->makeCurrent()) return 1;
  eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
  const bench::ScratchStore store("panel_frame");
  PanelFrames frames;
  if (!frames.init()) return 1;

  const Panel panels[] = {
      {"game over", [](BenchScreen& s) { return DieLayer::create(kWidth, kHeight, 0, true, &s); }},
      {"pause",
       [](BenchScreen& s) {
         return PauseLayer::create(kWidth, kHeight, eng::Color4B(0, 0, 0, 63), &s);
       }},
      {"skin", [](BenchScreen& s) { return SkinLayer::create(kWidth, 113, 1, &s); }},
  };
  std::printf("%d frames a panel; figures per steady frame\n", kFrames);
  std::printf("%-10s %11s %11s %6s %6s %6s %7s %7s\n", "panel", "1st build", "build us", "draws",
              "binds", "quads", "allocs", "us");
  std::array<std::pair<double, double>, std::size(panels)> builds{};
  for (std::size_t i = 0; i < std::size(panels); ++i) {
    builds[i] = frames.timeBuilds(panels[i]);
    if (builds[i].first < 0) {
      std::fprintf(stderr, "panel_frame: cannot build the %s panel\n", panels[i].name);
      return 1;
    }
  }
  for (std::size_t i = 0; i < std::size(panels); ++i) {
    const Panel& panel = panels[i];
    const auto [first, mean] = builds[i];
    const bench::SteadyFigures s = frames.steadyFrames(panel);
    const double n = s.frames;
    std::printf("%-10s %11.0f %11.0f %6.1f %6.1f %6.1f %7.2f %7.1f\n", panel.name, first, mean,
                static_cast<double>(s.total.drawCalls) / n,
                static_cast<double>(s.total.textureBinds) / n,
                static_cast<double>(s.total.quads) / n, static_cast<double>(s.allocations) / n,
                s.micros / n);
  }
  return 0;
}
