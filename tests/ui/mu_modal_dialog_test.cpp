/*
 * Drives a modal dialog through showing, closing and input on a rendered scene with a virtual
 * clock. The fixture puts a button below the dialog and counts taps, shows, closes and button
 * presses, and the tests read those counters after stepping frames. Time moves only when a test
 * waits or advances the clock, so checks can fall inside an animation. A dialog has to be added
 * before it is shown, and its content buttons are added in between.
 */
#include "ui/mu_modal_dialog.h"

#include <gtest/gtest.h>

#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/layer_color.h"
#include "ui/mu_toolbar.h"
#include "ui/ui_render_fixture.h"
#include "ui/zo_button.h"

namespace {

using eng::Vec2;

// A dialog on the running scene over a button that counts the taps reaching it. The
// content is a 60 x 60 view centred at (64, 64); taps at (10, 10) are outside it.
class MuModalDialogTest : public test::UiRenderFixture {
 protected:
  // The base set-up comes first because it creates the scene and the pictures that the button
  // loads. The key times are static and outlive a test, so they are reset here and in TearDown;
  // otherwise an earlier back press could block one in this test.
  void SetUp() override {
    UiRenderFixture::SetUp();
    MuToolbar::resetKeyClickedTimes();
    below_ = ZoButton::create("btn.png");
    below_->setAnchorPoint(Vec2::ZERO);
    below_->setPosition(0, 0);
    below_->setOnClick([this](eng::Node*, ZoTouchEvent*) { ++belowTaps_; });
    scene_->addChild(below_);
  }
  void TearDown() override {
    MuToolbar::resetKeyClickedTimes();
    UiRenderFixture::TearDown();
  }

  // Adds a dialog that is still hidden, and points content_ and dialog_ at the new objects; the
  // counters keep their values. The null check is an EXPECT because GoogleTest's ASSERT macros
  // cannot be used in a function that returns a value.
  MuModalDialog* addDialog(bool removeOnClose) {
    content_ = ZoSpriteImageView::create("btn.png", true);
    content_->setContentSize(eng::Size(60, 60));
    content_->setPosition(64, 64);
    dialog_ = MuModalDialog::create(content_, removeOnClose);
    EXPECT_NE(dialog_, nullptr);
    dialog_->setOnDialogShown([this](MuModalDialog*) { ++shownCalls_; });
    dialog_->setOnDialogClose([this](MuModalDialog*) { ++closeCalls_; });
    scene_->addChild(dialog_, 10);
    return dialog_;
  }
  // A button of the content with the tag, counting its presses.
  ZoButton* addContentButton(int tag) {
    // Needs addDialog first, since the button goes into content_. A null event is how the callback
    // tells a press made by the dialog from a real touch.
    ZoButton* button = ZoButton::create("btn.png");
    button->setTag(tag);
    button->setOnClick([this](eng::Node*, ZoTouchEvent* event) {
      ++buttonPresses_;
      EXPECT_EQ(event, nullptr) << "pressed by the dialog, not a touch";
    });
    content_->addChild(button);
    return button;
  }

  ZoButton* below_ = nullptr;
  ZoSpriteImageView* content_ = nullptr;
  MuModalDialog* dialog_ = nullptr;
  int belowTaps_ = 0;
  int shownCalls_ = 0;
  int closeCalls_ = 0;
  int buttonPresses_ = 0;
};

TEST_F(MuModalDialogTest, ShowsOnceClosesOnceAndRemovesItself) {
  addDialog(true);
  // Holds a reference across the removal at the end; without it the last getParent() could read a
  // destroyed dialog.
  const eng::RefPtr<MuModalDialog> dialog(dialog_);
  EXPECT_FALSE(dialog->isShowing());
  EXPECT_FALSE(content_->isEnabled()) << "nothing in a closed dialog reacts";

  dialog->show(kMuModalDialogAnimationPop);
  EXPECT_TRUE(dialog->isShowing());
  EXPECT_FALSE(dialog->isShown());
  EXPECT_TRUE(content_->isEnabled());
  // wait(0.2) draws 13 frames, and the first only starts the action, so the scale is read 12 / 60
  // = 0.2 s into the pop.
  wait(0.2);
  EXPECT_NEAR(content_->getScale(), 1.2f, 1e-3) << "the pop overshoots";
  dialog->show(kMuModalDialogAnimationPop);  // ignored: already visible
  wait(0.2);
  EXPECT_TRUE(dialog->isShown());
  EXPECT_EQ(shownCalls_, 1);
  EXPECT_FLOAT_EQ(content_->getScale(), 1.0f);

  dialog->close(kMuModalDialogAnimationPop);
  dialog->close(kMuModalDialogAnimationPop);
  // The close callback has run before any frame is drawn, so it marks the start of closing, not
  // its end. The second close() adds no call.
  EXPECT_EQ(closeCalls_, 1);
  wait(0.2);
  EXPECT_NEAR(content_->getScale(), 1.3f, 1e-3) << "one close animation, not restarted";
  // By now 13 + 25 frames have passed since close(), which is 37 steps or about 0.62 s: hidden,
  // but still in the scene. The 7 frames of the next wait bring it to about 0.73 s, past the
  // removal at 0.7 s.
  wait(0.4);
  EXPECT_FALSE(dialog->isShowing());
  EXPECT_EQ(dialog->getParent(), scene_.get());
  wait(0.1);
  EXPECT_EQ(dialog->getParent(), nullptr) << "removed 0.7 s after closing started";
}

TEST_F(MuModalDialogTest, KeptDialogHidesAndShowsAgain) {
  addDialog(false);
  dialog_->show(kMuModalDialogAnimationEase);
  wait(0.5);
  EXPECT_TRUE(dialog_->isShown());
  // Called without a type, close() reuses the ease animation, which has the content at half size
  // after 0.5 s.
  dialog_->close();
  wait(0.5);
  EXPECT_NEAR(content_->getScale(), 0.5f, 1e-3) << "closed with the type it was shown with";
  wait(0.5);
  EXPECT_EQ(dialog_->getParent(), scene_.get());
  EXPECT_FALSE(dialog_->isShowing());
  dialog_->show(kMuModalDialogAnimationEase);
  wait(0.5);
  EXPECT_TRUE(dialog_->isShown());
  EXPECT_EQ(shownCalls_, 2);
}

// One arrangement of the content's button and the expected result. A usable button is pressed in
// place of closing, a button without a callback counts as none, and a disabled one stops the
// request with neither a press nor a close.
struct OutsideCase {
  int buttonTag;  // 0: none
  bool withCallback;
  bool enabled;
  int presses;
  int closes;
};

class MuModalDialogOutside : public MuModalDialogTest,
                             public testing::WithParamInterface<OutsideCase> {};

TEST_P(MuModalDialogOutside, TapOutsideOrBackKeyPressesTheBackButtonOrCloses) {
  const OutsideCase& c = GetParam();
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "tap outside");
    // Both rounds run in one test body, so SetUp does not clear these counters between them.
    buttonPresses_ = closeCalls_ = 0;
    addDialog(false);
    if (c.buttonTag != 0) {
      ZoButton* button = addContentButton(c.buttonTag);
      if (!c.withCallback) button->setOnClick({});
      // Showing the dialog restores the saved enabled state of its content, so the case's value
      // goes into the saved state; set directly, it could be overwritten by show().
      button->saveCurrentEnabled(false);
      button->setSavedEnabled(c.enabled, false);
    }
    dialog_->setClickOutsideClose(true);
    dialog_->show(kMuModalDialogAnimationPop);
    wait(0.5);
    if (byKey) {
      // More than the 800 ms that must lie between two back presses. Only the clock moves here; no
      // frame is drawn.
      clock_.advanceMillis(1000);
      eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
    } else {
      tap({10, 10});
    }
    EXPECT_EQ(buttonPresses_, c.presses);
    EXPECT_EQ(closeCalls_, c.closes);
    EXPECT_EQ(belowTaps_, 0);
    // Takes this round's dialog out of the scene so that it cannot answer the input of the next
    // round.
    dialog_->removeFromParent();
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MuModalDialogOutside,
                         testing::Values(OutsideCase{0, false, true, 0, 1},
                                         OutsideCase{MuModalDialog::kTagBack, true, true, 1, 0},
                                         OutsideCase{MuModalDialog::kTagClose, true, true, 1, 0},
                                         OutsideCase{MuModalDialog::kTagBack, false, true, 0, 1},
                                         OutsideCase{MuModalDialog::kTagBack, true, false, 0, 0}));

TEST_F(MuModalDialogTest, BlocksTouchesBelowOnlyWhileOpen) {
  addDialog(false);
  tap({10, 10});
  EXPECT_EQ(belowTaps_, 1) << "a hidden dialog lets touches through";

  dialog_->show(kMuModalDialogAnimationPop);
  wait(0.5);
  tap({10, 10});
  tap({64, 64});
  EXPECT_EQ(belowTaps_, 1) << "neither outside nor on the content";
  EXPECT_TRUE(dialog_->isShowing()) << "without click-outside close a tap does not close";

  // The tap follows with no frame in between, so blocking must hold from the first moment of
  // closing. The wait of 0.6 s then carries the dialog past the point where it hides.
  dialog_->close();
  tap({10, 10});
  EXPECT_EQ(belowTaps_, 1) << "still blocking while it closes";
  wait(0.6);
  tap({10, 10});
  EXPECT_EQ(belowTaps_, 2) << "hidden again";
}

// Every touch that reaches a plain listener behind every framework node.
class MuModalDialogBelow : public MuModalDialogTest {
 protected:
  // The base set-up resets the dispatcher, so the listener is added after it. Priority 1 puts it
  // behind the scene's nodes, and returning false counts a touch without claiming it.
  void SetUp() override {
    MuModalDialogTest::SetUp();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
      ++plainTouches_;
      return false;
    };
    eng::EventDispatcher::getInstance().addEventListenerWithFixedPriority(listener, 1);
  }
  void showDialog() {
    addDialog(false);
    dialog_->setOnClickOutside([this](eng::Node*, ZoTouchEvent*) { ++outsideTaps_; });
    dialog_->show(kMuModalDialogAnimationPop);
    wait(0.5);
  }
  int plainTouches_ = 0;
  int outsideTaps_ = 0;
};

// Finger 1 stays down while finger 2 presses, moves 30 to the right and lifts, once outside and
// once on the content. Only finger 1's own press and release at (10, 10) may count as an outside
// tap, hence the total of 1 over both cases.
TEST_F(MuModalDialogBelow, SecondFingerIsSwallowedWhoeverHoldsTheFirst) {
  showDialog();
  struct Case {
    const char* first;
    Vec2 at;
  };
  for (const Case& c :
       {Case{"held by the dialog", {10, 10}}, Case{"held by the content", {64, 64}}}) {
    SCOPED_TRACE(c.first);
    press(c.at, 1);
    for (const Vec2 second : {Vec2(110, 10), Vec2(70, 70)}) {  // outside, on the content
      press(second, 2);
      move(second + Vec2(30, 0), 2);
      release(second + Vec2(30, 0), 2);
    }
    release(c.at, 1);
  }
  EXPECT_EQ(plainTouches_, 0);
  EXPECT_EQ(outsideTaps_, 1) << "the first finger still taps outside";
}

TEST_F(MuModalDialogBelow, NothingFallsThroughWhileItCloses) {
  showDialog();
  dialog_->close();
  // Four frames put the touches in the middle of the closing animation, not at its start.
  wait(0.05);
  for (const Vec2 at : {Vec2(64, 64), Vec2(10, 10)}) {
    press(at);
    move(at + Vec2(20, 20));
    release(at + Vec2(20, 20));
  }
  EXPECT_EQ(plainTouches_, 0) << "neither on the closing content nor outside it";
  wait(0.6);
  tap({64, 64});
  EXPECT_EQ(plainTouches_, 1) << "hidden, it lets touches through";
}

TEST_F(MuModalDialogTest, ClosingDisablesButtonsBelowPlainGroupsToo) {
  addDialog(false);
  // A plain engine node between the content and the button: disabling has to go on through nodes
  // that have no enabled state of their own kind to reach the button.
  eng::Node* group = eng::Node::create();
  content_->addChild(group);
  ZoButton* button = ZoButton::create("btn.png");
  button->setOnClick([this](eng::Node*, ZoTouchEvent*) { ++buttonPresses_; });
  group->addChild(button);
  dialog_->show(kMuModalDialogAnimationPop);
  wait(0.5);
  // Read once the pop has settled at full scale. The second tap reuses the point right after
  // close(), before a frame can shrink the content, so a miss cannot explain the missing press.
  const Vec2 onButton = button->getPositionWorld();
  tap(onButton);
  EXPECT_EQ(buttonPresses_, 1);
  dialog_->close();
  tap(onButton);
  EXPECT_EQ(buttonPresses_, 1) << "the closing dialog's button no longer answers";
  EXPECT_FALSE(button->isEnabled());
  wait(1.0);
  dialog_->show(kMuModalDialogAnimationPop);
  EXPECT_TRUE(button->isEnabled()) << "enabled again as saved";
}

TEST_F(MuModalDialogTest, ShownAgainDuringItsCloseItStays) {
  addDialog(true);
  const eng::RefPtr<MuModalDialog> dialog(dialog_);
  dialog->show(kMuModalDialogAnimationPop);
  wait(0.5);
  dialog->close();
  // 40 frames give 0.65 s of closing: already hidden, but short of the removal at 0.7 s. Showing
  // in this gap must cancel the removal, and the reference above keeps the dialog valid if it does
  // not.
  wait(0.65);
  EXPECT_FALSE(dialog->isShowing());
  dialog->show(kMuModalDialogAnimationPop);
  wait(0.5);
  EXPECT_EQ(dialog->getParent(), scene_.get()) << "the pending removal was stopped";
  EXPECT_TRUE(dialog->isShown());
}

// With both ways of closing turned off the dialog stops blocking outside touches, unlike one left
// at its defaults, which swallows the tap without closing.
TEST_F(MuModalDialogTest, WithoutOutsideCloseAndBackKeyOutsideTapsPassThrough) {
  addDialog(false);
  dialog_->setClickOutsideClose(false);
  dialog_->setKeyEscapeClose(false);
  dialog_->show(kMuModalDialogAnimationPop);
  wait(0.5);
  tap({10, 10});
  EXPECT_EQ(belowTaps_, 1);
  clock_.advanceMillis(1000);
  eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::BACK);
  EXPECT_EQ(closeCalls_, 0) << "the back key no longer closes";
}

TEST_F(MuModalDialogTest, MaskDimsTheScreenBehindTheContent) {
  // The red button covers the probed pixel (5, 5), so it is hidden and a white layer is put behind
  // everything.
  below_->setVisible(false);
  scene_->addChild(eng::LayerColor::create(eng::Color4B::WHITE), -1);
  addDialog(false);
  eng::Image* before = picture("mu_modal_dialog_closed");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->getPixel(5, 5), eng::Color4B::WHITE);

  dialog_->show(kMuModalDialogAnimationPop);
  wait(0.5);
  eng::Image* open = picture("mu_modal_dialog_open");
  ASSERT_NE(open, nullptr);
  const eng::Color4B dimmed = open->getPixel(5, 5);
  // Black at 150 of 255 leaves 255 - 150 = 105 of the white; the tolerance of 3 allows for
  // rounding in blending.
  EXPECT_NEAR(dimmed.r, 255 - 150, 3) << "black at opacity 150 over white";
  EXPECT_EQ(open->getPixel(64, 64), test::kRed) << "the content above the mask";
}

}  // namespace
