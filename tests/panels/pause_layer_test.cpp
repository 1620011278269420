/*
 * Drives the pause panel with taps, drags, the back key and elapsed time, then checks what the
 * screen was told and where the widgets stand. Tests mostly start from open(), which lets 0.7 s
 * pass so that the buttons have arrived before anything taps at their centres. The screen records
 * each call as text, such as "resumeGame", and the tests compare that list. The mute flags and key
 * click counts live outside the panel, so SetUp resets them to keep one test from changing the
 * next.
 */
#include "panels/pause_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "data/achievement_manager.h"
#include "data/common_template.h"
#include "eng/event/event_dispatcher.h"
#include "eng/scene/sprite.h"
#include "panels/panel_fixture.h"
#include "ui/zo_button.h"

namespace {

class PauseLayerTest : public test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    MuToolbar::resetKeyClickedTimes();
    ZoUtils::resetAudioState();
  }
  // The panel as the game screen opens it, with its buttons in place.
  PauseLayer* open() {
    PauseLayer* panel = PauseLayer::create(768, 1363, eng::Color4B(0, 0, 0, 63), screen_.get());
    addPanel(panel, 5, "pauseLayer");
    advance(0.7f);
    return panel;
  }
  [[nodiscard]] bool isOpen() const { return scene_->getChildByName("pauseLayer") != nullptr; }
  // The time from now until the screen hears `call`; -1 when it never does within 2 s.
  float secondsUntil(const std::string& call) {
    // Time moves one frame at a time and the record is read after each step, so the answer is a
    // whole number of frames and at least one. A call recorded earlier ends the wait after the
    // first frame, so the list has to be cleared beforehand.
    for (int frame = 1; frame <= 120; ++frame) {
      advance(kFrame);
      if (screen_->count(call) > 0) return static_cast<float>(frame) * kFrame;
    }
    return -1;
  }
  // Sends only the release, with no press before it, through the shared dispatcher: the panel has
  // to act on the release alone.
  static void backKey() {
    eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
  }
};

TEST_F(PauseLayerTest, EveryWayOutCallsTheScreenBackAfterTheClosingThenGoes) {
  // One way out of the panel: `choose` performs it on the open panel, `call` is what the screen
  // must hear, and `delay` is the time in seconds from the choice to that call.
  struct Case {
    const char* name;
    std::function<void(PauseLayer&)> choose;
    const char* call;
    float delay;
  };
  const std::vector<Case> cases = {
      {"play", [](PauseLayer& p) { tap(centreOf(*p.getPlayButton())); }, "resumeGame", 0.75f},
      {"resume", [](PauseLayer& p) { tap(centreOf(*p.getResumeButton())); }, "resumeGame", 0.75f},
      {"back key", [](PauseLayer&) { backKey(); }, "resumeGame", 0.75f},
      {"dim tap",
       [](PauseLayer&) {
         tap({200, 600});
       },
       "resumeGame", 0.75f},
      {"new game", [](PauseLayer& p) { tap(centreOf(*p.getNewGameButton())); }, "restartGame",
       0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_->calls.clear();
    // The back key case needs the same starting counts as the others, whatever the earlier rounds
    // did.
    MuToolbar::resetKeyClickedTimes();
    PauseLayer* panel = open();
    c.choose(*panel);
    // Checked before any time passes: the panel must count as closing from the choice itself, not
    // from the first step of its animation.
    EXPECT_TRUE(panel->isClosing());
    // An action takes its first step in the frame after it started.
    EXPECT_NEAR(secondsUntil(c.call), c.delay, 2.5f * kFrame);
    // Compares the whole record, so a second call, or one of another kind, fails as well.
    EXPECT_EQ(screen_->calls.size(), 1u);
    // The panel may leave the scene shortly after its call; two more frames give it time. The next
    // round relies on its being gone, because open() uses the same name again.
    advance(2 * kFrame);
    EXPECT_FALSE(isOpen());
  }
}

TEST_F(PauseLayerTest, ADimTapResumesOnlyWhenTheFingerHardlyMoved) {
  struct Case {
    float moved;
    bool resumes;
  };
  // The limit of 30 is itself too far: 29 resumes, while 30 and 31 do not.
  for (const Case& c : {Case{29, true}, Case{31, false}, Case{30, false}}) {
    SCOPED_TRACE(c.moved);
    screen_->calls.clear();
    // After a drag that did not resume, the panel of the previous round is still open and has to
    // go before a new one takes its name.
    scene_->removeChildByName("pauseLayer");
    PauseLayer* panel = open();
    press({200, 600});
    // A stop halfway makes this a real drag; what counts in the end is the distance from press to
    // release, for example 29 from 600 to 629.
    move({200, 600 + c.moved / 2});
    release({200, 600 + c.moved});
    EXPECT_EQ(panel->isClosing(), c.resumes);
    // One second outlasts the 0.75 s closing, so an unwanted resume would have been recorded by
    // now.
    advance(1.0f);
    EXPECT_EQ(screen_->count("resumeGame"), c.resumes ? 1 : 0);
  }
}

TEST_F(PauseLayerTest, TheFirstChoiceIsFinal) {
  PauseLayer* panel = open();
  tap(centreOf(*panel->getNewGameButton()));
  EXPECT_FALSE(panel->getNewGameButton()->isEnabled());
  // A resume would call back sooner than the new game: it must not overtake it.
  tap(centreOf(*panel->getPlayButton()));
  tap({200, 600});
  backKey();
  tap(centreOf(*panel->getAchieveButton()));
  // Long enough for either ending, 0.75 s for a resume and 0.9 s for a new game, so a second call
  // could not hide behind the end of the test.
  advance(1.5f);
  // Equality with the full list also rules out an "achievements" call from the tap made after the
  // choice.
  EXPECT_EQ(screen_->calls, std::vector<std::string>{"restartGame"});
}

TEST_F(PauseLayerTest, SoundSwitchesMusicAndEffectsTogether) {
  PauseLayer* panel = open();
  ZoButton& sound = *panel->getSoundButton();
  EXPECT_EQ(sound.getSpriteFileName(), "game/images/UI/sound.png");
  tap(centreOf(sound));
  EXPECT_TRUE(ZoUtils::getIsBGMusicMute());
  EXPECT_TRUE(ZoUtils::getIsEffectMute());
  EXPECT_EQ(sound.getSpriteFileName(), "game/images/UI/sound_c.png");
  tap(centreOf(sound));
  EXPECT_FALSE(ZoUtils::getIsBGMusicMute());
  EXPECT_FALSE(ZoUtils::getIsEffectMute());
  EXPECT_EQ(sound.getSpriteFileName(), "game/images/UI/sound.png");
  EXPECT_FALSE(panel->isClosing());

  // The two flags are set apart on purpose: muted music alone is enough for a new panel to show
  // the muted picture. They are set before open(), since the picture is checked as the panel comes
  // up.
  ZoUtils::setIsEffectMute(false);
  ZoUtils::setIsBGMusicMute(true);
  scene_->removeChild(panel);
  EXPECT_EQ(open()->getSoundButton()->getSpriteFileName(), "game/images/UI/sound_c.png")
      << "a new panel shows the stored state";
}

TEST_F(PauseLayerTest, RateAsksTheHostWithTheStoreAddress) {
  // Has to exist before the tap, so that the request finds it listening.
  test::RecordingHost host;
  PauseLayer* panel = open();
  tap(centreOf(*panel->getFavoriteButton()));
  const std::vector<std::string> texts = host.textsOf(zo_host::kPromptForRating);
  ASSERT_EQ(texts.size(), 1u);
  // rfind with position 0 can match only at the start of the text, which makes this a "begins
  // with" test.
  EXPECT_EQ(texts[0].rfind(",If you like this game please rate it to keep free updates coming. "
                           "Thanks!,",
                           0),
            0u)
      << texts[0];
  const CommonTemplate* store = CommonTable::Tem("Google:THIS_APP_STORE_URL");
  ASSERT_NE(store, nullptr);
  // The commas on both sides make sure that the address fills a whole field of the comma-separated
  // text and is not just part of a longer one.
  EXPECT_NE(texts[0].find("," + store->value + ","), std::string::npos);
  EXPECT_FALSE(panel->isClosing());
}

TEST_F(PauseLayerTest, AchievementsOpenOverTheWidgetsWhichHideTheirHintForGood) {
  // Stored before the panel opens, because the hint is expected to be there and visible right
  // after open().
  AchievementManager::getInstance()->setAchievedByID(kAchievePerfect15, true);
  PauseLayer* panel = open();
  ASSERT_NE(panel->getAchieveHint(), nullptr);
  EXPECT_TRUE(panel->getAchieveHint()->isVisible());
  tap(centreOf(*panel->getAchieveButton()));
  EXPECT_EQ(screen_->count("achievements 1"), 1);
  // The sender matters because the panel opened over this one hides and shows the widgets through
  // it.
  EXPECT_EQ(screen_->lastSender, panel);

  panel->setWidgetVisible(false);  // as the achievement panel does while it is open
  EXPECT_FALSE(panel->getWidgetContainer()->isVisible());
  backKey();
  EXPECT_FALSE(panel->isClosing()) << "the back key belongs to the panel over it";
  panel->setWidgetVisible(true);
  EXPECT_TRUE(panel->getWidgetContainer()->isVisible());
  // The hint has its own visibility, apart from the container's: bringing the widgets back must
  // not bring back a hint that has already been followed.
  EXPECT_FALSE(panel->getAchieveHint()->isVisible());
}

TEST_F(PauseLayerTest, ButtonsComeInAndTheSidePanelLeavesTheScreenOnClosing) {
  PauseLayer* panel = open();
  EXPECT_EQ(centreOf(*panel->getAchieveButton()), eng::Vec2(75, 305));
  EXPECT_EQ(centreOf(*panel->getFavoriteButton()), eng::Vec2(75, 175));
  const eng::Rect side = panel->getSidePanel()->getBoundingBox();
  EXPECT_FLOAT_EQ(side.getMaxX(), 768) << "flush with the right edge";
  const eng::Vec2 resume = centreOf(*panel->getResumeButton());
  EXPECT_NEAR(resume.x, 768 - 130, 0.01f);
  const eng::Rect newGame = panel->getNewGameButton()->getBoundingBox();
  // This 300 is measured inside the side panel, whereas the 768 above is a window position.
  EXPECT_NEAR(newGame.getMaxX(), 300, 0.01f) << "flush with the side panel's right edge";

  tap({200, 600});
  advance(0.6f);
  // At 0.6 s the closing is still running, as the screen is called only after 0.75 s. The
  // placeholders have gone from x 75 to -75, a slide of 150.
  EXPECT_EQ(screen_->getPauseAchieveBtn()->getPosition(), eng::Vec2(-75, 305));
  EXPECT_EQ(screen_->getPauseFavoriteBtn()->getPosition(), eng::Vec2(-75, 175));
}

TEST_F(PauseLayerTest, ClosingAtOnceStillLeavesThePlaceholdersOutOfSight) {
  // Added by hand, not through open(), whose 0.7 s wait would let the slide in finish.
  scene_->addChild(PauseLayer::create(768, 1363, eng::Color4B(0, 0, 0, 63), screen_.get()), 5);
  advance(0.1f);
  backKey();  // before the buttons came in
  advance(1.5f);
  EXPECT_EQ(screen_->count("resumeGame"), 1);
  // The slide in and the slide out overlapped: both moves add up to none.
  EXPECT_NEAR(screen_->getPauseAchieveBtn()->getPositionX(), -75, 0.01f);
  EXPECT_NEAR(screen_->getPauseFavoriteBtn()->getPositionX(), -75, 0.01f);
}

TEST_F(PauseLayerTest, TouchesNeverReachTheScreenBelow) {
  // The reference follows the live count; a plain int would keep the 0 it was given here and the
  // check at the end could never fail.
  const int& below = countTouchesBelow();
  open();
  press({384, 300});
  move({384, 700});
  release({384, 700});
  EXPECT_EQ(below, 0);
}

}  // namespace
