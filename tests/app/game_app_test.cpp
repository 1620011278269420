/*
 * Drives GameApp through launch, the way into the background and the return, and checks what
 * reaches the director, the sound and the host. Time moves only as the tests step frames or
 * advance the virtual clock, so the moments of host requests can be checked to within a few
 * frames. Host answers go in through ZoUtils::hostCallback and come out as custom events. A test
 * has to call launch() before it uses app_.
 */
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/splash.h"
#include "app_fixture.h"
#include "bridge/zo_host_event.h"
#include "eng/event/event_custom.h"
#include "eng/event/event_listener_custom.h"
#include "eng/io/user_default.h"
#include "eng/platform/application.h"
#include "eng/scene/particle_system_quad.h"
#include "game/main_scene.h"
#include "shell/to_scale.h"
#include "sound/common.h"
#include "support/log_capture.h"
#include "ui/zo_layer.h"

namespace {

using test::AppFixture;

constexpr int kCustomEvent = 56;  // answer type of a plain host event

// The share results handed on to the screens, in order.
class ShareNotices {
 public:
  ShareNotices()
      : listener_(eng::EventDispatcher::getInstance().connectCustomEvent(
            "sharePhotoCompletedCallback", [this](eng::EventCustom* event) {
              texts.push_back(zo_host::hostEventText(*event).value_or("<none>"));
            })) {}

  std::vector<std::string> texts;

 private:
  // Declared after texts and so destroyed before it: the list the listener writes to still exists
  // while the connection goes away.
  eng::Connection listener_;
};

// A main scene that records its daily checks.
class RecordingMainScene : public MainScene {
 public:
  static RecordingMainScene* create() {
    return eng::createAutoreleased<RecordingMainScene>(nullptr);
  }
  // Only notes the action type in place of the real check, so a test can see both how often it was
  // asked and with what.
  void showDailyTask(int actionType) override { checks.push_back(actionType); }
  std::vector<int> checks;
};

// Plays the host's part. The text before the comma names the event and the rest is the result:
// "sharePhotoCompleted,shared" reaches the listeners of "sharePhotoCompletedCallback" as "shared".
void shareAnswer(const char* result) {
  ZoUtils::hostCallback(0, (std::string("sharePhotoCompleted,") + result).c_str(), kCustomEvent);
}

using GameAppLaunch = AppFixture;

TEST_F(GameAppLaunch, FixesScreenLanguageAndSearchPathOverTheDeviceLanguage) {
  // French is in force before the launch, so the Chinese seen afterwards must have been set by the
  // launch.
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 2);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");
  director().setFrameSize({768, 1500});  // taller than the design: its width is cropped

  GameApp& app = launch();
  app.initGLContextAttrs();

  EXPECT_EQ(director().getWinSize(), eng::Size(768, 1363));
  EXPECT_EQ(director().getResolutionPolicy(), eng::ResolutionPolicy::NO_BORDER);
  // Filling the height takes a scale of 1500 / 1363, about 1.1, while the width would need only 1.
  // The larger scale wins, so about 698 of the 768 design units stay visible across, a share of
  // 1363 / 1500.
  EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1363.0F / 1500.0F);
  EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0F);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 1);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
  // The default of -1 tells a language that was never stored from one stored as 1.
  EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("LanguageType", -1), 1);
  ASSERT_FALSE(eng::FileUtils::getInstance().getSearchPaths().empty());
  EXPECT_TRUE(eng::FileUtils::getInstance().getSearchPaths().front().ends_with("zh-cn/"));
  const eng::GLContextAttrs& attrs = eng::Application::getGLContextAttrs();
  EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                              attrs.depthBits, attrs.stencilBits}),
            (std::vector<int>{8, 8, 8, 8, 24, 8}));
  EXPECT_EQ(host_.textsOf(zo_host::kMoreGameEventCallback).size(), 1u);
  EXPECT_FALSE(app.isInBackground());
}

TEST_F(GameAppLaunch, InstallsTheFrameworkServicesBeforeAnyScreen) {
  // A framework layer whose content is not its own size.
  struct OffCentreLayer : ZoLayer {
    eng::Rect getContentRectInNode() override { return {10, 20, 40, 60}; }
  };
  // Passes null before the launch, so the content rectangle used below can only come from what
  // launch() installs.
  ZoUtils::setContentRectInNode(nullptr);
  launch();
  auto* layer = eng::createAutoreleased<OffCentreLayer>();
  ASSERT_NE(layer, nullptr);
  eng::ParticleSystemQuad* burst =
      ZoUtils::playParticle("particles/good.plist", layer, 0, true, true, {}, 1, 0);
  ASSERT_NE(burst, nullptr);
  // The centre of the content rectangle {10, 20, 40, 60}: 10 + 40 / 2 = 30 and 20 + 60 / 2 = 50.
  EXPECT_EQ(burst->getPosition(), eng::Vec2(30, 50));
}

TEST_F(GameAppLaunch, SplashHandsOverAfterTheSessionRequests) {
  launch();
  frame();
  ASSERT_NE(director().getRunningScene(), nullptr);
  EXPECT_NE(dynamic_cast<Splash*>(director().getRunningScene()->getChildren().at(0).get()),
            nullptr);

  const std::int64_t session = runUntilRequest(zo_host::kUpdateMoreGameData, 3.0);
  // The request may come up to three frames of 17 ms late, so the window is 2000 to 2051 ms.
  EXPECT_GE(session, 2000);
  EXPECT_LE(session, 2000 + 3 * 17);
  EXPECT_EQ(host_.textsOf(zo_host::kUpdateMoreGameData), std::vector<std::string>{",1,tovira"});
  EXPECT_EQ(host_.textsOf(zo_host::kCheckRatingOnStartup),
            std::vector<std::string>{",If you like this game please rate it to keep free "
                                     "updates coming. Thanks!,store://details?id=tovira,0"});
  // Has to be checked here, before time moves on: it shows that the session requests leave while
  // the splash is still up.
  EXPECT_TRUE(host_.textsOf(zo_host::kSplashDone).empty());

  const std::int64_t handOver = runUntilRequest(zo_host::kSplashDone, 3.0);
  EXPECT_GE(handOver, Splash::kMinimumShowMillis);
  EXPECT_LE(handOver, Splash::kMinimumShowMillis + 3 * 17);
  EXPECT_EQ(host_.textsOf(zo_host::kSplashDone), std::vector<std::string>{""});
  const auto& children = director().getRunningScene()->getChildren();
  ASSERT_EQ(children.size(), 1u);
  const auto* mainScene = dynamic_cast<MainScene*>(children[0].get());
  ASSERT_NE(mainScene, nullptr);
  EXPECT_EQ(mainScene->getGameNumber(), 21);
  // Runs well past the hand-over, so a splash that asked for it a second time would show up in the
  // count.
  runFor(3.0);
  EXPECT_EQ(host_.textsOf(zo_host::kSplashDone).size(), 1u) << "the splash hands over once";
}

TEST_F(GameAppLaunch, TheHostSeedWinsOverTheClock) {
  // Launches with the given seed and returns the first two draws. lrand48 keeps one state for the
  // whole process, so each launch has to seed it anew for the draws to repeat.
  const auto firstDraws = [this](std::optional<std::uint32_t> seed) {
    launch(seed);
    Common::sound.play("Common:button");  // the first play of the run must not reseed
    return std::vector<long>{lrand48(), lrand48()};
  };
  const std::vector<long> seeded = firstDraws(7);
  clock_.advanceMillis(5000);  // another clock second would give another clock seed
  EXPECT_EQ(firstDraws(7), seeded);
  // Without a host seed the launch must not fall back on 7 or carry on with the state of the last
  // run.
  EXPECT_NE(firstDraws(std::nullopt), seeded);
}

TEST_F(GameAppLaunch, AFirstScreenOfTheRegistryTakesThePlaceOfTheSplash) {
  launch(std::nullopt, MainScene::kGameNumber);
  frame();
  const auto& children = director().getRunningScene()->getChildren();
  ASSERT_FALSE(children.empty());
  EXPECT_NE(dynamic_cast<MainScene*>(children.at(0).get()), nullptr);

  // Created after the first launch, so the count below covers the second launch alone.
  test::LogCapture log;
  launch(std::nullopt, 9999);
  frame();
  EXPECT_NE(dynamic_cast<Splash*>(director().getRunningScene()->getChildren().at(0).get()), nullptr)
      << "an unknown screen falls back to the splash";
  EXPECT_EQ(log.count("screen 9999 cannot be built"), 1);
}

using GameAppBackground = AppFixture;

TEST_F(GameAppBackground, OnlyAnAbsenceOf30000MsRepeatsTheSessionRequests) {
  const struct {
    std::int64_t absence;
    std::size_t sessions;
    // The limit itself counts as long enough: 29999 ms logs the short absence and leaves one
    // session, while 30000 ms logs nothing and adds a second.
    int logLines;
  } cases[] = {{29999, 1, 1}, {30000, 2, 0}};
  for (const auto& c : cases) {
    launch();
    // Gets past the requests due at 2000 ms, so one session is on record before the app leaves.
    // The count of 1 holds in the second round too, so each launch starts with an empty record.
    runFor(2.5);
    ASSERT_EQ(host_.textsOf(zo_host::kUpdateMoreGameData).size(), 1u);

    test::LogCapture log;
    app_->applicationDidEnterBackground();
    EXPECT_TRUE(app_->isInBackground());
    EXPECT_FALSE(director().isAnimating());
    // No frame runs here, as the director is stopped; the clock alone makes the absence.
    clock_.advanceMillis(c.absence);
    app_->applicationWillEnterForeground();
    EXPECT_FALSE(app_->isInBackground());
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(log.count("ZoUtils: session resume less than:30000"), c.logLines) << c.absence;
    runFor(2.1);
    EXPECT_EQ(host_.textsOf(zo_host::kUpdateMoreGameData).size(), c.sessions) << c.absence;
    EXPECT_EQ(host_.textsOf(zo_host::kCheckRatingOnStartup).size(), c.sessions) << c.absence;
  }
}

TEST_F(GameAppBackground, TheAbsenceIsElapsedTimeWhateverTheWallClockDid) {
  const struct {
    std::int64_t absence;
    std::int64_t wallShift;  // the user sets the clock while the app is away
    std::size_t sessions;
  } cases[] = {{31000, -3'600'000, 2}, {1000, 3'600'000, 1}};
  for (const auto& c : cases) {
    launch();
    runFor(2.5);
    app_->applicationDidEnterBackground();
    clock_.shiftWallMillis(c.wallShift);
    clock_.advanceMillis(c.absence);
    app_->applicationWillEnterForeground();
    runFor(2.1);
    EXPECT_EQ(host_.textsOf(zo_host::kUpdateMoreGameData).size(), c.sessions) << c.wallShift;
  }
}

TEST_F(GameAppBackground, SoundIsPausedAwayAndAShareResultDeliveredOnceBeforeItResumes) {
  launch();
  runFor(0.1);
  const int effect = Common::sound.play("Common:button");
  ASSERT_TRUE(ZoUtils::isEffectPlaying(effect));
  ShareNotices notices;
  bool pausedAtDelivery = false;
  // A second listener reads the state of the sound at the moment of delivery. After the return the
  // effect plays again, so the order could no longer be seen.
  const eng::RefPtr<eng::EventListenerCustom> probe =
      eng::EventDispatcher::getInstance().addCustomEventListener(
          "sharePhotoCompletedCallback",
          [&](eng::EventCustom*) { pausedAtDelivery = ZoUtils::isEffectPaused(effect); });

  app_->applicationDidEnterBackground();
  EXPECT_TRUE(ZoUtils::isEffectPaused(effect));
  shareAnswer("shared");
  // The answer is held back while the app is away: it is pending and no listener has heard of it
  // yet.
  EXPECT_TRUE(app_->isSharePending());
  EXPECT_TRUE(notices.texts.empty());
  clock_.advanceMillis(1000);
  app_->applicationWillEnterForeground();
  EXPECT_EQ(notices.texts, std::vector<std::string>{"shared"});
  EXPECT_TRUE(pausedAtDelivery) << "delivered before the sound resumed";
  EXPECT_FALSE(app_->isSharePending());
  EXPECT_TRUE(ZoUtils::isEffectPlaying(effect));

  // Another round trip shows that the result was dropped after its delivery and is not sent again
  // on the next return.
  stayInBackground(1000);
  EXPECT_EQ(notices.texts.size(), 1u) << "delivered once";
  // The probe refers to local variables of this test, so it has to be gone before they are.
  eng::EventDispatcher::getInstance().removeEventListener(probe.get());
}

TEST_F(GameAppBackground, AShareResultInTheForegroundIsDeliveredAtOnce) {
  launch();
  ShareNotices notices;
  shareAnswer("done");
  EXPECT_EQ(notices.texts, std::vector<std::string>{"done"});
  EXPECT_FALSE(app_->isSharePending());
  // A result delivered at once must leave nothing behind for the next return to send.
  stayInBackground(1000);
  EXPECT_EQ(notices.texts.size(), 1u);
}

TEST_F(GameAppBackground, TheReturnAsksARunningMainSceneForItsDailyCheck) {
  launch();
  runFor(0.5);
  stayInBackground(1000);  // the splash is up: nobody to ask

  RecordingMainScene* mainScene = RecordingMainScene::create();
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(mainScene);
  director().replaceScene(scene);
  // Gives the director a frame to make the new scene the running one before the app goes away.
  frame();
  stayInBackground(1000);
  // One check of type 1 comes from the second return; during the first one this scene did not
  // exist yet.
  EXPECT_EQ(mainScene->checks, std::vector<int>{1});
}

using GameAppEvents = AppFixture;

TEST_F(GameAppEvents, MoreGamesEventsPlayTheirSounds) {
  const struct {
    const char* text;
    const char* key;  // null: no sound
  } cases[] = {{"show", "Common:popup"},
               {"close", "Common:close"},
               {"selected", "Common:button"},
               {"clicked", nullptr}};
  launch();
  for (const auto& c : cases) {
    // Clears the sounds of the case before, which could otherwise still be playing and be counted
    // for this one.
    Common::sound.releaseAll();
    // Raised by the host as a type-56 event: the listener reads the bridge's one payload.
    ZoUtils::hostCallback(0, (std::string("muMoreGameEvent,") + c.text).c_str(), kCustomEvent);
    for (const char* key : {"Common:popup", "Common:close", "Common:button"}) {
      const ConParam* record = Common::sound.findConParam(key);
      // No record means that the sound has not been played since the release above, so it counts
      // as silent.
      const bool played = record != nullptr && ZoUtils::isEffectPlaying(record->effectId);
      // Each of the three sounds is checked, so a case also fails when a wrong one plays along.
      // For "clicked" the key is null and all three must be silent.
      EXPECT_EQ(played, c.key != nullptr && std::string(c.key) == key) << c.text << " " << key;
    }
  }
}

}  // namespace
