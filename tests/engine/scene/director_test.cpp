// The director: design resolution, scene swaps with and without a fade, and
// the main loop.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "eng/base/clock.h"
#include "eng/scene/layer.h"
#include "eng/scene/transition_fade.h"
#include "engine/scene/director_fixture.h"
#include "support/log_capture.h"

namespace {

using eng::Director;
using eng::RefPtr;
using eng::ResolutionPolicy;
using eng::Scene;
using eng::Size;
using eng::Vec2;

// One row of the table: window and policy go in, and the scales and the visible rectangle (in
// design points) are what must come out. The design size is the same for each row, so it is not a
// field.
struct ResolutionCase {
  const char* name;
  Size window;
  ResolutionPolicy policy;
  float scaleX, scaleY;
  Size visibleSize;
  Vec2 visibleOrigin;
  // googletest finds this by argument-dependent lookup when it prints the parameter. Without it a
  // failure would show the struct as raw bytes instead of the case's name.
  friend void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }
};

class DesignResolution : public test::DirectorFixture,
                         public ::testing::WithParamInterface<ResolutionCase> {};

// The game's 768 x 1363 design on phone windows and a landscape one. 9:16 windows
// are slightly wider than the design, so no-border crops 1.3125 design points of width.
TEST_P(DesignResolution, ScaleAndVisibleRect) {
  // SetUp has already set a 768 x 1363 window with NO_BORDER, so each case has to set both the
  // window and the policy again before it reads the mapping.
  const ResolutionCase& c = GetParam();
  director().setFrameSize(c.window);
  director().setDesignResolutionSize(768, 1363, c.policy);
  const eng::DesignMapping& mapping = director().getDesignMapping();
  EXPECT_NEAR(mapping.scaleX, c.scaleX, 1e-5f);
  EXPECT_NEAR(mapping.scaleY, c.scaleY, 1e-5f);
  EXPECT_NEAR(director().getVisibleSize().width, c.visibleSize.width, 1e-3f);
  EXPECT_NEAR(director().getVisibleSize().height, c.visibleSize.height, 1e-3f);
  EXPECT_NEAR(director().getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
  EXPECT_NEAR(director().getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
  // The win size is the design size, whatever part of it the window shows. The visible size is the
  // one that changes with the crop.
  EXPECT_EQ(director().getWinSize(), Size(768, 1363));
  // The window's corners land on the visible rectangle's corners.
  const Vec2 topLeft = director().convertToGL({0, 0});
  // Window points have y down and design points y up, so the window's bottom right has the
  // smallest visible y. In noBorderLandscape, (0, 0) gives (0, 969.5) and (1024, 768) gives (768,
  // 393.5).
  const Vec2 bottomRight = director().convertToGL({c.window.width, c.window.height});
  const float visibleTop = c.visibleOrigin.y + c.visibleSize.height;
  const float visibleRight = c.visibleOrigin.x + c.visibleSize.width;
  // SHOW_ALL leaves bars around the design, so the window's corners fall outside the visible
  // rectangle. In showAll1080 the design is 1363 * 1.40625 = 1916.7 pixels high in a 1920 window,
  // which leaves about 1.6 pixels above and below.
  if (c.policy != ResolutionPolicy::SHOW_ALL) {
    EXPECT_NEAR(topLeft.x, c.visibleOrigin.x, 1e-2f);
    EXPECT_NEAR(topLeft.y, visibleTop, 1e-2f);
    EXPECT_NEAR(bottomRight.x, visibleRight, 1e-2f);
    EXPECT_NEAR(bottomRight.y, c.visibleOrigin.y, 1e-2f);
  }
}

// No-border takes the larger of the two ratios so that the design covers the window. For 1080 x
// 1920 these are 1080 / 768 = 1.40625 and 1920 / 1363 = 1.40866, so the height decides.
constexpr float k1080 = 1920.0f / 1363.0f;
constexpr float k720 = 1280.0f / 1363.0f;
constexpr float k1440 = 2560.0f / 1363.0f;

// The visible size is the window divided by the scale, centred in the design. The 9:16 windows
// give 1080 * 1363 / 1920 = 766.6875 wide, with (768 - 766.6875) / 2 = 0.65625 cut from each side;
// landscape gives 768 / (4 / 3) = 576 high, starting at (1363 - 576) / 2 = 393.5. Exact-fit scales
// each axis on its own. The last argument turns the case name into the test's suffix, so names
// must be unique and hold only characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(Table, DesignResolution,
                         ::testing::Values(ResolutionCase{"noBorder1080",
                                                          {1080, 1920},
                                                          ResolutionPolicy::NO_BORDER,
                                                          k1080,
                                                          k1080,
                                                          {766.6875f, 1363},
                                                          {0.65625f, 0}},
                                           ResolutionCase{"noBorder720",
                                                          {720, 1280},
                                                          ResolutionPolicy::NO_BORDER,
                                                          k720,
                                                          k720,
                                                          {766.6875f, 1363},
                                                          {0.65625f, 0}},
                                           ResolutionCase{"noBorder1440",
                                                          {1440, 2560},
                                                          ResolutionPolicy::NO_BORDER,
                                                          k1440,
                                                          k1440,
                                                          {766.6875f, 1363},
                                                          {0.65625f, 0}},
                                           ResolutionCase{"noBorderLandscape",
                                                          {1024, 768},
                                                          ResolutionPolicy::NO_BORDER,
                                                          1024.0f / 768,
                                                          1024.0f / 768,
                                                          {768, 576},
                                                          {0, 393.5f}},
                                           ResolutionCase{"showAll1080",
                                                          {1080, 1920},
                                                          ResolutionPolicy::SHOW_ALL,
                                                          1.40625f,
                                                          1.40625f,
                                                          {768, 1363},
                                                          {0, 0}},
                                           ResolutionCase{"showAllLandscape",
                                                          {1024, 768},
                                                          ResolutionPolicy::SHOW_ALL,
                                                          768.0f / 1363,
                                                          768.0f / 1363,
                                                          {768, 1363},
                                                          {0, 0}},
                                           ResolutionCase{"exactFit720",
                                                          {720, 1280},
                                                          ResolutionPolicy::EXACT_FIT,
                                                          0.9375f,
                                                          k720,
                                                          {768, 1363},
                                                          {0, 0}},
                                           ResolutionCase{"exactFitLandscape",
                                                          {1024, 768},
                                                          ResolutionPolicy::EXACT_FIT,
                                                          1024.0f / 768,
                                                          768.0f / 1363,
                                                          {768, 1363},
                                                          {0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// These two policies keep one side of the design and recompute the other, so the design size
// itself changes, unlike in the table above. With the width fixed, the scale is 1024 / 768 and the
// height becomes 768 / (4 / 3) = 576.
TEST(DesignMapping, FixedWidthAndHeightFollowTheWindowsAspect) {
  const auto width =
      eng::computeDesignMapping({1024, 768}, {768, 1363}, ResolutionPolicy::FIXED_WIDTH);
  EXPECT_EQ(width.designSize, Size(768, 576));
  EXPECT_EQ(width.visibleSize, Size(768, 576));
  const auto height =
      eng::computeDesignMapping({1080, 1920}, {768, 1363}, ResolutionPolicy::FIXED_HEIGHT);
  EXPECT_EQ(height.designSize, Size(767, 1363));  // ceil(766.6875)
}

// An empty window would otherwise give a scale of zero, and dividing by it would spoil the visible
// size. The fallback keeps the scale at 1 and takes the window's own size as the visible size.
TEST(DesignMapping, AnUnusableSizeMapsTheWindowOneToOne) {
  const auto mapping = eng::computeDesignMapping({0, 0}, {768, 1363}, ResolutionPolicy::NO_BORDER);
  EXPECT_EQ(mapping.scaleX, 1.0f);
  EXPECT_EQ(mapping.visibleSize, Size(0, 0));
}

using DirectorDesign = test::DirectorFixture;

// A refused call must leave the earlier setting in force, so the win size is still the one from
// SetUp.
TEST_F(DirectorDesign, ABadDesignSizeIsRefusedWithALogLine) {
  test::LogCapture logs;
  director().setDesignResolutionSize(0, 100, ResolutionPolicy::NO_BORDER);
  EXPECT_EQ(director().getWinSize(), Size(768, 1363));
  EXPECT_EQ(logs.count("setDesignResolutionSize: "), 1);
  // The negative interval has to come before the valid one: reading back 1/60 shows it was not
  // taken, and 1/30 then shows that a valid value is.
  director().setAnimationInterval(-1.0);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
  director().setAnimationInterval(1.0 / 30.0);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30.0);
}

// A scene takes the visible size and a layer the full design size, so the two differ as soon as
// the window crops the design.
TEST_F(DirectorDesign, ScenesAndLayersTakeTheScreenSizes) {
  // Only the window changes here. The NO_BORDER mapping from SetUp is worked out again for it,
  // giving 768 x 576 visible, and the nodes are created after that.
  director().setFrameSize({1024, 768});
  RefPtr<Scene> scene = Scene::create();
  RefPtr<eng::Layer> layer = eng::Layer::create();
  EXPECT_EQ(scene->getContentSize(), Size(768, 576));
  EXPECT_EQ(layer->getContentSize(), Size(768, 1363));
  EXPECT_EQ(layer->getBoundingBox().origin, Vec2(0, 0));
}

// A scene that writes its hooks and its frame into a shared journal.
class JournalScene : public Scene {
 public:
  // The journal is set before the scene is handed out because note() uses the pointer without a
  // check. A hook that ran earlier would dereference null.
  static JournalScene* create(std::vector<std::string>* journal, const std::string& name) {
    auto* scene = eng::createAutoreleased<JournalScene>();
    scene->journal_ = journal;
    scene->setName(name);
    return scene;
  }
  // Each hook writes its line before it calls the base, so the journal shows the order in which
  // hooks begin, ahead of anything the base call sets off.
  void onEnter() override {
    note("enter");
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("didFinish");
    Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    note("exitStart");
    Scene::onExitTransitionDidStart();
  }
  void onExit() override {
    note("exit");
    Scene::onExit();
  }
  void cleanup() override {
    note("cleanup");
    Scene::cleanup();
  }
  // Paints nothing and does not call the base. The line only proves that this scene was drawn in
  // the frame, which is how the fade test tells which scene is showing.
  void draw(eng::Renderer*, const eng::Mat4&, std::uint32_t) override { note("draw"); }

 private:
  // Writes lines such as "1 b:enter". The counter goes up only when a frame is finished, so the
  // number is that of the frame being drawn, starting at 0.
  void note(const std::string& what) {
    journal_->push_back(std::to_string(Director::getInstance().getTotalFrames()) + " " + getName() +
                        ":" + what);
  }
  // Not owned. The journal must outlive each hook call on the scene, including those that run
  // while the director is reset.
  std::vector<std::string>* journal_ = nullptr;
};

class DirectorScenes : public test::DirectorFixture {
 protected:
  // A fixture member rather than a local of the test, so it still exists when TearDown resets the
  // director and the scenes there may write to it.
  std::vector<std::string> journal_;
};

TEST_F(DirectorScenes, ReplaceAtOnceSwapsAtTheNextFrameOldExitsFirst) {
  // The RefPtrs keep both scenes alive after the director lets go of them, so that the old scene's
  // state can still be read after the swap.
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  RefPtr<JournalScene> b = JournalScene::create(&journal_, "b");
  director().runWithScene(a);
  // runWithScene and replaceScene only queue the scene. The running scene changes at the start of
  // the next drawFrame, before that frame draws.
  EXPECT_EQ(director().getRunningScene(), nullptr);
  director().drawFrame(0.0f);
  EXPECT_EQ(director().getRunningScene(), a.get());
  director().replaceScene(b);
  EXPECT_EQ(director().getRunningScene(), a.get());
  director().drawFrame(0.016f);
  EXPECT_EQ(director().getRunningScene(), b.get());
  // The old scene goes through exit and cleanup before the new one enters, and the new one is
  // drawn in the same frame, so no frame is left without a scene.
  EXPECT_EQ(journal_, (std::vector<std::string>{"0 a:enter", "0 a:didFinish", "0 a:draw",
                                                "1 a:exitStart", "1 a:exit", "1 a:cleanup",
                                                "1 b:enter", "1 b:didFinish", "1 b:draw"}));
  EXPECT_FALSE(a->isRunning());
}

// With fixed 0.25 s frames, a one-second fade: which hook fires at which frame and
// which scene shows under how much colour.
TEST_F(DirectorScenes, FadeThroughBlackHooksAndCoverPerFrame) {
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  RefPtr<JournalScene> b = JournalScene::create(&journal_, "b");
  runScene(a);  // frame 0
  journal_.clear();
  director().replaceSceneWithFade(b, 1.0f);

  struct Frame {
    std::vector<std::string> journal;
    // A value of -1 marks the frame in which the fade is over and there is no cover left to check.
    int cover;  // opacity of the colour overlay after the frame
  };
  // The frame that starts the fade does not count its own 0.25 s, so the cover is still 0. After
  // that 0.25 s of the 0.5 s half gives 255 / 2, about 128, and 0.5 s gives 255. Both scenes stay
  // entered until the fade ends, so a's exit comes two frames after its last draw.
  const Frame frames[] = {
      {{"1 a:exitStart", "1 b:enter", "1 a:draw"}, 0},  // the fade starts
      {{"2 a:draw"}, 128},                              // a half covered
      {{"3 b:draw"}, 255},                              // half time: b under full colour
      {{"4 b:draw"}, 128},
      {{"5 a:exit", "5 a:cleanup", "5 b:didFinish", "5 b:draw"}, -1},  // done: b runs
  };
  RefPtr<eng::TransitionFade> fade;
  for (const Frame& frame : frames) {
    journal_.clear();
    director().drawFrame(0.25f);
    // The fade becomes the running scene only inside the first drawFrame, so it is picked up here.
    // Holding it in a RefPtr lets its colour be read after b has taken over.
    if (fade == nullptr) fade = dynamic_cast<eng::TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    // The counter has already moved past the frame just drawn, hence the minus one.
    EXPECT_EQ(journal_, frame.journal) << "frame " << director().getTotalFrames() - 1;
    if (frame.cover >= 0) {
      EXPECT_TRUE(director().isInTransition());
      EXPECT_NEAR(fade->getFadeLayer()->getOpacity(), frame.cover, 1);
    }
  }
  EXPECT_EQ(director().getRunningScene(), b.get());
  EXPECT_FALSE(director().isInTransition());
  EXPECT_FALSE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
  EXPECT_EQ(fade->getFadeLayer()->getColor(), eng::Color3B::BLACK);
}

TEST_F(DirectorScenes, AFadeReplacedBeforeItEndsEndsBothOfItsScenes) {
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  RefPtr<JournalScene> b = JournalScene::create(&journal_, "b");
  RefPtr<JournalScene> c = JournalScene::create(&journal_, "c");
  runScene(a);
  director().replaceSceneWithFade(b, 1.0f);
  // This frame starts the fade, so a and b are both entered when c replaces it, and both have to
  // be exited.
  director().drawFrame(0.25f);
  director().replaceScene(c);
  director().drawFrame(0.25f);
  EXPECT_EQ(director().getRunningScene(), c.get());
  EXPECT_FALSE(a->isRunning());
  EXPECT_FALSE(b->isRunning());
  EXPECT_TRUE(c->isRunning());
  // Later frames do not bring the fade back.
  director().drawFrame(1.0f);
  EXPECT_EQ(director().getRunningScene(), c.get());
}

TEST_F(DirectorScenes, AFadeIntoTheRunningSceneOrNullIsRefused) {
  test::LogCapture logs;
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  runScene(a);
  director().replaceSceneWithFade(a, 1.0f);
  director().replaceSceneWithFade(nullptr, 1.0f);
  director().replaceScene(nullptr);
  director().drawFrame(0.1f);
  EXPECT_EQ(director().getRunningScene(), a.get());
  // One line for each refused call. The frame drawn before this would have swapped the scene if
  // any of them had queued something.
  EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(DirectorScenes, StoppedLoopDrawsNothingAndRestartsWithoutABurst) {
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  runScene(a);
  int ticks = 0;
  // The callback holds a reference to a local, so no frame may be drawn with this scene once the
  // test body has returned.
  a->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 1);

  director().stopAnimation();
  EXPECT_FALSE(director().isAnimating());
  // A stopped loop returns without counting the frame, so the frame counter stands still along
  // with the scheduler.
  const auto frames = director().getTotalFrames();
  director().drawFrame(0.1f);
  EXPECT_EQ(director().getTotalFrames(), frames);
  EXPECT_EQ(ticks, 1);

  director().startAnimation();
  director().drawFrame(30.0f);  // the time spent stopped does not count
  // If the 30 s were counted, the 0.1 s callback would be overdue by hundreds of intervals. The
  // first frame after a restart counts as no time, and the next one ticks normally.
  EXPECT_EQ(ticks, 1);
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorScenes, PausedDirectorDrawsButGameTimeStands) {
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  runScene(a);
  int ticks = 0;
  a->schedule([&](float) { ++ticks; }, "tick");
  director().pause();
  journal_.clear();
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 0);
  // The frame number goes on to 1 while paused: drawing and counting continue, and only the
  // scheduled callbacks wait.
  EXPECT_EQ(journal_, (std::vector<std::string>{"1 a:draw"}));
  director().resume();
  director().drawFrame(0.1f);
  // One tick, not two: the paused frame is not made up for after resume.
  EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorScenes, MainLoopMeasuresTimeOnTheClockAndDrainsThePool) {
  eng::VirtualClock clock(1000);
  // Declared after the clock so that it is destroyed first, and the clock is never gone while
  // still installed.
  eng::ScopedClock installed(clock);
  RefPtr<JournalScene> a = JournalScene::create(&journal_, "a");
  runScene(a);
  // Starts at a value no delta can have, so a callback that never ran is not mistaken for one that
  // got 0.
  float seen = -1.0f;
  a->schedule([&](float dt) { seen = dt; }, "tick");
  director().mainLoop();  // first measured frame: no previous stamp counts
  clock.advanceMillis(250);
  director().mainLoop();
  EXPECT_FLOAT_EQ(seen, 0.25f);
  EXPECT_FLOAT_EQ(director().getDeltaTime(), 0.25f);

  // Setting the wall clock back or forward changes no frame's delta.
  for (const std::int64_t shift : {-10'000, 3'600'000}) {
    // Only advanceMillis may show up in the delta. The wall clock jumps back ten seconds, then
    // forward an hour, and both times the frame still measures 16 ms.
    clock.shiftWallMillis(shift);
    clock.advanceMillis(16);
    director().mainLoop();
    EXPECT_FLOAT_EQ(seen, 0.016f) << shift;
  }

  // Nothing here retains the node, so the pool's reference is its last. After mainLoop drains the
  // pool the pointer must not be dereferenced; it only serves as the address to look up.
  eng::Node* loose = eng::Node::create();
  EXPECT_TRUE(eng::AutoreleasePool::getInstance().contains(loose));
  director().mainLoop();
  EXPECT_FALSE(eng::AutoreleasePool::getInstance().contains(loose));
}

}  // namespace
