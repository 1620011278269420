/*
 * Draws into off-screen textures and reads them back, checking orientation, region access,
 * attachments and saving to files. A test puts its draw() calls between begin() and end() of a
 * target, then looks at the pixels through newImage(), whose row 0 is the top although world y
 * grows upwards. The target's quads go through the fixture's own renderer, so the first test also
 * checks that quads queued outside that bracket still reach the main framebuffer.
 */
#include "eng/render/render_texture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/render_test_support.h"

namespace {

using eng::Color4B;
using eng::Image;
using eng::RenderTexture;

using RenderTextureTest = test::RenderTest;

TEST_F(RenderTextureTest, ReadBackIsUprightAndTheMainTargetIsRestored) {
  eng::Texture2D* white = test::solidTexture(1, 1, Color4B::WHITE);
  RenderTexture* target = RenderTexture::create(64, 32);
  ASSERT_NE(target, nullptr);
  // Queued before begin(): belongs to the main target.
  draw({0, 0, 128, 128}, white, {0, 0, 255, 255});
  target->begin(renderer_, eng::Color4F::TRANSPARENT);
  // World y grows upwards, so y 16..32 is the top half of the texture.
  draw({0, 16, 64, 16}, white, {255, 0, 0, 255});
  draw({0, 0, 8, 8}, white, {0, 255, 0, 255});
  target->end(renderer_);

  // Read back before renderer_.render() runs, so the two quads must have reached the texture
  // without it. Row r shows world y 32 - 1 - r: row 2 is y 29, inside the red half, and row 29 is
  // y 2, inside the green square.
  Image* image = target->newImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 64);
  ASSERT_EQ(image->getHeight(), 32);
  EXPECT_TRUE(image->savePng(test::outputPath("render_texture_upright.png")));
  EXPECT_TRUE(test::colorNear(image->getPixel(10, 2), {255, 0, 0, 255}));  // top: red
  EXPECT_TRUE(test::colorNear(image->getPixel(40, 20), {0, 0, 0, 0}));     // cleared
  EXPECT_TRUE(test::colorNear(image->getPixel(2, 29), {0, 255, 0, 255}));  // bottom-left

  // The main framebuffer got only the blue quad, over its whole viewport.
  draw({120, 120, 8, 8}, white, {255, 255, 0, 255});
  renderer_.render();
  Image* main = capture("render_texture_main_target");
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(test::colorNear(main->getPixel(64, 64), {0, 0, 255, 255}));
  // The quad at world y 120..128 covers image rows 0..7, so row 3 is inside it. It was queued
  // after end() and shows that drawing goes to the main target again.
  EXPECT_TRUE(test::colorNear(main->getPixel(124, 3), {255, 255, 0, 255}));
}

TEST_F(RenderTextureTest, RegionsReadAndWriteUprightAndDrawingCanKeepThePixels) {
  eng::Texture2D* white = test::solidTexture(1, 1, Color4B::WHITE);
  RenderTexture* target = RenderTexture::create(16, 8);
  ASSERT_NE(target, nullptr);
  target->begin(renderer_, eng::Color4F::BLACK);
  target->end(renderer_);
  // Two rows: red on top of green, written at column 3, row 1 from the top.
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {255, 0, 0, 255});
  for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {0, 255, 0, 255});
  // The accepted block covers columns 3..6 and rows 1..2. The refused one would end at column 14 +
  // 4 = 18 of 16 and at row 7 + 2 = 9 of 8.
  ASSERT_TRUE(target->writePixels(3, 1, *Image::createWithPixels(4, 2, pixels)));
  EXPECT_FALSE(target->writePixels(14, 7, *Image::createWithPixels(4, 2, pixels)));

  Image* region = target->newImage(3, 1, 4, 2);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(region->getData(), region->getData() + region->getDataSize()),
            pixels);
  // A region that starts left of the target, reaches past its 16 columns or has no width gives
  // null, not a clipped image.
  EXPECT_EQ(target->newImage(-1, 0, 4, 2), nullptr);
  EXPECT_EQ(target->newImage(0, 0, 17, 1), nullptr);
  EXPECT_EQ(target->newImage(0, 0, 0, 1), nullptr);

  // Drawing without the clear goes over what is there: a blue pixel in the lower-left corner.
  target->beginKeepingPixels(renderer_);
  draw({0, 0, 1, 1}, white, {0, 0, 255, 255});
  target->end(renderer_);
  Image* whole = target->newImage();
  EXPECT_EQ(whole->getPixel(3, 1), Color4B(255, 0, 0, 255));
  EXPECT_EQ(whole->getPixel(6, 2), Color4B(0, 255, 0, 255));
  EXPECT_EQ(whole->getPixel(0, 7), Color4B(0, 0, 255, 255));
  EXPECT_EQ(whole->getPixel(10, 5), Color4B(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, HasDepth24AndStencil8WhileDrawing) {
  RenderTexture* target = RenderTexture::create(16, 16);
  ASSERT_NE(target, nullptr);
  target->begin(renderer_, eng::Color4F::BLACK);
  GLint depthBits = 0;
  GLint stencilBits = 0;
  // GL reports these sizes for the framebuffer bound at the moment of the call, so the query has
  // to sit between begin() and end().
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  target->end(renderer_);
  EXPECT_GE(depthBits, 24);
  EXPECT_EQ(stencilBits, 8);
}

TEST_F(RenderTextureTest, SavesPngAndJpegThatLoadBack) {
  eng::Texture2D* white = test::solidTexture(1, 1, Color4B::WHITE);
  RenderTexture* target = RenderTexture::create(32, 32);
  ASSERT_NE(target, nullptr);
  target->begin(renderer_, {0, 1, 0, 1});
  draw({0, 16, 32, 16}, white, {255, 0, 0, 255});
  target->end(renderer_);
  for (const char* name : {"render_texture_save.png", "render_texture_save.jpg"}) {
    const std::string path = test::outputPath(name);
    ASSERT_TRUE(target->saveToFile(path)) << name;
    Image* loaded = Image::createWithImageFile(path);
    ASSERT_NE(loaded, nullptr) << name;
    // JPEG is lossy, hence the wider tolerance of 8. The colours meet at row 16, and rows 4 and 28
    // are well away from that edge.
    EXPECT_TRUE(test::colorNear(loaded->getPixel(16, 4), {255, 0, 0, 255}, 8)) << name;
    EXPECT_TRUE(test::colorNear(loaded->getPixel(16, 28), {0, 255, 0, 255}, 8)) << name;
  }
}

}  // namespace
