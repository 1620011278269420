/*
 * Tests a toolbar's buttons, its back and menu keys and its music button. Touches and key releases
 * go through the engine's dispatcher, and the results are read from the recorded clicks, a
 * recording host or the mute settings. The back-key switch and the times of the last key presses
 * are static and shared by all toolbars, so the fixture puts them back around each test. Key tests
 * move the virtual clock before each press, because presses that come too close together are
 * refused.
 */
#include "ui/mu_toolbar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "bridge/zo_utils.h"
#include "eng/audio/audio_engine.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_keyboard.h"
#include "eng/io/user_default.h"
#include "support/temp_folder.h"
#include "ui/ui_render_fixture.h"
#include "ui/zo_button.h"

namespace {

using eng::KeyCode;

// A toolbar on the running scene that records which button each click came from and
// whether it came with a touch event; the settings store and the audio state are fresh.
class MuToolbarTest : public test::UiRenderFixture {
 protected:
  // A click by touch carries an event and a press made by the back key carries none, so withEvent
  // tells them apart.
  struct Click {
    int tag;
    bool withEvent;
    bool operator==(const Click&) const = default;
  };

  void SetUp() override {
    // Set before anything can open audio, so that sounds need no device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    UiRenderFixture::SetUp();
    eng::UserDefault::resetForFolder(store_.slashed());
    ZoUtils::resetAudioState();
    MuToolbar::resetKeyClickedTimes();
    toolbar_ = MuToolbar::create([this](eng::Node* node, ZoTouchEvent* event) {
      clicks_.push_back({node->getTag(), event != nullptr});
    });
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use toolbar_
    // without checking it.
    ASSERT_NE(toolbar_, nullptr);
    scene_->addChild(toolbar_);
  }
  void TearDown() override {
    // The switch is static: a test that stopped while it was off would silence the back key in the
    // tests after it.
    MuToolbar::setBackKeyEnabled(true);
    MuToolbar::resetKeyClickedTimes();
    eng::AudioEngine::end();
    ZoUtils::resetAudioState();
    eng::UserDefault::resetForFolder("");
    UiRenderFixture::TearDown();
  }
  ZoButton* add(int tag, float x = 10) { return toolbar_->addButton("btn.png", x, 60, tag); }
  static void key(KeyCode code) { eng::EventDispatcher::getInstance().dispatchKeyReleased(code); }
  // The clock moves first, so millis is the gap since the previous press, whether that one was
  // taken or not.
  void keyAfter(std::int64_t millis, KeyCode code = KeyCode::BACK) {
    clock_.advanceMillis(millis);
    key(code);
  }

  test::TempFolder store_;
  MuToolbar* toolbar_ = nullptr;
  std::vector<Click> clicks_;
};

TEST_F(MuToolbarTest, ButtonClicksReachTheToolbarsCallable) {
  ZoButton* button = add(7, 30);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(toolbar_->getButtonByTag(7), button);
  EXPECT_EQ(toolbar_->getButtonByTag(8), nullptr);
  tap({30, 60});
  EXPECT_EQ(clicks_, (std::vector<Click>{{7, true}}));
}

TEST_F(MuToolbarTest, ButtonWithAPressedFileGoesBackToItsOwnImage) {
  ZoButton* button = toolbar_->addButton("btn.png", 30, 60, 7, 1.0f, "|", "btn_s.png");
  ASSERT_NE(button, nullptr);
  // The second round shows that the first release really restored the button's own image and that
  // the swap works again from there.
  for (int round = 0; round < 2; ++round) {
    press({30, 60});
    EXPECT_EQ(button->getSpriteFileName(), "btn_s.png");
    release({30, 60});
    EXPECT_EQ(button->getSpriteFileName(), "btn.png") << "after tap " << round + 1;
  }
  EXPECT_EQ(clicks_.size(), 2u);
}

// Counted from the start, presses come at 1000, 1500, 2400 and 3200 ms. The first and third are
// taken; the last is exactly 800 ms after the third and refused, so the gap must be strictly
// longer.
TEST_F(MuToolbarTest, BackKeyTakesOnePressPer800Milliseconds) {
  add(MuToolbar::kTagBack);
  keyAfter(1000);
  keyAfter(500);
  EXPECT_EQ(clicks_, (std::vector<Click>{{MuToolbar::kTagBack, false}})) << "500 ms apart";
  keyAfter(900);
  EXPECT_EQ(clicks_.size(), 2u) << "900 ms after the last accepted press";
  keyAfter(800);
  EXPECT_EQ(clicks_.size(), 2u) << "exactly 800 ms is still too soon";
}

TEST_F(MuToolbarTest, BackKeyPrefersBackThenHomeThenClose) {
  // Added in the reverse order of preference, so neither the first nor the last child added
  // explains the whole sequence. Each pressed button is then removed to let the next one take
  // over.
  add(MuToolbar::kTagClose);
  add(MuToolbar::kTagHome);
  add(MuToolbar::kTagBack);
  for (const int expected : {MuToolbar::kTagBack, MuToolbar::kTagHome, MuToolbar::kTagClose}) {
    clicks_.clear();
    keyAfter(1000);
    EXPECT_EQ(clicks_, (std::vector<Click>{{expected, false}}));
    toolbar_->removeChildByTag(expected);
  }
  clicks_.clear();
  keyAfter(1000);
  EXPECT_TRUE(clicks_.empty()) << "no button and no handler";
}

TEST_F(MuToolbarTest, DisabledOrHiddenBackButtonsAndTheHandler) {
  ZoButton* back = add(MuToolbar::kTagBack);
  int handled = 0;
  // The handler runs in addition to a button press, not in place of it: it counts the disabled,
  // the hidden and the pressed case, which makes 3.
  toolbar_->setOnBackKey([&handled] { ++handled; });

  back->setEnabled(false);
  keyAfter(1000);
  EXPECT_TRUE(clicks_.empty()) << "a disabled button is not pressed";
  EXPECT_EQ(handled, 1) << "the handler still runs";

  back->setEnabled(true);
  back->setVisible(false);
  keyAfter(1000);
  EXPECT_TRUE(clicks_.empty()) << "a hidden button is not pressed";
  toolbar_->setInvisibleBackKey(true);
  keyAfter(1000);
  EXPECT_EQ(clicks_.size(), 1u) << "unless invisible back keys are on";
  EXPECT_EQ(handled, 3);

  toolbar_->setVisible(false);
  keyAfter(1000);
  EXPECT_EQ(handled, 3) << "a hidden toolbar hears no key";
}

TEST_F(MuToolbarTest, BackKeyOffSilencesEveryToolbarButNotTheMenuKey) {
  test::RecordingHost host;
  add(MuToolbar::kTagBack);
  int handled = 0;
  MuToolbar* other = MuToolbar::createBackKey([&handled] { ++handled; });
  scene_->addChild(other);
  MuToolbar::setBackKeyEnabled(false);
  keyAfter(1000);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(handled, 0);

  keyAfter(1000, KeyCode::MENU);
  EXPECT_EQ(host.textsOf(MuToolbar::kMenuKeyAction).size(), 1u) << "once for both toolbars";
  MuToolbar::setBackKeyEnabled(true);
  keyAfter(1000);
  // Which toolbar hears the key first is left open, so only the sum is checked: one click or one
  // handler call, never both.
  EXPECT_EQ(clicks_.size() + static_cast<std::size_t>(handled), 1u)
      << "the first toolbar to hear it takes the shared 800 ms guard";
}

TEST_F(MuToolbarTest, MenuKeyAsksTheHostOncePer800Milliseconds) {
  test::RecordingHost host;
  keyAfter(1000, KeyCode::MENU);
  keyAfter(300, KeyCode::MENU);
  EXPECT_EQ(host.textsOf(MuToolbar::kMenuKeyAction), (std::vector<std::string>{""}));
  // 801 ms after the refused press, so this one passes even if a refused press were to restart the
  // guard.
  keyAfter(801, KeyCode::MENU);
  EXPECT_EQ(host.textsOf(MuToolbar::kMenuKeyAction).size(), 2u);
  ASSERT_FALSE(host.requests.empty());
  EXPECT_EQ(host.requests.back().method, zo_host::kActionVoid);
}

// A key press the toolbar takes ends there: what lies below it (the scene base's toolbar,
// any other listener) never hears it, so one press is handled once, whatever the guard.
TEST_F(MuToolbarTest, APressTheToolbarTakesGoesNoFurther) {
  test::RecordingHost host;
  add(MuToolbar::kTagBack);
  std::vector<KeyCode> heardBelow;
  // The reference keeps the listener alive until it is removed at the end of the test.
  const eng::RefPtr<eng::EventListenerKeyboard> below(eng::EventListenerKeyboard::create());
  ASSERT_NE(below, nullptr);
  below->onKeyReleased = [&heardBelow](KeyCode code, eng::Event*) { heardBelow.push_back(code); };
  eng::EventDispatcher::getInstance().addEventListenerWithFixedPriority(below.get(), 1);

  keyAfter(1000);
  EXPECT_EQ(clicks_.size(), 1u);
  EXPECT_TRUE(heardBelow.empty()) << "taken by the toolbar";
  // Refused by the guard, the press is not consumed and travels on to the listener below. The
  // guard limits what the toolbar does, not what others hear.
  keyAfter(100);
  EXPECT_EQ(heardBelow, (std::vector<KeyCode>{KeyCode::BACK})) << "too soon: not taken";
  keyAfter(1000, KeyCode::MENU);
  EXPECT_EQ(host.textsOf(MuToolbar::kMenuKeyAction).size(), 1u);
  EXPECT_EQ(heardBelow.size(), 1u) << "the menu key taken too";
  toolbar_->setVisible(false);
  keyAfter(1000);
  EXPECT_EQ(heardBelow.size(), 2u) << "a hidden toolbar takes nothing";
  // The callback refers to the local heardBelow, so the listener must be gone before the test body
  // ends.
  eng::EventDispatcher::getInstance().removeEventListener(below.get());
}

TEST_F(MuToolbarTest, MusicButtonSwitchesMusicAndEffectsAndShowsTheState) {
  ZoButton* music = add(MuToolbar::kTagMusic, 40);
  ASSERT_NE(music, nullptr);
  // The states use pictures of different sizes. Anchored at its lower-left corner, the button
  // stays at (40, 60) and (45, 65) remains inside it after each swap.
  music->setAnchorPoint(eng::Vec2::ZERO);
  toolbar_->musicButtonStatus();
  EXPECT_EQ(music->getSpriteFileName(), MuToolbar::kDefaultMusicOnFile);

  tap({45, 65});
  EXPECT_TRUE(ZoUtils::getIsBGMusicMute());
  EXPECT_TRUE(ZoUtils::getIsEffectMute());
  EXPECT_EQ(music->getSpriteFileName(), MuToolbar::kDefaultMusicOffFile);
  EXPECT_EQ(clicks_, (std::vector<Click>{{MuToolbar::kTagMusic, true}}));

  toolbar_->setMusicButtonFile("btn_s.png", "");
  // Makes the two settings differ: music muted, effects not. The tap must bring both to unmuted,
  // so effects follow the music's new state; toggling each on its own would mute them.
  ZoUtils::setIsEffectMute(false);
  tap({45, 65});
  EXPECT_FALSE(ZoUtils::getIsBGMusicMute());
  EXPECT_FALSE(ZoUtils::getIsEffectMute());
  EXPECT_EQ(music->getSpriteFileName(), "btn_s.png");
}

TEST_F(MuToolbarTest, EnteringTheSceneShowsTheStoredMuteState) {
  ZoUtils::setIsBGMusicMute(true);
  // Created and given its button outside the scene, where the button keeps its own picture
  // although music is already muted. Only entering the running scene applies the stored state.
  MuToolbar* toolbar = MuToolbar::create({});
  ZoButton* music = toolbar->addButton("btn.png", 10, 10, MuToolbar::kTagMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->getSpriteFileName(), "btn.png");
  scene_->addChild(toolbar);
  EXPECT_EQ(music->getSpriteFileName(), MuToolbar::kDefaultMusicOffFile);
}

}  // namespace
