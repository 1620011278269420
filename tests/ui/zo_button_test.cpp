/*
 * Checks image views and buttons by building them, mostly on a running scene, sending touches,
 * stepping time and reading back size, scale, image name, running actions, click counts or
 * rendered pixels. The base fixture supplies a ready-made button whose callback feeds one click
 * counter; the sound fixture adds audio set-up and a way to count started effects; two
 * parameterised fixtures run tables of clone sizes and idle animations. Design y runs up while
 * image rows run down, so the pixel checks convert with row = 128 - y. Animations work around a
 * saved scale, so a test that scales a button does it before the button enters the scene or saves
 * the scale again.
 */
#include "ui/zo_button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bridge/zo_utils.h"
#include "eng/audio/audio_engine.h"
#include "eng/scene/label.h"
#include "eng/scene/scale9_sprite.h"
#include "eng/text/system_fonts.h"
#include "support/sound_files.h"
#include "ui/ui_render_fixture.h"
#include "ui/zo_sprite_image_view.h"

namespace {

using eng::Size;
using eng::Vec2;

class ZoButtonTest : public test::UiRenderFixture {
 protected:
  // A button of btn.png (20 x 10) at (x, y) on the running scene, counting its clicks.
  ZoButton* addButton(float x, float y, int clickType) {
    ZoButton* button = ZoButton::create("btn.png");
    EXPECT_NE(button, nullptr);
    button->setClickAniType(clickType);
    // With the anchor at the lower left corner, a button at (40, 40) covers x 40..60 and y 40..50,
    // which is how the touch points in the tests are chosen.
    button->setAnchorPoint(Vec2::ZERO);
    button->setPosition(x, y);
    // The callback captures the fixture, not the button, so a clone that carries it counts into
    // the same clicks_.
    button->setOnClick([this](eng::Node*, ZoTouchEvent*) { ++clicks_; });
    scene_->addChild(button);
    return button;
  }

  // Nothing resets this inside a test, so expectations are running totals; GoogleTest builds a new
  // fixture for each test, which starts it at zero again.
  int clicks_ = 0;
};

// --- image view ------------------------------------------------------------------------------

TEST_F(ZoButtonTest, AButtonKeepsItsFirstSizeThroughThePressedTextureAPlainViewDoesNot) {
  ZoButton* button = addButton(10, 10, ZoButton::kClickNone);
  button->setContentSize(Size(60, 40));
  // The suffix goes between base name and extension: btn.png becomes btn_s.png while pressed.
  button->setSelectedSpriteSuffix("_s", "", false);
  ZoSpriteImageView* view = ZoSpriteImageView::create("btn.png", true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getContentSize(), Size(20, 10)) << "the image's own size";

  press({20, 20});
  EXPECT_EQ(button->getSpriteFileName(), "btn_s.png");
  EXPECT_EQ(button->getContentSize(), Size(60, 40));
  EXPECT_FLOAT_EQ(button->getScale9Sprite()->getScaleX(), 2.0f) << "30 wide image fills 60";
  button->setContentSize(Size(10, 10));
  EXPECT_EQ(button->getContentSize(), Size(60, 40)) << "every later size is ignored";
  release({20, 20});
  EXPECT_EQ(button->getSpriteFileName(), "btn.png");
  EXPECT_EQ(button->getContentSize(), Size(60, 40));

  // No size was ever set on this view, and it takes the 30 x 12 of the new image, unlike the
  // button above.
  view->loadSpriteTexture("btn_s.png", false, true);
  EXPECT_EQ(view->getContentSize(), Size(30, 12));
}

TEST_F(ZoButtonTest, StretchedImageFillsTheViewAndNineSliceKeepsItsBorders) {
  ZoSpriteImageView* stretched = ZoSpriteImageView::create("stripe.png", true);
  ZoSpriteImageView* sliced = ZoSpriteImageView::create("frame.png", true);
  ASSERT_NE(stretched, nullptr);
  ASSERT_NE(sliced, nullptr);
  stretched->setAnchorPoint(Vec2::ZERO);
  stretched->setPosition(10, 100);
  // Twice the image's width: the view covers x 10..26, red up to 18 and green from there, so 14
  // and 21 sit on either side of the colour change and 26 is the first column outside.
  stretched->setContentSize(Size(16, 8));
  sliced->setAnchorPoint(Vec2::ZERO);
  sliced->setPosition(10, 20);
  sliced->setScale9Enabled(true);
  // The insets mark the middle 3 x 3 of the frame as the stretchable part. At 30 wide the two
  // borders keep 3 points each and the middle grows to 24, covering x 13..37.
  sliced->setCapInsets(eng::Rect(3, 3, 3, 3));
  sliced->setContentSize(Size(30, 9));
  scene_->addChild(stretched);
  scene_->addChild(sliced);

  eng::Image* image = picture("zo_image_view_stretch");
  ASSERT_NE(image, nullptr);
  // Image rows run down from the top: design y 100..108 is rows 20..27.
  for (int x : {10, 14}) EXPECT_EQ(image->getPixel(x, 24), test::kRed) << x;
  for (int x : {21, 25}) EXPECT_EQ(image->getPixel(x, 24), test::kGreen) << x;
  EXPECT_NE(image->getPixel(26, 24), test::kGreen) << "nothing beyond twice the width";
  // The sliced frame: 3-point red borders at both ends, green in between (y 20..28 = rows
  // 99..107, its middle row 103).
  for (int x : {10, 11, 38, 39}) EXPECT_EQ(image->getPixel(x, 103), test::kRed) << x;
  EXPECT_EQ(image->getPixel(25, 103), test::kGreen);
  // Stretched whole, the 3-point border would be 10 points wide.
  for (int x : {14, 35}) EXPECT_GT(image->getPixel(x, 103).g, image->getPixel(x, 103).r) << x;
}

TEST_F(ZoButtonTest, ARectangleOfASmallFileIsCutFromTheSharedAtlasPage) {
  // Taken before either load, so a texture created by the view or by the sprite would show up as a
  // higher count.
  const std::size_t texturesBefore = eng::TextureCache::getInstance().getTextureCount();
  ZoSpriteImageView* view = ZoSpriteImageView::create();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->initWithFile("stripe.png", eng::Rect(4, 0, 4, 8), true));  // the green half
  eng::Sprite* whole = eng::Sprite::create("stripe.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(view->getScale9Sprite()->getSpriteFrame()->getTexture(), whole->getTexture());
  EXPECT_EQ(eng::TextureCache::getInstance().getTextureCount(), texturesBefore) << "no second copy";
  EXPECT_EQ(view->getContentSize(), Size(4, 8));
  view->setAnchorPoint(Vec2::ZERO);
  // Scaling 4 x 8 by 4 gives 16 x 32 points, so the expected ink is 512 pixels and a stray row or
  // column from the neighbouring part of the page would be noticed.
  view->setScale(4.0f);
  view->setPosition(40, 40);
  scene_->addChild(view);
  eng::Image* image = picture("zo_image_view_rect");
  ASSERT_NE(image, nullptr);
  // Design (40..56, 40..72) is rows 56..87; the page around the half stays unseen.
  const test::InkCount ink = test::countInk(*image, 40, 56, 56, 88);
  EXPECT_EQ(ink.inside, 16 * 32);
  EXPECT_EQ(ink.outside, 0);
  // The red half would give the same ink count, so the colour at the centre is what proves the
  // right rectangle was cut.
  EXPECT_EQ(image->getPixel(48, 70), test::kGreen);
}

TEST_F(ZoButtonTest, LazyViewShowsThePlaceholderUntilLoadedAndClonesKeepTheirState) {
  ZoSpriteImageView* view = ZoSpriteImageView::create("btn.png", true);
  ASSERT_NE(view, nullptr);
  // With this on, the 40 x 20 set next is remembered while the placeholder shows its own size, and
  // returns once the real image is loaded.
  view->keepContentSize(true);
  view->setContentSize(Size(40, 20));
  view->loadLazySpriteTexture();
  EXPECT_FALSE(view->isSpriteLoaded());
  EXPECT_EQ(view->getContentSize(), Size(2, 2)) << "the placeholder's size";

  auto* lazyCopy = dynamic_cast<ZoSpriteImageView*>(view->clone(true, true));
  ASSERT_NE(lazyCopy, nullptr);
  EXPECT_FALSE(lazyCopy->isSpriteLoaded()) << "nothing loaded for a lazy image";
  EXPECT_EQ(lazyCopy->getSpriteFileName(), "btn.png");

  // This overload takes no file name: the view loads the name it already holds, which is why the
  // lazy copy must carry btn.png as well.
  view->loadSpriteTexture(false);
  EXPECT_TRUE(view->isSpriteLoaded());
  EXPECT_EQ(view->getContentSize(), Size(40, 20)) << "the kept size comes back";
  lazyCopy->loadSpriteTexture(false);
  EXPECT_EQ(lazyCopy->getContentSize(), Size(40, 20));

  view->setCapInsets(eng::Rect(1, 1, 2, 2));
  view->setScale9Enabled(true);
  auto* copy = dynamic_cast<ZoSpriteImageView*>(view->clone(true, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isSpriteLoaded());
  EXPECT_EQ(copy->getContentSize(), Size(40, 20));
  EXPECT_TRUE(copy->isScale9Enabled());
  EXPECT_EQ(copy->getCapInsets(), eng::Rect(1, 1, 2, 2));
  // The inner sprite is checked separately because the view could report the right size while its
  // picture is still drawn at another.
  EXPECT_EQ(copy->getScale9Sprite()->getContentSize(), Size(40, 20));
}

// A clone shows the size its original shows and follows later images the way it does.
struct CloneSizeCase {
  // Used as failure text and also as the generated test's name, so it must be unique and hold only
  // letters, digits or underscores.
  const char* what;
  bool button;
  Size given;  // zero: never given a size
  Size shown;  // the clone's size, and the original's
  Size afterPressedImage;
};

// ZoButtonTest already brings in testing::Test, so only the parameter interface is added;
// testing::TestWithParam would bring in a second Test base.
class ZoImageViewClone : public ZoButtonTest, public testing::WithParamInterface<CloneSizeCase> {};

TEST_P(ZoImageViewClone, ShowsTheOriginalsSize) {
  const CloneSizeCase& c = GetParam();
  // Both kinds are held through the base pointer, so the clone call below has to pick the right
  // class by itself.
  ZoSpriteImageView* view =
      c.button ? ZoButton::create("btn.png") : ZoSpriteImageView::create("btn.png", true);
  ASSERT_NE(view, nullptr);
  if (c.given != Size::ZERO) view->setContentSize(c.given);
  auto* copy = dynamic_cast<ZoSpriteImageView*>(view->clone(true, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(view->getContentSize(), c.shown) << c.what;
  EXPECT_EQ(copy->getContentSize(), c.shown) << c.what;
  EXPECT_EQ(copy->getScale9Sprite()->getScaleX(), view->getScale9Sprite()->getScaleX()) << c.what;
  // Loading a 30 x 12 image into both shows whether the clone took over the rule for later images
  // and not just the current size.
  for (ZoSpriteImageView* v : {view, copy}) {
    v->loadSpriteTexture("btn_s.png", false, true);
    EXPECT_EQ(v->getContentSize(), c.afterPressedImage) << c.what;
  }
}

// Only the sized button holds its size: it stays 60 x 40 after the pressed image, while the sized
// view drops from 40 x 20 to 30 x 12.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ZoImageViewClone,
    testing::Values(CloneSizeCase{"view", false, {}, {20, 10}, {30, 12}},
                    CloneSizeCase{"sized_view", false, {40, 20}, {40, 20}, {30, 12}},
                    CloneSizeCase{"button", true, {}, {20, 10}, {30, 12}},
                    CloneSizeCase{"sized_button", true, {60, 40}, {60, 40}, {60, 40}}),
    [](const testing::TestParamInfo<CloneSizeCase>& item) { return item.param.what; });

TEST_F(ZoButtonTest, AClonedButtonIsAButtonWithItsAnimationsSoundAndTitle) {
  ZoButton* button = addButton(10, 10, ZoButton::kClickBounce);
  button->setNormalAniType(ZoButton::kNormalBreathe);
  button->setClickSoundName("tap");
  button->setTitle("Go");
  button->setTitleColor({1, 2, 3});

  auto* copy = dynamic_cast<ZoButton*>(button->clone(true, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getClickAniType(), ZoButton::kClickBounce);
  EXPECT_EQ(copy->getNormalAniType(), ZoButton::kNormalBreathe);
  EXPECT_EQ(copy->getClickSoundName(), "tap");
  ASSERT_NE(copy->getTitleControl(), nullptr);
  // The copy needs a label of its own; with a shared one, changing one button's title would change
  // the other's.
  EXPECT_NE(copy->getTitleControl(), button->getTitleControl());
  EXPECT_EQ(copy->getTitleControl()->getString(), "Go");
  EXPECT_TRUE(copy->getTitleControl()->isVisible());
  EXPECT_EQ(copy->getTitleControl()->getColor(), (eng::Color3B{1, 2, 3}));
  EXPECT_EQ(copy->getTitleControl()->getPosition(), button->getTitleControl()->getPosition());

  // The original covers x 10..30 and y 10..20, so a tap at (70, 65) can only be counted through
  // the copy.
  copy->setPosition(60, 60);
  scene_->addChild(copy);
  tap({70, 65});
  EXPECT_EQ(clicks_, 1) << "the click callback came along";
  EXPECT_NE(copy->getActionByTag(ZoButton::kTagClickBounce), nullptr) << "and bounces";
}

// --- click animations ---------------------------------------------------------------------------

class ZoButtonSound : public ZoButtonTest {
 protected:
  void SetUp() override {
    // SDL reads this variable when it opens audio, so it has to be set before any sound is played;
    // the dummy driver lets the tests run without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ZoButtonTest::SetUp();
    // The audio state is reached through static functions and outlives a single test, so it is
    // reset here and again in TearDown.
    ZoUtils::resetAudioState();
    ZoUtils::addEffect("tap", sounds_.tone("tap.wav", 2000));
  }
  void TearDown() override {
    eng::AudioEngine::end();
    ZoUtils::resetAudioState();
    ZoButtonTest::TearDown();
  }
  // How many sounds started since the last call (engine ids count up).
  int soundsSince() {
    // The probe is itself a sound and uses up one id, which the subtraction below takes off again.
    const int id = ZoUtils::playEffectForce("tap", false, 1.0f);
    EXPECT_GE(id, 0);
    // If the last probe got id 4 and this one gets 6, one sound (id 5) started in between. The
    // first call has nothing to compare with and returns 0, so tests call it once up front to set
    // the baseline.
    const int started = lastId_ < 0 ? 0 : id - lastId_ - 1;
    lastId_ = id;
    return started;
  }

  test::SoundFiles sounds_;
  int lastId_ = -1;
};

TEST_F(ZoButtonSound, BounceDropsTapsWhileItRunsAndSoundsOncePerClick) {
  ZoButton* button = addButton(10, 10, ZoButton::kClickBounce);
  button->setScale(2.0f);
  // addButton put the button on the scene at scale 1, and entering saves the scale. Without saving
  // again, the bounce would return to 1 and not to 2.
  button->saveCurrentScale();
  button->setClickSoundName("tap");
  (void)soundsSince();

  for (int i = 0; i < 3; ++i) {
    tap({20, 20});
    frames(10);  // 3 taps within 0.5 s
  }
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(soundsSince(), 1);
  EXPECT_GT(button->getScale(), 2.0f) << "still bouncing";

  // Added to the half second spent in the loop, this outlasts the bounce, after which taps count
  // again.
  wait(0.2);
  EXPECT_EQ(button->getActionByTag(ZoButton::kTagClickBounce), nullptr);
  EXPECT_FLOAT_EQ(button->getScale(), 2.0f) << "back to the saved scale";
  tap({20, 20});
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(soundsSince(), 1);
}

TEST_F(ZoButtonSound, PlainButtonClicksEveryTapAndASilentOneStartsNoSound) {
  addButton(10, 10, ZoButton::kClickNone);
  (void)soundsSince();
  tap({20, 20});
  tap({20, 20});
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(soundsSince(), 0);
}

TEST_F(ZoButtonTest, SquashFollowsTheFingerInAndOutAndTheButtonNeverMoves) {
  ZoButton* button = addButton(40, 40, ZoButton::kClickSquash);
  button->setOnWillMoveTo([](eng::Node*, ZoTouchEvent*) { return true; });
  EXPECT_TRUE(button->isMoveAble()) << "type 2 on a running button takes finger moves";

  // (50, 45) is the button's centre. Later (90, 45) lies outside its 40..60 range and (52, 46)
  // inside it again.
  press({50, 45});
  EXPECT_NE(button->getActionByTag(ZoButton::kTagSquash), nullptr);
  wait(0.1);
  EXPECT_NEAR(button->getScaleX(), 1.1f, 1e-3);
  EXPECT_NEAR(button->getScaleY(), 0.8f, 1e-3);

  move({90, 45});  // out
  EXPECT_NE(button->getActionByTag(ZoButton::kTagWobble), nullptr);
  wait(0.1);
  EXPECT_NEAR(button->getScaleX(), 1.2f, 1e-3) << "the wobble's first swing";
  move({52, 46});  // back in
  // Squash and wobble act on the same scale, so coming back in must stop the one before the other
  // starts.
  EXPECT_EQ(button->getActionByTag(ZoButton::kTagWobble), nullptr);
  EXPECT_NE(button->getActionByTag(ZoButton::kTagSquash), nullptr);
  release({52, 46});
  EXPECT_NE(button->getActionByTag(ZoButton::kTagWobble), nullptr) << "the release wobble";
  // The release is only about 2 points from the press, but the finger had been 40 points away in
  // between, and that rules out the click.
  EXPECT_EQ(clicks_, 0) << "the finger travelled 15 points or more";
  EXPECT_EQ(button->getPosition(), Vec2(40, 40));
  wait(0.6);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);

  tap({50, 45});
  EXPECT_EQ(clicks_, 1) << "released without moving, it clicks";
  EXPECT_EQ(button->getPosition(), Vec2(40, 40));
}

TEST_F(ZoButtonTest, RefusedTouchLeavesASquashButtonUntouched) {
  ZoButton* button = addButton(40, 40, ZoButton::kClickSquash);
  button->setOnTouchAble([](eng::Node*, ZoTouchEvent*) { return false; });
  press({50, 45});
  // In the squash test the full squash is reached after 0.1 s, so one started here by mistake
  // would be plain to see by now.
  wait(0.2);
  EXPECT_EQ(button->getActionByTag(ZoButton::kTagSquash), nullptr);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
  release({50, 45});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ZoButtonTest, RemovedMidTouchAButtonComesBackWithoutThePressedLook) {
  // The squash type is run as well because it has a changed scale to undo besides the colour and
  // the image.
  for (const int type : {ZoButton::kClickNone, ZoButton::kClickSquash}) {
    SCOPED_TRACE(type);
    ZoButton* button = addButton(40, 40, type);
    // Removing the button drops the scene's reference; this one keeps it alive until it is added
    // again.
    const eng::RefPtr<ZoButton> kept(button);
    button->setSelectedSpriteSuffix("_s", "", false);
    press({50, 45});
    wait(0.1);
    EXPECT_EQ(button->getColor(), eng::Color3B::GRAY);
    EXPECT_EQ(button->getSpriteFileName(), "btn_s.png");
    button->removeFromParent();
    // The finger lifts while the button is off the scene, so the normal look has to come back
    // without a release on the button.
    release({50, 45});
    scene_->addChild(button);
    wait(0.1);
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->getSpriteFileName(), "btn.png");
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f) << "not squashed";
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
    // The next pass puts its button at the same place, where this one would otherwise still lie
    // under the touch.
    button->removeFromParent();
  }
}

// --- idle animations
// ------------------------------------------------------------------------------

struct IdleCase {
  int type;
  double at;             // seconds after entering
  float scaleX, scaleY;  // factors of the saved scale
};

class ZoButtonIdle : public ZoButtonTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(ZoButtonIdle, RunsAroundTheScaleSavedOnEntering) {
  const IdleCase& c = GetParam();
  ZoButton* button = ZoButton::create("btn.png");
  ASSERT_NE(button, nullptr);
  // Set before addChild because entering the scene saves the scale the idle animation works from.
  button->setScale(2.0f);
  button->setNormalAniType(c.type);
  scene_->addChild(button);
  EXPECT_FLOAT_EQ(button->getSavedScale(), 2.0f);
  wait(c.at);
  // For type 2 at 1.0 s the expected scale is 2.0 * 0.8 = 1.6; the tolerance allows for time
  // advancing in whole frames.
  EXPECT_NEAR(button->getScaleX(), 2.0f * c.scaleX, 2e-2) << c.type << " at " << c.at;
  EXPECT_NEAR(button->getScaleY(), 2.0f * c.scaleY, 2e-2) << c.type << " at " << c.at;
}

// Type 1 rests for about five seconds before it grows, hence the samples just before and after.
// Type 2 shrinks and is back after two seconds. Type 3 narrows first in x, then in y.
INSTANTIATE_TEST_SUITE_P(Types, ZoButtonIdle,
                         testing::Values(IdleCase{0, 1.0, 1.0f, 1.0f}, IdleCase{1, 4.9, 1.0f, 1.0f},
                                         IdleCase{1, 5.1, 1.2f, 1.2f}, IdleCase{2, 1.0, 0.8f, 0.8f},
                                         IdleCase{2, 2.0, 1.0f, 1.0f},
                                         IdleCase{3, 1.0, 0.95f, 1.0f},
                                         IdleCase{3, 2.0, 1.0f, 0.95f}));

TEST_F(ZoButtonTest, ClickBounceRestartsTheIdleAnimationAndJumpHops) {
  ZoButton* button = addButton(10, 10, ZoButton::kClickBounce);
  button->setNormalAniType(ZoButton::kNormalBreathe);
  tap({20, 15});
  EXPECT_EQ(button->getActionByTag(ZoButton::kTagIdle), nullptr) << "stopped by the bounce";
  // Long enough for the bounce to finish, which is when the idle animation is started again.
  wait(0.65);
  EXPECT_NE(button->getActionByTag(ZoButton::kTagIdle), nullptr);

  button->playJumpAni();
  EXPECT_EQ(button->getActionByTag(ZoButton::kTagIdle), nullptr);
  wait(0.3);
  // The button rests at y 10, so the hop is 5 points above it here, and 36 frames later it is 5
  // points below.
  EXPECT_NEAR(button->getPositionY(), 15.0f, 0.2f);
  frames(36);
  EXPECT_NEAR(button->getPositionY(), 5.0f, 0.2f) << "up, down and down again";
}

// --- title and defaults
// -------------------------------------------------------------------------------

TEST_F(ZoButtonTest, TitleShowsForTextOnlyAndTheFirstLabelStays) {
  ZoButton* button = ZoButton::create("btn.png");
  ASSERT_NE(button, nullptr);
  // An empty title still creates the label but keeps it hidden, so later calls reuse this one.
  button->setTitle("");
  eng::Label* label = button->getTitleControl();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(label->getParent(), button->getProtectedNode());
  EXPECT_EQ(label->getLocalZOrder(), 1);
  EXPECT_EQ(label->getPosition(), Vec2(10, 5)) << "the centre of the size at creation";
  button->setTitle("Play");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getString(), "Play");

  button->setTitleSystemFont("Other", "", 30, eng::Color3B::RED);
  EXPECT_EQ(button->getTitleControl(), label);
  EXPECT_EQ(label->getString(), "Play") << "a label exists: nothing changes";
  button->setTitle("");
  EXPECT_FALSE(label->isVisible());
}

TEST_F(ZoButtonTest, TrueTypeTitleTakesWholeFontSizes) {
  // The font comes from the system, so text sizes differ between machines; the test compares with
  // labels made from the same face and not with fixed numbers.
  const auto face = eng::SystemFonts::getInstance().resolve("");
  ASSERT_TRUE(face.has_value());
  const std::string text = "Tower buttons";
  ZoButton* button = ZoButton::create("btn.png");
  ASSERT_NE(button, nullptr);
  button->setTitle(text, face->path, 30, eng::Color3B::RED);
  ASSERT_NE(button->getTitleControl(), nullptr);
  EXPECT_EQ(button->getTitleControl()->getTextColor(), eng::Color4B(255, 0, 0, 255));
  // The fraction is cut off, not rounded: 20.7 has to measure like 20, not like 21.
  button->setTitleFontSize(20.7f);
  const Size size20 = eng::Label::createWithTTF(text, face->path, 20)->getContentSize();
  const Size size21 = eng::Label::createWithTTF(text, face->path, 21)->getContentSize();
  // If both sizes measured the same, the next check could not tell cutting from rounding.
  ASSERT_NE(size20, size21);
  EXPECT_EQ(button->getTitleControl()->getContentSize(), size20);
  EXPECT_EQ(button->getTitleControl()->getString(), text);
}

TEST_F(ZoButtonTest, DefaultsReachOnlyButtonsMadeAfterwards) {
  ZoButton* before = ZoButton::create();
  ZoButton::setDefaultClickAniType(ZoButton::kClickBounce);
  ZoButton::setDefaultNormalAniType(ZoButton::kNormalSway);
  ZoButton::setDefaultClickSoundName("tap");
  ZoButton* after = ZoButton::create();
  // The defaults are static and shared by all tests, so they are put back before the first ASSERT,
  // which could leave the test early. It also means the checks on the second button read values it
  // stored when it was created.
  ZoButton::setDefaultClickAniType(ZoButton::kClickNone);
  ZoButton::setDefaultNormalAniType(ZoButton::kNormalNone);
  ZoButton::setDefaultClickSoundName("");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(before->getClickAniType(), ZoButton::kClickNone);
  EXPECT_EQ(before->getNormalAniType(), ZoButton::kNormalNone);
  EXPECT_EQ(before->getClickSoundName(), "");
  EXPECT_EQ(after->getClickAniType(), ZoButton::kClickBounce);
  EXPECT_EQ(after->getNormalAniType(), ZoButton::kNormalSway);
  EXPECT_EQ(after->getClickSoundName(), "tap");
}

}  // namespace
