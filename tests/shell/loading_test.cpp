/*
 * Moves a virtual clock through screen switches and checks the two ways they run: a fade by way of
 * a separate loading scene, and a panel that slides over the old screen and swaps it underneath.
 * Factories registered by number note their builds in one shared list, so a test can tell when a
 * screen is built apart from when it is shown. The old screen, tagged 99, is there for the panel
 * to replace or give back. The closing tests need no scene and cover the loader registry and the
 * conversion between screen names and numbers.
 */
#include "shell/loading.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/event/event_dispatcher.h"
#include "shell/p_loader.h"
#include "shell/shell_fixture.h"
#include "sound/common.h"
#include "support/log_capture.h"

namespace {

// Screens registered for these tests: 1 and 2 plain, 6 preloading in two background tasks,
// 8 failing to build. Each build is counted with the time it happened.
struct Builds {
  std::vector<int> numbers;
};
Builds& builds() {
  // Lives as long as the process and is shared by all the factories, so SetUp has to clear it
  // before each test.
  static Builds s_builds;
  return s_builds;
}

class ScreenLayer : public ZoLayer {
 public:
  static ScreenLayer* create(int number) {
    builds().numbers.push_back(number);
    auto* layer = eng::createAutoreleased<ScreenLayer>();
    if (layer != nullptr) layer->setTag(number);
    return layer;
  }
};

void dispatch(const char* name) { eng::EventDispatcher::getInstance().dispatchCustomEvent(name); }

void registerTestScreens() {
  // SetUp runs this before each test, and a number already registered in the same process is
  // ignored. The first factories stay valid because they capture only a number, never the fixture.
  for (int number : {1, 2}) {
    PLoader::registerLoader(number,
                            [number](void*) -> eng::Node* { return ScreenLayer::create(number); });
  }
  PLoader::registerLoader(
      6, [](void*) -> eng::Node* { return ScreenLayer::create(6); },
      [] {
        // Two start events leave two tasks pending, so screen 6 needs two completion events before
        // it is built.
        dispatch(Loading::kPreloadStartEvent);
        dispatch(Loading::kPreloadStartEvent);
      });
  PLoader::registerLoader(8, [](void*) -> eng::Node* { return nullptr; });
}

class LoadingTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    registerTestScreens();
    builds().numbers.clear();
    old_ = ScreenLayer::create(99);
    scene_->addChild(old_);
    // Creating the old screen has just recorded 99. Clearing again leaves the list to the screens
    // a test asks for.
    builds().numbers.clear();
  }
  // The running scene's child with the tag (a screen's tag is its number), or null.
  static eng::Node* running(int tag) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene == nullptr ? nullptr : scene->getChildByTag(tag);
  }
  static Loading* panel() { return dynamic_cast<Loading*>(running(Loading::kPanelTag)); }
  // The panel's phase, -1 without a panel.
  static int panelPhase() {
    const Loading* loading = panel();
    return loading != nullptr ? loading->getPhase() : -1;
  }

  ScreenLayer* old_ = nullptr;
};

TEST_F(LoadingTest, FadeGoesThroughTheLoadingSceneAndShowsTheScreenNoEarlierThanHalfASecond) {
  Loading::gotoScene(1, nullptr);
  EXPECT_TRUE(Loading::isLoading());
  EXPECT_FALSE(MuToolbar::isBackKeyEnabled());
  EXPECT_EQ(Loading::getLoadingType(), Loading::kFadeToLoadingScene);
  wait(Loading::kFadeSeconds);
  frame();  // the scene after the fade runs from the next frame
  ASSERT_NE(findInRunningScene<Loading>(), nullptr) << "the loading scene after the fade";
  // Loading begins as the fade ends and builds the screen 0.1 s later, at once (no preload),
  // but shows it only 0.5 s after loading began.
  wait(Loading::kLoadDelaySeconds);
  EXPECT_EQ(builds().numbers, std::vector<int>{1});
  // 0.1 + 0.35 = 0.45 s since loading began, just short of the half second. The next wait brings
  // it to 0.55 s, when the fade must be running.
  wait(0.35);
  EXPECT_FALSE(eng::Director::getInstance().isInTransition());
  EXPECT_TRUE(Loading::isLoading());
  wait(0.1);
  EXPECT_TRUE(eng::Director::getInstance().isInTransition()) << "the fade to the screen";
  EXPECT_FALSE(Loading::isLoading());
  EXPECT_TRUE(MuToolbar::isBackKeyEnabled());
  wait(Loading::kFadeSeconds);
  EXPECT_NE(running(1), nullptr);
}

TEST_F(LoadingTest, PanelSlidesOverTheOldScreenSwapsItUnderneathAndSlidesAway) {
  Loading::gotoScene(2, nullptr);
  const Loading* sliding = panel();
  ASSERT_NE(sliding, nullptr);
  EXPECT_EQ(sliding->getLocalZOrder(), Loading::kPanelZOrder);
  ASSERT_NE(sliding->getLayout(), nullptr);
  EXPECT_EQ(sliding->getLayout()->getPositionY(), kHeight) << "starts above the window";
  EXPECT_EQ(Loading::getLoadingType(), Loading::kPanelOverScene);
  wait(Loading::kSlideSeconds - 0.05);
  EXPECT_EQ(running(99), old_) << "the old screen stays until the panel covers it";
  wait(0.05);
  EXPECT_EQ(running(99), nullptr);
  EXPECT_EQ(panelPhase(), Loading::kLoad);
  EXPECT_EQ(sliding->getLayout()->getPositionY(), 0) << "covers the window";
  // Counted from the end of the slide in: nothing at 0.45 s, the new screen at 0.5 s.
  wait(0.45);
  EXPECT_EQ(running(2), nullptr) << "not before half a second of loading";
  wait(0.05);
  ASSERT_NE(running(2), nullptr);
  EXPECT_EQ(panelPhase(), Loading::kSlideOut);
  EXPECT_TRUE(Loading::isLoading());
  wait(Loading::kSlideSeconds / 2);
  EXPECT_GT(sliding->getLayout()->getPositionY(), kHeight / 2) << "sliding away upwards";
  // The panel is removed during this wait, so the raw pointer must not be used after it; panel()
  // looks in the scene afresh.
  wait(Loading::kSlideSeconds / 2);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(Loading::isLoading());
  EXPECT_TRUE(MuToolbar::isBackKeyEnabled());
  EXPECT_EQ(builds().numbers, std::vector<int>{2});
}

TEST_F(LoadingTest, ASecondSwitchWhileOneRunsIsDropped) {
  Loading::gotoScene(2, nullptr);
  Loading* first = panel();
  Loading::gotoScene(2, nullptr);
  Loading::gotoScene(1, nullptr);
  EXPECT_EQ(panel(), first);
  EXPECT_EQ(Loading::getLoadingType(), Loading::kPanelOverScene);
  // Leaves time for a queued request to show itself as a second build or a transition.
  wait(2.0);
  EXPECT_EQ(builds().numbers, std::vector<int>{2});
  EXPECT_FALSE(eng::Director::getInstance().isInTransition());
}

TEST_F(LoadingTest, PreloadedScreenIsBuiltOnlyWhenItsLastTaskCompletes) {
  // gotoPhase is called in place of gotoScene here, so the type is set by hand first.
  Loading::setLoadingType(Loading::kPanelOverScene);
  Loading::gotoPhase(6, nullptr, Loading::kSlideIn);
  wait(Loading::kSlideSeconds + Loading::kLoadDelaySeconds);
  const Loading* loading = panel();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getPendingPreloads(), 2);
  // Goes past the half-second minimum, so that only the pending tasks hold the screen back. The
  // first completion takes 2 to 1 and builds nothing; the second takes 1 to 0 and builds and shows
  // the screen within the dispatch.
  wait(1.0);
  dispatch(Loading::kPreloadCompleteEvent);
  EXPECT_TRUE(builds().numbers.empty());
  dispatch(Loading::kPreloadCompleteEvent);
  EXPECT_EQ(builds().numbers, std::vector<int>{6});
  EXPECT_NE(running(6), nullptr) << "loading took over 500 ms: shown at once";
  dispatch(Loading::kPreloadCompleteEvent);
  EXPECT_EQ(builds().numbers, std::vector<int>{6}) << "a stray completion builds nothing";
}

TEST_F(LoadingTest, UnknownOrUnbuildableScreensLeaveThePlayerWhereTheyWere) {
  test::LogCapture log;
  Loading::gotoScene(7, nullptr);
  EXPECT_FALSE(Loading::isLoading());
  EXPECT_EQ(log.count("no screen registered as 7"), 1);

  Loading::setLoadingType(Loading::kPanelOverScene);
  Loading::gotoPhase(8, nullptr, Loading::kSlideIn);
  // The failure comes after the slide in and the load delay, and the panel then slides away again,
  // so both slides are waited for.
  wait(Loading::kSlideSeconds + Loading::kLoadDelaySeconds + Loading::kSlideSeconds + 0.1);
  EXPECT_EQ(log.count("screen 8 cannot be built"), 1);
  EXPECT_EQ(running(99), old_) << "the old screen is back";
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(Loading::isLoading());
  EXPECT_TRUE(MuToolbar::isBackKeyEnabled());
}

TEST(PLoader, SecondRegistrationOfANumberIsIgnored) {
  // The registry lives as long as the process: each run of the test takes a fresh number.
  static int s_number = 1000;
  const int number = ++s_number;
  ASSERT_TRUE(PLoader::registerLoader(number, [](void*) -> eng::Node* { return nullptr; }));
  EXPECT_FALSE(
      PLoader::registerLoader(number, [](void*) -> eng::Node* { return ZoLayer::create(); }));
  ASSERT_NE(PLoader::getLoader(number), nullptr);
  // The first factory returns null and the refused one would make a layer, so null shows that the
  // first stayed.
  EXPECT_EQ(PLoader::getLoader(number)->getCreateSceneSelector()(nullptr), nullptr);
  EXPECT_EQ(PLoader::getLoader(number + 1), nullptr);
}

TEST(CommonGameNames, NamesAndNumbersGoBothWays) {
  // Numbers are padded to three digits, as 21 to P021, while 1234 keeps its four. In P003Box2d
  // reading stops at the B, so the later 2 does not count.
  const std::pair<int, const char*> names[] = {
      {1, "P001Welcome"}, {2, "P002SelectPet"}, {3, "P003Box2d"}, {21, "P021"}, {1234, "P1234"}};
  for (const auto& [number, name] : names) {
    EXPECT_EQ(Common::getGameName(number), name);
    EXPECT_EQ(Common::getGameNumber(name), number) << name;
  }
  EXPECT_EQ(Common::getGameNumber("X"), 0);
  EXPECT_EQ(Common::getGameNumber("P99999999999"), 0) << "out of range reads as no number";
}

}  // namespace
