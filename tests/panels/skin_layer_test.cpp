/*
 * Taps the buttons of the skin selector and checks the chosen skin, the height of each button and
 * what the screen was told. open() builds the strip around the selector and keeps it in strip_, so
 * a test can hide or remove both at once. Choices are spaced with advanceClock(), which counts in
 * milliseconds, while advance() runs the scene in seconds.
 */
#include "panels/skin_layer.h"

#include <gtest/gtest.h>

#include "eng/event/event_dispatcher.h"
#include "eng/scene/sprite.h"
#include "panels/panel_fixture.h"
#include "ui/zo_button.h"
#include "ui/zo_h_scroll_layer.h"

namespace {

class SkinLayerTest : public test::PanelFixture {
 protected:
  // The selector in its strip at the bottom of the window, as the game screen shows it.
  SkinLayer* open(int skin = 1) {
    strip_ = eng::Node::create();
    strip_->setContentSize({768, 113});
    // Anchored at the middle of its lower edge and placed at x 384, the 768 wide strip covers the
    // window from 0 to 768 and stands on its bottom edge.
    strip_->setAnchorPoint({0.5f, 0.0f});
    strip_->setPosition(384, 0);
    scene_->addChild(strip_, 3);
    SkinLayer* selector = SkinLayer::create(768, 113, skin, screen_.get());
    // An ASSERT would not compile here, as it returns without a value and this method returns a
    // pointer.
    EXPECT_NE(selector, nullptr);
    strip_->addChild(selector);
    advance(0.1f);
    return selector;
  }
  // How high each skin's button stands, from its lowered place.
  static std::vector<float> raised(const SkinLayer& selector) {
    // A lowered button has y -15 and a raised one y 0, so adding 15 gives 0 and 15.
    return {selector.getSkinButton(1)->getPositionY() + 15,
            selector.getSkinButton(2)->getPositionY() + 15};
  }
  void tapSkin(const SkinLayer& selector, int skin) {
    tap(centreOf(*selector.getSkinButton(skin)));
  }

  // Set anew by each open(); a test that opens twice removes the old strip first.
  eng::Node* strip_ = nullptr;
};

TEST_F(SkinLayerTest, TheChosenSkinStandsFifteenHigher) {
  SkinLayer* selector = open();
  EXPECT_EQ(selector->getSelectedSkin(), 1);
  EXPECT_EQ(raised(*selector), (std::vector<float>{15, 0}));
  for (int skin : {1, 2}) {
    const ZoButton& button = *selector->getSkinButton(skin);
    EXPECT_EQ(button.getName(), "button");
    EXPECT_EQ(button.getParent()->getTag(), skin - 1) << "items are tagged from 0";
  }
  scene_->removeChild(strip_);
  EXPECT_EQ(raised(*open(2)), (std::vector<float>{0, 15})) << "the skin it was given";
}

TEST_F(SkinLayerTest, AChoiceSwitchesTheStackAndRaisesTheChosenSkin) {
  SkinLayer* selector = open();
  tapSkin(*selector, 2);
  EXPECT_EQ(screen_->calls, std::vector<std::string>{"skin 2"});
  EXPECT_EQ(selector->getSelectedSkin(), 2);
  EXPECT_EQ(raised(*selector), (std::vector<float>{0, 15}));

  // More than half a second, so the next tap is not turned away for coming too soon: it changes
  // nothing because skin 2 is already chosen.
  advanceClock(600);
  tapSkin(*selector, 2);  // the raised one again: only the button sound
  EXPECT_EQ(screen_->calls, std::vector<std::string>{"skin 2"});
  EXPECT_EQ(raised(*selector), (std::vector<float>{0, 15}));
}

TEST_F(SkinLayerTest, AtMostOneChoiceInHalfASecond) {
  SkinLayer* selector = open();
  tapSkin(*selector, 2);
  advanceClock(499);
  tapSkin(*selector, 1);
  EXPECT_EQ(selector->getSelectedSkin(), 2);
  EXPECT_EQ(raised(*selector), (std::vector<float>{0, 15}));
  // The wait counts from the accepted choice, 499 + 2 = 501 ms ago. Had the refused tap started it
  // again, only 2 ms would have passed and this choice would fail.
  advanceClock(2);  // 501 ms after the accepted choice
  tapSkin(*selector, 1);
  EXPECT_EQ(screen_->calls, (std::vector<std::string>{"skin 2", "skin 1"}));
  EXPECT_EQ(raised(*selector), (std::vector<float>{15, 0}));
}

TEST_F(SkinLayerTest, TheListHoldsBothSkinsSideBySideInItsWindow) {
  SkinLayer* selector = open();
  ZoHScrollLayer& list = *selector->getScrollList();
  ASSERT_EQ(list.getItemCount(), 2);
  EXPECT_TRUE(list.isClipAreaEnabled());
  const eng::Rect first = selector->getSkinButton(1)->getParent()->getBoundingBox();
  const eng::Rect second = selector->getSkinButton(2)->getParent()->getBoundingBox();
  EXPECT_FLOAT_EQ(second.getMinX(), first.getMaxX()) << "no gap";
  EXPECT_LE(second.getMaxX(), SkinLayer::kListWidth);
  const eng::Vec2 frameCentre = centreOf(*selector->getFrame());
  EXPECT_FLOAT_EQ(frameCentre.x, 384);
}

TEST_F(SkinLayerTest, ATapOnTheFrameStaysWithTheSelectorAndOneBesideItGoesOn) {
  // Bound by reference so that it shows the count after each later tap.
  const int& below = countTouchesBelow();
  SkinLayer* selector = open();
  const eng::Rect frame = selector->getFrame()->getBoundingBox();
  // Just 8 inside the left edge, where the frame itself has to take the touch.
  tap({frame.getMinX() + 8, 100});
  EXPECT_EQ(below, 0);
  tap({100, 60});
  EXPECT_EQ(below, 1);
  strip_->setVisible(false);
  tap({frame.getMidX(), 60});
  EXPECT_EQ(below, 2) << "a hidden strip keeps nothing";
  // The taps above test who keeps a touch; none of them may have chosen a skin on the way.
  EXPECT_TRUE(screen_->calls.empty());
}

}  // namespace
