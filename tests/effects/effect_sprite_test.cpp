/*
 * Draws sprites with colour effects into a small target and compares single pixels with values
 * worked out by hand. A table supplies the cases for one parameterised test; separate tests cover
 * how effects change batching and how they combine with a blend mode. Draw call counts are read
 * after a frame has been drawn, as they describe that frame.
 */
#include "effects/effect_sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Color4B;

// Three unequal channels, so that a swapped or ignored channel changes the result.
constexpr Color4B kTexel(200, 100, 50, 255);

struct EffectCase {
  const char* name;
  ColorEffect effect;
  // Mixes the original with the full effect: a red tint at 0.5 takes 200 halfway to 124, giving
  // 162, and 100 halfway to 0, giving 50.
  float amount;
  // Added as a share of full scale: 0.2 * 255 = 51 lifts 200 to 251.
  float brightness;
  // Scales the distance from mid-grey, then clamps. At 2, 100 becomes 127.5 - 2 * 27.5 = 72.5,
  // while 200 overshoots to 255 and 50 drops to 0. At 0 every channel ends on mid-grey.
  float contrast;
  Color4B expected;
};

// Worked out by hand from the texel (200, 100, 50); its luminance is 124.2.
const EffectCase kCases[] = {
    {"none", ColorEffect::None, 1.0f, 0.0f, 1.0f, kTexel},
    {"tint_red", ColorEffect::Tint, 1.0f, 0.0f, 1.0f, {124, 0, 0, 255}},
    {"tint_half", ColorEffect::Tint, 0.5f, 0.0f, 1.0f, {162, 50, 25, 255}},
    {"greyscale", ColorEffect::Greyscale, 1.0f, 0.0f, 1.0f, {124, 124, 124, 255}},
    {"greyscale_none", ColorEffect::Greyscale, 0.0f, 0.0f, 1.0f, kTexel},
    {"sepia", ColorEffect::Sepia, 1.0f, 0.0f, 1.0f, {165, 147, 114, 255}},
    {"brighter", ColorEffect::BrightnessContrast, 1.0f, 0.2f, 1.0f, {251, 151, 101, 255}},
    {"more_contrast", ColorEffect::BrightnessContrast, 1.0f, 0.0f, 2.0f, {255, 72, 0, 255}},
    {"flat", ColorEffect::BrightnessContrast, 1.0f, 0.0f, 0.0f, {128, 128, 128, 255}},
};

class EffectSpriteTest : public test::SceneRenderTest {
 protected:
  EffectSprite* addSprite(Color4B texel, eng::Vec2 at) {
    EffectSprite* sprite = EffectSprite::createWithRegion(
        eng::TextureRegion::whole(test::solidTexture(16, 16, texel)));
    EXPECT_NE(sprite, nullptr);
    sprite->setPosition(at);
    scene_->addChild(sprite);
    return sprite;
  }
};

// Adds GetParam to the ordinary fixture, so the table test shares addSprite with the tests that
// take no parameter.
class ColorEffectTest : public EffectSpriteTest,
                        public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ColorEffectTest, ChangesAKnownTexel) {
  const EffectCase& c = GetParam();
  EffectSprite* sprite = addSprite(kTexel, {64, 64});
  sprite->setColorEffect(c.effect);
  // Set for every case, though only Tint uses it: the luminance 124 times pure red gives (124, 0,
  // 0).
  sprite->setTintColor(eng::Color3B::RED);
  sprite->setEffectAmount(c.amount);
  sprite->setBrightness(c.brightness);
  sprite->setContrast(c.contrast);
  eng::Image* image = frame(std::string("effect_") + c.name);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(64, 64), c.expected));
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Effects, ColorEffectTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EffectSpriteTest, EachSpriteKeepsItsOwnValuesAtADrawCallEach) {
  EffectSprite* grey = addSprite(kTexel, {32, 64});
  EffectSprite* untouched = addSprite(kTexel, {96, 64});
  grey->setColorEffect(ColorEffect::Greyscale);
  untouched->setColorEffect(ColorEffect::Greyscale);
  untouched->setEffectAmount(0.0f);
  // The amount must stay at 0, which the unchanged right-hand pixel confirms below.
  untouched->setEffectAmount(std::nanf(""));  // ignored
  eng::Image* image = frame("effect_two_sprites");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(32, 64), {124, 124, 124, 255}));
  EXPECT_TRUE(test::colorNear(image->getPixel(96, 64), kTexel));
  // Both use the same effect but different amounts, so they cannot share a draw call.
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 2u);
}

TEST_F(EffectSpriteTest, WithoutAnEffectSpritesBatch) {
  // Made once outside the loop: sharing the texture leaves nothing between the two sprites that
  // would split the batch.
  eng::Texture2D* texture = test::solidTexture(16, 16, kTexel);
  for (float x : {32.0f, 96.0f}) {
    EffectSprite* sprite = EffectSprite::createWithRegion(eng::TextureRegion::whole(texture));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(x, 64);
    scene_->addChild(sprite);
  }
  ASSERT_NE(frame("effect_batched"), nullptr);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

TEST_F(EffectSpriteTest, BlendModeLaysItOverTheBackground) {
  EffectSprite* below = addSprite({100, 150, 200, 255}, {64, 64});
  // Grows 16 pixels to 64, covering 32 to 96 on both axes. The upper sprite covers only 56 to 72,
  // so the pixel at (40, 40) shows the background alone.
  below->setScale(4.0f);
  EffectSprite* above = addSprite({100, 100, 100, 255}, {64, 64});
  above->setBlendMode(eng::BlendMode::Screen);
  above->setColorEffect(ColorEffect::Greyscale);  // grey stays grey
  eng::Image* image = frame("effect_screen");
  ASSERT_NE(image, nullptr);
  // Screen gives 255 - (255 - a) * (255 - b) / 255: for 100 over 100 that is 255 - 155 * 155 /
  // 255, about 161.
  EXPECT_TRUE(test::colorNear(image->getPixel(64, 64), {161, 191, 222, 255}));
  EXPECT_TRUE(test::colorNear(image->getPixel(40, 40), {100, 150, 200, 255}));
}

}  // namespace
