/*
 * Plays sprite sheets and checks which frame is showing, by index and by drawn colour. Each cell
 * of the generated sheet has its own shade of red, so one pixel tells the frame. Time is fed
 * straight into update in steps of 1/60 s, which keeps the results independent of the real clock.
 */
#include "effects/animated_sprite.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Color4B;

constexpr int kFrameSide = 8;

// Frame k of a 4 x 2 sheet is filled with red 30 * k.
Color4B frameColor(int k) { return {static_cast<std::uint8_t>(30 * k), 0, 255, 255}; }

class AnimatedSpriteTest : public test::SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    sheet_ = test::writePng("coin_sheet.png", 4 * kFrameSide, 2 * kFrameSide, [](int x, int y) {
      // Frames run left to right, then down: pixel (9, 10) is in column 1 of row 1, so it belongs
      // to frame 1 * 4 + 1 = 5.
      return frameColor(y / kFrameSide * 4 + x / kFrameSide);
    });
  }
  // Returns null when create refuses the sheet, without recording a failure, because the test of
  // bad grids expects exactly that.
  AnimatedSprite* addSprite(const AnimatedSprite::Sheet& sheet) {
    AnimatedSprite* sprite = AnimatedSprite::create(sheet_, sheet);
    if (sprite != nullptr) {
      sprite->setPosition(64, 64);
      scene_->addChild(sprite);
    }
    return sprite;
  }
  static void play(AnimatedSprite& sprite, float seconds) {
    // Adding 0.5 rounds to the nearest step, so a product falling just short of 33 still gives 33
    // steps.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) sprite.update(1.0f / 60.0f);
  }

  std::string sheet_;
};

TEST_F(AnimatedSpriteTest, ShowsTheFrameOfTheTimePlayedAndLoops) {
  AnimatedSprite* sprite = addSprite({4, 2, 0, 10.0f});
  ASSERT_NE(sprite, nullptr);
  // A frame count of 0 in the sheet stands for the whole grid, 4 * 2 = 8.
  EXPECT_EQ(sprite->getFrameCount(), 8);
  EXPECT_EQ(sprite->getContentSize(), eng::Size(kFrameSide, kFrameSide));
  play(*sprite, 0.55f);
  // At 10 frames a second 0.55 s is 5.5 frames, so index 5. Sampling in mid-frame keeps rounding
  // from tipping the result.
  EXPECT_EQ(sprite->getFrameIndex(), 5);
  eng::Image* image = frame("animated_frame5");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(64, 64), frameColor(5)));
  play(*sprite, 0.5f);  // 1.05 s: past the eight frames of 0.8 s, round again
  // 1.05 s less one round of 0.8 s leaves 0.25 s, or 2.5 frames.
  EXPECT_EQ(sprite->getFrameIndex(), 2);
}

TEST_F(AnimatedSpriteTest, OnceStopsOnTheLastFrame) {
  AnimatedSprite* sprite = addSprite({4, 2, 6, 10.0f});
  ASSERT_NE(sprite, nullptr);
  sprite->setLoops(false);
  play(*sprite, 2.0f);
  // Six frames last 0.6 s, so 2 s runs well past the end; the two spare cells of the grid must not
  // appear.
  EXPECT_EQ(sprite->getFrameIndex(), 5);
  EXPECT_FALSE(sprite->isPlaying());
  sprite->setFrameIndex(1);
  // Playback had stopped at the end, so it has to be started again; it goes on from the frame just
  // set, not from 0.
  sprite->play();
  play(*sprite, 0.1f);
  EXPECT_EQ(sprite->getFrameIndex(), 2);
}

TEST_F(AnimatedSpriteTest, RefusesAGridThatDoesNotFitTheSheet) {
  // Each row breaks one rule. The NaN rate needs its own row because every ordered comparison with
  // NaN is false, so a plain test for "zero or less" would let it through.
  const AnimatedSprite::Sheet bad[] = {
      {0, 2, 0, 10.0f},
      {4, 0, 0, 10.0f},
      {4, 2, 9, 10.0f},
      {4, 2, -1, 10.0f},
      {4, 2, 0, 0.0f},
      {4, 2, 0, std::nanf("")},
      {64, 2, 0, 10.0f},  // wider than the sheet's 32 pixels
      {AnimatedSprite::kMaxGridSide + 1, 1, 0, 10.0f},
  };
  for (const AnimatedSprite::Sheet& sheet : bad) {
    EXPECT_EQ(addSprite(sheet), nullptr) << sheet.columns << "x" << sheet.rows;
  }
  EXPECT_EQ(AnimatedSprite::create("no/such/sheet.png", {4, 2, 0, 10.0f}), nullptr);
}

}  // namespace
