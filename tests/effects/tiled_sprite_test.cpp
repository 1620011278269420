#include "effects/tiled_sprite.h"

#include <gtest/gtest.h>

#include "effects/tiled_scroll_layer.h"
#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Color4B;

constexpr int kTile = 4;

// Every texel tells where in the tile it is: red by column, green by row (image rows, top
// first).
Color4B texelAt(int column, int row) {
  return {static_cast<std::uint8_t>(40 + 60 * column), static_cast<std::uint8_t>(40 + 60 * row), 0,
          255};
}

eng::Texture2D* codedTile() {
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < kTile; ++row) {
    for (int column = 0; column < kTile; ++column) {
      const Color4B c = texelAt(column, row);
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return eng::Texture2D::createWithImage(
      eng::Image::createWithPixels(kTile, kTile, std::move(pixels)));
}

class TiledSpriteTest : public test::SceneRenderTest {
 protected:
  static constexpr int kLeft = 10;
  static constexpr int kBottom = 20;

  TiledSprite* addTiles(const eng::Size& size) {
    TiledSprite* tiles = TiledSprite::createWithTexture(codedTile(), size);
    EXPECT_NE(tiles, nullptr);
    tiles->setAnchorPoint(eng::Vec2::ZERO);
    tiles->setPosition(kLeft, kBottom);
    scene_->addChild(tiles);
    return tiles;
  }
  // Every pixel of the covered area shows the texel the pattern puts there (shifted back by
  // offset), and nothing is drawn around it.
  static void expectPattern(const eng::Image& image, int width, int height, int offsetX,
                            int offsetY) {
    for (int y = 0; y < test::kTargetSize; ++y) {
      for (int x = 0; x < test::kTargetSize; ++x) {
        const int along = x - kLeft;
        const int up = test::kTargetSize - 1 - y - kBottom;  // rows of the node, bottom first
        const bool inside = along >= 0 && along < width && up >= 0 && up < height;
        const Color4B expected =
            inside ? texelAt((along + offsetX) % kTile, kTile - 1 - (up + offsetY) % kTile)
                   : Color4B(0, 0, 0, 255);
        ASSERT_TRUE(test::colorNear(image.getPixel(x, y), expected)) << "at " << x << "," << y;
      }
    }
  }
};

TEST_F(TiledSpriteTest, RepeatsWithoutSeamsAndCutsTheLastTiles) {
  addTiles({14, 10});  // three and a half tiles across, two and a half up
  eng::Image* image = frame("tiled_seams");
  ASSERT_NE(image, nullptr);
  expectPattern(*image, 14, 10, 0, 0);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

TEST_F(TiledSpriteTest, OffsetShiftsThePatternAndWraps) {
  TiledSprite* tiles = addTiles({14, 10});
  tiles->setTileOffset({5, -2});  // the same as (1, 2)
  EXPECT_EQ(tiles->getTileOffset(), eng::Vec2(1, 2));
  eng::Image* image = frame("tiled_offset");
  ASSERT_NE(image, nullptr);
  expectPattern(*image, 14, 10, 1, 2);
}

TEST_F(TiledSpriteTest, ScrollLayerMovesThePatternWithItsSpeedAndStaysWithinATile) {
  EXPECT_EQ(TiledScrollLayer::create("no/such/tile.png", {16, 16}), nullptr);
  const std::string file =
      test::writePng("scroll_tile.png", kTile, kTile, [](int x, int y) { return texelAt(x, y); });
  TiledScrollLayer* layer = TiledScrollLayer::create(file, {16, 16});
  ASSERT_NE(layer, nullptr);
  layer->setScrollSpeed({3, -1});
  for (int i = 0; i < 60; ++i) layer->update(1.0f / 60.0f);
  // Right by 3 and down by 1 is the pattern shifted back by (1, 1) in tiles of 4.
  EXPECT_NEAR(layer->getTiles()->getTileOffset().x, 1.0f, 1e-3f);
  EXPECT_NEAR(layer->getTiles()->getTileOffset().y, 1.0f, 1e-3f);
  for (int i = 0; i < 100000; ++i) layer->update(1.0f / 60.0f);
  const eng::Vec2 offset = layer->getTiles()->getTileOffset();
  EXPECT_TRUE(offset.x >= 0.0f && offset.x < kTile && offset.y >= 0.0f && offset.y < kTile);
  layer->setContentSize({40, 12});
  EXPECT_EQ(layer->getTiles()->getContentSize(), eng::Size(40, 12));
}

}  // namespace
