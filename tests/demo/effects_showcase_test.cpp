/*
 * Drives the effects screen with simulated touches and frames, then reads the outcome back from
 * its sprites. Touch points are worked out from each bar's own geometry and converted to the
 * scene, so they stay right when the content is scaled or moved. That matters in the second test,
 * which changes the window and then taps a bar again.
 */
#include "demo/effects_showcase.h"

#include <gtest/gtest.h>

#include "effects/blur_sprite.h"
#include "effects/card_sprite.h"
#include "effects/effect_sprite.h"
#include "effects/tiled_scroll_layer.h"
#include "shell/shell_fixture.h"
#include "ui/zo_track_bar.h"

namespace {

class EffectsShowcaseTest : public test::ShellFixture {
 protected:
  // Attaches the screen and runs one frame before handing it out. ASSERT macros need a void
  // function, so a failed create is only recorded here and each caller asserts on the result
  // again.
  EffectsShowcase* open() {
    EffectsShowcase* screen = EffectsShowcase::create(nullptr);
    EXPECT_NE(screen, nullptr);
    if (screen != nullptr) scene_->addChild(screen);
    frame();
    return screen;
  }
  // A point of the bar's track, 0 at its start and 1 at its end, in the scene.
  static eng::Vec2 alongTrack(const ZoTrackBar& bar, float fraction) {
    const eng::Size size = bar.getContentSize();
    // The track is centred in the bar, so half the leftover width lies before it: with a width of
    // 300 and a track of 260 it starts at 20, and fraction 0.5 lands on 150.
    const float start = (size.width - bar.getTrackLength()) * 0.5f;
    return bar.convertToWorldSpace({start + fraction * bar.getTrackLength(), size.height * 0.5f});
  }
};

TEST_F(EffectsShowcaseTest, TrackBarsDriveTheEffects) {
  EffectsShowcase* screen = open();
  ASSERT_NE(screen, nullptr);
  const std::vector<ZoTrackBar*>& bars = screen->getTrackBars();
  ASSERT_EQ(bars.size(), 4u);
  tap(alongTrack(*bars[0], 0.0f));
  for (EffectSprite* pet : screen->getEffectSprites()) EXPECT_EQ(pet->getEffectAmount(), 0.0f);
  // The middle of this bar is the neutral contrast of 1; the tolerance allows for the touch not
  // landing exactly on it.
  tap(alongTrack(*bars[2], 0.5f));
  EXPECT_NEAR(screen->getEffectSprites().back()->getContrast(), 1.0f, 0.01f);
  // The drag begins on the track and ends half a length past it. The value must stop at the bar's
  // maximum, a radius of 16, and not grow with the finger.
  press(alongTrack(*bars[3], 0.1f));
  move(alongTrack(*bars[3], 1.5f));  // beyond the end
  release(alongTrack(*bars[3], 1.5f));
  EXPECT_EQ(screen->getBlurSprite()->getBlurRadius(), 16);
}

TEST_F(EffectsShowcaseTest, CardTurnsAndTheScreenRefitsAfterAResize) {
  EffectsShowcase* screen = open();
  ASSERT_NE(screen, nullptr);
  const float turn = screen->getCard()->getTurn();
  frames(30);
  // Thirty frames of 1/60 s are half a second, hence half the speed per second.
  EXPECT_NEAR(screen->getCard()->getTurn() - turn, EffectsShowcase::kCardTurnSpeed * 0.5f, 1.0f);

  eng::Director& director = eng::Director::getInstance();
  // NO_BORDER scales by the larger of the two window ratios, so the design fills the width and
  // loses part of its height. The visible rectangle then no longer starts at the design's origin,
  // which is why origin and size are both compared below.
  director.setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::NO_BORDER);
  director.setFrameSize({1363, 768});  // a landscape window crops the design's height
  frame();
  const eng::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
  ASSERT_LT(visible.size.height, kHeight);
  EXPECT_EQ(screen->getBackground()->getContentSize(), visible.size);
  EXPECT_EQ(screen->getBackground()->getPosition(), visible.origin);
  const eng::Rect content = screen->getContent()->getBoundingBox();
  EXPECT_GE(content.getMinY(), visible.getMinY() - 0.5f);
  EXPECT_LE(content.getMaxY(), visible.getMaxY() + 0.5f);
  EXPECT_NEAR(content.getMidX(), visible.getMidX(), 0.5f);
  // The bars still answer where they are drawn.
  tap(alongTrack(*screen->getTrackBars()[3], 0.0f));
  EXPECT_EQ(screen->getBlurSprite()->getBlurRadius(), 0);
}

}  // namespace
