#include "effects/blur_sprite.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Color4B;

// 32 x 32: the top half red, the bottom half green.
eng::TextureRegion halves() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const Color4B c = y < 16 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return eng::TextureRegion::whole(
      eng::Texture2D::createWithImage(eng::Image::createWithPixels(32, 32, std::move(pixels))));
}

using BlurSpriteTest = test::SceneRenderTest;

TEST_F(BlurSpriteTest, DrawsUprightAndBlursAnewWhenTheRadiusChanges) {
  BlurSprite* sprite = BlurSprite::createWithRegion(halves());
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(64, 64);
  scene_->addChild(sprite);

  eng::Image* sharp = frame("blur_sprite_sharp");
  ASSERT_NE(sharp, nullptr);
  // Image rows run down: the red half is above the middle (row 64).
  EXPECT_TRUE(test::colorNear(sharp->getPixel(64, 56), {255, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(sharp->getPixel(64, 72), {0, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(sharp->getPixel(64, 40), {0, 0, 0, 255}));  // above the picture

  sprite->setBlurRadius(8);
  eng::Image* blurred = frame("blur_sprite_blurred");
  ASSERT_NE(blurred, nullptr);
  const Color4B seam = blurred->getPixel(64, 64);
  EXPECT_GT(seam.r, 60);
  EXPECT_GT(seam.g, 60);
  // The blur spreads past the picture's edge.
  EXPECT_GT(blurred->getPixel(64, 46).r, 10);
  EXPECT_EQ(blurred->getPixel(64, 36).r, 0);

  // A still frame costs the one quad; the passes ran only for the change.
  ASSERT_NE(frame("blur_sprite_still"), nullptr);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

}  // namespace
