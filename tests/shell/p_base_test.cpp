/*
 * Checks the common base of the game's screens: popup menu, snapshot panel, share results,
 * information dialog, music and layout. What a screen asks of the platform ends up in the
 * recording host as text under a request code, and answers placed in host_.answers beforehand
 * steer what the screen does. Menu and snapshot panel are made on demand, so a test has to call
 * initPopupMenu or open the snapshot before pressing their buttons. Button helpers call the
 * handlers directly, while keys and share results travel through the event dispatcher and reach
 * the screen only while it is in the running scene.
 */
#include "shell/p_base.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/base/value.h"
#include "shell/config_language_setting.h"
#include "shell/mu_popup_menu.h"
#include "shell/mu_snapshot_layer.h"
#include "shell/shell_fixture.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "ui/mu_modal_dialog.h"
#include "ui/zo_button.h"
#include "ui/zo_layer_json.h"

namespace {

// A screen of a given number that counts its hooks.
class CountingScreen : public PBase {
 public:
  static CountingScreen* create(int number) {
    auto* screen = eng::createAutoreleased<CountingScreen>(nullptr);
    // Set after construction, so code that asks for the number while the object is being made sees
    // the default 1.
    if (screen != nullptr) screen->number = number;
    return screen;
  }
  [[nodiscard]] int getGameNumber() const override { return number; }
  void onShareFinished() override { ++sharesFinished; }
  void onSnapshotBefore() override {
    ++snapshots;
    // Passed on so that the base class still does its own work; this hook and the closing one only
    // add a count.
    PBase::onSnapshotBefore();
  }
  void onSnapshotClosed() override {
    ++snapshotsClosed;
    PBase::onSnapshotClosed();
  }

  int number = 1;
  int sharesFinished = 0;
  int snapshots = 0;
  int snapshotsClosed = 0;
};

class PBaseTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    screen_ = CountingScreen::create(1);
    ASSERT_NE(screen_, nullptr);
    scene_->addChild(screen_);
  }
  static void raiseShareResult(const std::string& result) {
    // The event carries a pointer to this local value, which is valid only until the dispatch
    // returns.
    eng::Value value(result);
    eng::EventDispatcher::getInstance().dispatchCustomEvent(PBase::kShareResultEvent, &value);
  }
  void pressMenuButton(int tag) {
    // Goes straight to the handler without a touch, so the button may be folded away. The menu
    // must exist and hold the tag.
    screen_->getPopupMenu()->onMenuButtonClick(screen_->getPopupMenu()->getButtonByTag(tag),
                                               nullptr);
  }
  void pressSnapshotButton(int tag) {
    // Presses nothing when no button has the tag, so a test must check for an effect of the press.
    for (ZoButton* button : screen_->getSnapshotLayer()->getButtons()) {
      if (button->getTag() == tag) screen_->getSnapshotLayer()->onButtonClick(button, nullptr);
    }
  }
  [[nodiscard]] int requestsOf(int code) const {
    return static_cast<int>(host_.textsOf(code).size());
  }

  CountingScreen* screen_ = nullptr;
};

TEST_F(PBaseTest, ShareResultIsLoggedAndReportedAtOnceAndFinishedOneSecondLater) {
  test::LogCapture log;
  raiseShareResult("ok");
  EXPECT_EQ(log.count("ShareCompleted: ok"), 1);
  EXPECT_EQ(host_.textsOf(zo_host::kAnalytics),
            (std::vector<std::string>{"sharePhotoCompleted,ok"}));
  wait(0.95);
  EXPECT_EQ(screen_->sharesFinished, 0);
  wait(0.05);
  EXPECT_EQ(screen_->sharesFinished, 1);
}

TEST_F(PBaseTest, ScreenOutOfTheRunningSceneNoLongerHearsShareResults) {
  // Keeps the screen alive once its parent lets go, so its counter can be read at the end.
  eng::RefPtr<CountingScreen> keep(screen_);
  screen_->removeFromParent();
  test::LogCapture log;
  raiseShareResult("ok");
  // Longer than the one-second delay, so a hook that was still scheduled would show up.
  wait(1.5);
  EXPECT_EQ(log.count("ShareCompleted"), 0);
  EXPECT_EQ(requestsOf(zo_host::kAnalytics), 0);
  EXPECT_EQ(screen_->sharesFinished, 0);
}

TEST_F(PBaseTest, EdgeLayersSitAboveTheScreenAndTheBackKeyGoesToTheHost) {
  ASSERT_NE(screen_->getTopLayer(), nullptr);
  EXPECT_EQ(screen_->getTopLayer()->getLocalZOrder(), 1000);
  EXPECT_EQ(screen_->getBottomLayer()->getLocalZOrder(), 1000);
  clock_.advanceMillis(1000);
  // With neither a snapshot panel nor a dialog open, the key reaches the host, with an empty text.
  key(eng::KeyCode::BACK);
  EXPECT_EQ(host_.textsOf(zo_host::kBackKey), (std::vector<std::string>{""}));
}

TEST_F(PBaseTest, PopupMenuHasItsButtonsAndScreenTwoHasNoBackButton) {
  // Has to be set before initPopupMenu, which decides on the buttons. Without the more-games
  // button the vertical row holds three.
  host_.answers[zo_host::kMoreGameEnabled] = "0";
  for (int number : {1, 2, 21}) {
    SCOPED_TRACE(number);
    CountingScreen* screen = CountingScreen::create(number);
    scene_->addChild(screen);
    screen->initPopupMenu();
    MuPopupMenu* menu = screen->getPopupMenu();
    ASSERT_NE(menu, nullptr);
    screen->initPopupMenu();
    EXPECT_EQ(screen->getPopupMenu(), menu) << "made once";
    EXPECT_EQ(menu->getParent(), screen->getTopLayer());
    EXPECT_EQ(menu->getButtonByTag(PBase::kTagMenu)->getPosition(), eng::Vec2(60, 1303));
    EXPECT_EQ(menu->getButtonByTag(PBase::kTagBack) != nullptr, number != 2);
    EXPECT_EQ(menu->getHorizontalButtonCount(), number != 2 ? 2 : 1);
    EXPECT_EQ(menu->getVerticalButtonCount(), 3);
    screen->removeFromParent();
  }
}

TEST_F(PBaseTest, MoreGamesButtonOnlyWhenTheHostHasThem) {
  host_.answers[zo_host::kMoreGameEnabled] = "1";
  screen_->initPopupMenu();
  ASSERT_NE(screen_->getPopupMenu()->getButtonByTag(PBase::kTagMoreGames), nullptr);
  pressMenuButton(PBase::kTagMoreGames);
  EXPECT_EQ(requestsOf(zo_host::kShowMoreGameDialog), 1);
}

TEST_F(PBaseTest, TwoCameraPressesWithinTwoSecondsOpenTheSnapshotOnce) {
  screen_->initPopupMenu();
  pressMenuButton(PBase::kTagCamera);
  EXPECT_TRUE(screen_->getSnapshotLayer()->isVisible());
  EXPECT_FALSE(screen_->getPopupMenu()->isVisible()) << "hidden while the snapshot shows";
  // The presses come at 0, 1500 and 2100 ms. The second falls within two seconds of the first and
  // is dropped. The third is accepted although only 600 ms have passed since the second, so a
  // dropped press does not restart the wait.
  clock_.advanceMillis(1500);
  pressMenuButton(PBase::kTagCamera);
  EXPECT_EQ(screen_->snapshots, 1);
  clock_.advanceMillis(600);
  pressMenuButton(PBase::kTagCamera);
  EXPECT_EQ(screen_->snapshots, 2);
}

TEST_F(PBaseTest, SnapshotCapturesWithTheWatermarkAndLeavesNoneBehind) {
  screen_->initPopupMenu();
  // The panel and its images are made when it first opens, not with every screen.
  EXPECT_EQ(screen_->getSnapshotLayer(), nullptr);
  // Taken before the capture: afterwards the panel may be the one new child, and a watermark left
  // on the screen would make it two.
  const std::size_t children = screen_->getChildrenCount();
  screen_->showSnapshot();
  ASSERT_NE(screen_->getSnapshotLayer(), nullptr);
  EXPECT_TRUE(screen_->getSnapshotLayer()->isVisible());
  EXPECT_EQ(screen_->getChildrenCount(), children + 1) << "the panel, and no watermark";
  ASSERT_NE(ZoUtils::getLastScreenShotImage(), nullptr);
  const eng::Image* shot = ZoUtils::getLastScreenShotImage();
  EXPECT_EQ(shot->getWidth(), 768);
  // The watermark's corner (anchor at its lower right, 20 in from the corner) is drawn.
  const eng::Color4B corner = shot->getPixel(768 - 40, 1363 - 40);
  // Image rows count from the top, so (728, 1323) lies 40 in from the right and bottom edges,
  // which is 20 inside the watermark's corner.
  EXPECT_GT(corner.a, 0);
  EXPECT_EQ(shot->getPixel(10, 1363 - 10).a, 0) << "the rest of an empty screen stays clear";

  wait(0.6);  // past the flash
  pressSnapshotButton(PBase::kTagEMail);
  const std::vector<std::string> mails = host_.textsOf(zo_host::kSendEMail);
  ASSERT_EQ(mails.size(), 1u);
  // Three bars part four fields, and the last one ends in the picture's file name. The whole text
  // is counted, so no field may contain a bar itself.
  EXPECT_EQ(std::count(mails[0].begin(), mails[0].end(), '|'), 3) << mails[0];
  EXPECT_NE(mails[0].find("https://"), std::string::npos) << "the store link in the body";
  EXPECT_TRUE(mails[0].ends_with("screenshot.jpg")) << mails[0];
}

TEST_F(PBaseTest, AlbumSavesOncePerTwoSecondsAndCloseShowsTheMenuAgain) {
  const test::TempFolder album;
  // The album folder is asked of the host, so the answer must be in place before the button is
  // pressed.
  host_.answers[zo_host::kAlbumFolder] = album.path().string();
  screen_->initPopupMenu();
  screen_->showSnapshot();
  wait(0.6);
  pressSnapshotButton(PBase::kTagAlbum);
  // The second press comes 1000 ms after the first, inside the two seconds, and registers no
  // second picture.
  clock_.advanceMillis(1000);
  pressSnapshotButton(PBase::kTagAlbum);
  EXPECT_EQ(requestsOf(zo_host::kAlbumRegister), 1);

  clock_.advanceMillis(1000);
  key(eng::KeyCode::BACK);
  EXPECT_FALSE(screen_->getSnapshotLayer()->isVisible());
  EXPECT_EQ(screen_->snapshotsClosed, 1);
  EXPECT_TRUE(screen_->getPopupMenu()->isVisible());
  EXPECT_EQ(requestsOf(zo_host::kBackKey), 0) << "the panel took the back key";
}

TEST_F(PBaseTest, BackgroundMusicStartsTwoSecondsAfterEntry) {
  screen_->onEnterTransitionDidFinish();
  // Music must still be off, shown as -1, at 1.9 s and have an id at 2.0 s.
  wait(1.9);
  EXPECT_EQ(ZoUtils::getBackgroundMusicId(), -1);
  wait(0.1);
  EXPECT_NE(ZoUtils::getBackgroundMusicId(), -1);
}

TEST_F(PBaseTest, SceneLayoutLoadsOnceCentredOnTheWindow) {
  screen_->initSceneJson("game/json/loading.json");
  ZoLayerJson* layout = screen_->getSceneJson();
  ASSERT_NE(layout, nullptr);
  // Names another file on purpose: the layout already loaded stays and the call changes nothing.
  screen_->initSceneJson("infoDialog/infoDialog.json");
  EXPECT_EQ(screen_->getSceneJson(), layout);
  EXPECT_EQ(layout->getParent(), screen_);
  // Half of 768 x 1363. With the anchor in the middle and not ignored, the layout's centre falls
  // on this point.
  EXPECT_EQ(layout->getPosition(), eng::Vec2(384, 681.5f));
  EXPECT_EQ(layout->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  EXPECT_FALSE(layout->isIgnoreAnchorPointForPosition());
}

// The information dialog opened from the popup menu, with the host's app version.
class PBaseInfoDialogTest : public PBaseTest {
 protected:
  static constexpr int kEnglish = 0;
  static constexpr int kChinese = 1;
  void TearDown() override {
    // Drops the shared language setting, so the language chosen in one test does not carry over
    // into the next.
    ConfigLanguageSetting::release();
    PBaseTest::TearDown();
  }
  void SetUp() override {
    PBaseTest::SetUp();
    host_.answers[zo_host::kAppVersion] = "2.5";
    screen_->initPopupMenu();
    pressMenuButton(PBase::kTagInfo);
    // The search covers direct children of the running scene, so the dialog must hang there and
    // not under the screen.
    dialog_ = findInRunningScene<MuModalDialog>();
    ASSERT_NE(dialog_, nullptr);
    wait(1.0);  // the pop animation
  }
  void pressDialogButton(const char* name) {
    auto* layout = dynamic_cast<ZoLayerJson*>(dialog_->getContentNode());
    // A failed assertion here leaves only this helper; the calling test goes on and fails at its
    // own checks.
    ASSERT_NE(layout, nullptr);
    ZoBase* button = layout->getSubBase(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->getOnClick()) << name;
    button->getOnClick()(button->nodeInstance(), nullptr);
  }
  MuModalDialog* dialog_ = nullptr;
};

TEST_F(PBaseInfoDialogTest, ButtonsReachTheHost) {
  EXPECT_TRUE(dialog_->isShown());
  // The language changes while the dialog is open, so the page must be picked at the press and not
  // when the dialog is made.
  ConfigLanguageSetting::instance()->setCurLanguage(kChinese);
  pressDialogButton("likeUs");
  ConfigLanguageSetting::instance()->setCurLanguage(kEnglish);
  pressDialogButton("likeUs");
  const std::vector<std::string> pages = host_.textsOf(zo_host::kOpenUrl);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0], pages[1]) << "a page for Chinese and one for the other languages";
  pressDialogButton("contactUs");
  ASSERT_EQ(host_.textsOf(zo_host::kSendEMail).size(), 1u);
  EXPECT_TRUE(host_.textsOf(zo_host::kSendEMail)[0].ends_with(" V2.5"));
  pressDialogButton("rateUs");
  ASSERT_EQ(host_.textsOf(zo_host::kPromptForRating).size(), 1u);
  EXPECT_NE(host_.textsOf(zo_host::kPromptForRating)[0].find("please rate it"), std::string::npos);
  // None of the three buttons closes the dialog.
  EXPECT_TRUE(dialog_->isShown());
}

TEST_F(PBaseInfoDialogTest, BackKeyPressesCloseAndTheDialogGoes) {
  // Closing takes the dialog off the scene, and this reference keeps it valid for the check of its
  // parent.
  eng::RefPtr<MuModalDialog> keep(dialog_);
  clock_.advanceMillis(1000);
  key(eng::KeyCode::BACK);
  wait(1.0);
  EXPECT_EQ(dialog_->getParent(), nullptr) << "removed after closing";
  EXPECT_EQ(host_.textsOf(zo_host::kBackKey).size(), 0u) << "the dialog took the key";
}

TEST_F(PBaseTest, SharePhotoSendsPathAndText) {
  // Static, so it needs no screen; path and text reach the host joined by a bar.
  PBase::sharePhoto("/tmp/result.png", "I built 40 floors");
  EXPECT_EQ(host_.textsOf(zo_host::kShareScenePhoto),
            (std::vector<std::string>{"/tmp/result.png|I built 40 floors"}));
  EXPECT_EQ(screen_->getGameName(), "P001Welcome");
}

}  // namespace
