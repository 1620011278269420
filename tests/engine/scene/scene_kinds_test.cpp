// The other node kinds drawn through the director: nine-slice sprites, colour and
// gradient layers, clipping by scissor, node capture, sprite sheets and tiled maps.

#include <gtest/gtest.h>

#include "eng/io/file_utils.h"
#include "eng/render/custom_command.h"
#include "eng/render/render_texture.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/node_capture.h"
#include "eng/scene/particle_system_quad.h"
#include "eng/scene/scale9_sprite.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame_cache.h"
#include "eng/scene/tmx_tiled_map.h"
#include "eng/scene/transition_fade.h"
#include "engine/scene/scene_render_fixture.h"
#include "support/fixture_file.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using eng::Image;
using eng::Rect;
using eng::Size;
using eng::Vec2;
using test::colorNear;

using SceneKindsTest = test::SceneRenderTest;

const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
// Also the colour that pixels with nothing drawn on them have in these frames.
const Color4B kBlack{0, 0, 0, 255};

TEST_F(SceneKindsTest, NineSliceKeepsItsCornersWhenStretched) {
  // 12 x 12: 4-pixel red corners, green edges, blue centre.
  const std::string path = test::writePng("nine_slice_source.png", 12, 12, [](int x, int y) {
    const bool edgeX = x < 4 || x >= 8;
    const bool edgeY = y < 4 || y >= 8;
    // A pixel in both an edge column and an edge row is a corner, in just one of them an edge, in
    // neither the centre.
    return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
  });
  // The rectangle is the centre slice in source pixels. It leaves 12 - 4 - 4 = 4 pixels on every
  // side as fixed borders.
  eng::Scale9Sprite* panel = eng::Scale9Sprite::create(path, Rect(4, 4, 4, 4));
  ASSERT_NE(panel, nullptr);
  // With borders of 4 the centre stretches from 4 x 4 to 92 x 52.
  panel->setPreferredSize({100, 60});
  panel->setPosition(64, 64);  // covers x 14..114, y (image) 34..94
  scene_->addChild(panel);
  Image* shot = frame("nine_slice_stretched");
  // Corners stay 4 pixels wide and tall.
  EXPECT_TRUE(colorNear(shot->getPixel(15, 35), kRed));
  // The top left corner covers x 14..17 and y 34..37, so this is its last pixel; a corner scaled
  // with the panel would still be red much further in.
  EXPECT_TRUE(colorNear(shot->getPixel(17, 37), kRed));
  // Linear filtering blends each stretched slice into its neighbour over half a texel.
  EXPECT_TRUE(colorNear(shot->getPixel(34, 54), kBlue));
  // The bottom right corner covers x 110..113 and y 90..93.
  EXPECT_TRUE(colorNear(shot->getPixel(112, 92), kRed));
  EXPECT_TRUE(colorNear(shot->getPixel(64, 35), kGreen));
  EXPECT_TRUE(colorNear(shot->getPixel(15, 64), kGreen));
  EXPECT_TRUE(colorNear(shot->getPixel(64, 64), kBlue));
  // Two pixels left of the panel's edge at x 14, so the background shows.
  EXPECT_TRUE(colorNear(shot->getPixel(12, 64), kBlack));

  // Greyed: the same slices in luminance.
  panel->setGrey(true);
  shot = frame("nine_slice_grey");
  // Blue has a luminance weight of 0.114, and 0.114 * 255 is about 29.
  EXPECT_TRUE(colorNear(shot->getPixel(64, 64), {29, 29, 29, 255}));
}

TEST_F(SceneKindsTest, ColourAndGradientLayersFillTheirSize) {
  eng::LayerColor* layer = eng::LayerColor::create({0, 0, 255, 255}, 64, 128);
  // The vector is the direction from the first colour to the second. Node y grows upwards, so (0,
  // -1) runs down the screen.
  eng::LayerGradient* gradient =
      eng::LayerGradient::create({255, 0, 0, 255}, {0, 0, 0, 255}, Vec2(0, -1));
  gradient->setContentSize({64, 128});
  gradient->setPosition(64, 0);
  scene_->addChild(layer);
  scene_->addChild(gradient);
  Image* shot = frame("layers");
  EXPECT_TRUE(colorNear(shot->getPixel(10, 10), kBlue));
  EXPECT_TRUE(colorNear(shot->getPixel(10, 120), kBlue));
  // Red at the top, fading to black at the bottom.
  EXPECT_GT(shot->getPixel(100, 2).r, 240);
  // Row 64 of 128 is half-way, so red is near 255 / 2. The tolerance absorbs rounding and the
  // exact sampling position.
  EXPECT_NEAR(shot->getPixel(100, 64).r, 128, 4);
  EXPECT_LT(shot->getPixel(100, 125).r, 10);

  // At opacity 128 over the black background, blue becomes 255 * 128 / 255 = 128.
  layer->setOpacity(128);
  shot = frame("layers_half");
  EXPECT_TRUE(colorNear(shot->getPixel(10, 10), {0, 0, 128, 255}));
}

// A node that clips its children to its content box with a scissor pair.
class ClipNode : public eng::Node {
 public:
  static ClipNode* create() { return eng::createAutoreleased<ClipNode>(); }
  // Drawing is queued and carried out later, so calling pushScissor here directly would not
  // enclose the children's commands. The push and the pop are queued as commands themselves,
  // before and after the children, and must stay paired.
  void visit(eng::Renderer* renderer, const eng::Mat4& parent, std::uint32_t flags) override {
    // The callback runs after visit() has returned and uses this, so the node has to stay alive
    // until the queue has been carried out.
    begin_.setCallback([this, renderer] {
      const Vec2 origin = convertToWorldSpace(Vec2::ZERO);
      // The box takes the content size as it is, which fits a node that is neither scaled nor
      // rotated.
      renderer->pushScissor(Rect(origin, getContentSize()));
    });
    end_.setCallback([renderer] { renderer->popScissor(); });
    renderer->addCommand(&begin_);
    Node::visit(renderer, parent, flags);
    renderer->addCommand(&end_);
  }

 private:
  // Members, not locals of visit(), because the renderer is given their addresses.
  eng::CustomCommand begin_;
  eng::CustomCommand end_;
};

TEST_F(SceneKindsTest, ScissorClippingLeavesNothingOutside) {
  ClipNode* clip = ClipNode::create();
  clip->setContentSize({40, 40});
  clip->setPosition(44, 44);
  // Larger than the clip box in both directions, so without clipping there would be ink outside
  // it.
  clip->addChild(eng::LayerColor::create(kGreen, 128, 128));
  scene_->addChild(clip);
  Image* shot = frame("scissor_clip");
  // The box runs from 44 to 44 + 40 = 84. In a 128-pixel frame that range is the same counted from
  // the top or from the bottom, so it needs no conversion to image rows.
  const test::InkCount ink = test::countInk(*shot, 44, 44, 84, 84);
  EXPECT_EQ(ink.inside, 40 * 40);
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(SceneKindsTest, CaptureOfASubtreeIsUpright) {
  eng::Node* root = eng::Node::create();
  eng::LayerColor* top = eng::LayerColor::create(kRed, 64, 32);
  top->setPosition(0, 32);  // the upper half of a 64 x 64 capture
  root->addChild(eng::LayerColor::create(kBlue, 64, 32));
  root->addChild(top);
  // root belongs to no scene; the capture draws it directly into an image of the given size.
  Image* image = eng::captureNode(renderer_, *root, 64, 64, eng::Color4F::BLACK);
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->savePng(test::outputPath("capture_subtree.png")));
  // Node y grows upwards and image rows grow downwards, so the red layer at y 32..64 belongs in
  // rows 0..31. A flipped capture would swap the two colours.
  EXPECT_TRUE(colorNear(image->getPixel(32, 5), kRed));
  EXPECT_TRUE(colorNear(image->getPixel(32, 58), kBlue));
}

TEST_F(SceneKindsTest, FadeTransitionDrawsItsColourOverTheScene) {
  scene_->addChild(eng::LayerColor::create(kGreen, 128, 128));
  frame("fade_before");
  eng::Scene* next = eng::Scene::create();
  director().replaceSceneWithFade(next, 1.0f, {255, 0, 0});
  // A step of zero lets the transition begin without using up any of its time, so the next 0.5 s
  // lands at the middle of the 1 s fade.
  director().drawFrame(0);
  Image* shot = frame("fade_middle", 0.5f);  // half-way: the colour covers everything
  EXPECT_TRUE(colorNear(shot->getPixel(64, 64), kRed, 6));
}

TEST_F(SceneKindsTest, SpriteFramesFromASheetShowTheirImages) {
  // 32 x 16 sheet: red square at (0,0) 8 x 8; a 16 x 8 frame stored turned at (16, 0)
  // as 8 wide x 16 tall, its left half (in the sheet's top rows) green, right half blue.
  test::writePng("sheet.png", 32, 16, [](int x, int y) {
    if (x < 8 && y < 8) return kRed;
    if (x >= 16 && x < 24) return y < 8 ? kGreen : kBlue;
    return Color4B::TRANSPARENT;
  });
  const std::string plist = test::writeFixture("sheet.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>red.png</key><dict>
   <key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  <key>turned.png</key><dict>
   <key>frame</key><string>{{16,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{16,8}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
  // The cache is a singleton and outlives the test, which is why the frames are removed again at
  // the end.
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
  cache.addSpriteFramesWithFile(plist);
  ASSERT_TRUE(cache.isSpriteFramesWithFileLoaded(plist));
  eng::Sprite* red = eng::Sprite::createWithSpriteFrameName("red.png");
  eng::Sprite* turned = eng::Sprite::createWithSpriteFrameName("turned.png");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(turned, nullptr);
  // The size is that of the picture as shown, 16 x 8, and not of the 8 x 16 area it takes up in
  // the sheet.
  EXPECT_EQ(turned->getContentSize(), Size(16, 8));
  red->setPosition(32, 64);
  turned->setPosition(88, 64);
  scene_->addChild(red);
  scene_->addChild(turned);
  Image* shot = frame("sprite_sheet");
  EXPECT_TRUE(colorNear(shot->getPixel(32, 64), kRed));
  // The sprite covers x 80..96 around 88, so 83 lies in its left half and 93 in its right. A frame
  // drawn without turning it back would not split into green and blue this way.
  EXPECT_TRUE(colorNear(shot->getPixel(83, 64), kGreen));
  EXPECT_TRUE(colorNear(shot->getPixel(93, 64), kBlue));

  // Frames held outside the cache survive removeUnusedSpriteFrames.
  const eng::RefPtr<eng::SpriteFrame> kept = cache.getSpriteFrameByName("turned.png");
  // The red sprite is still in the scene, yet its frame goes: being shown by a sprite does not
  // count as holding the frame. kept is what saves the turned one.
  cache.removeUnusedSpriteFrames();
  test::LogCapture logs;
  EXPECT_EQ(cache.getSpriteFrameByName("red.png"), nullptr);
  EXPECT_NE(cache.getSpriteFrameByName("turned.png"), nullptr);
  cache.removeSpriteFrames();
}

TEST_F(SceneKindsTest, TrimmedFrameOfAFormatThreeSheetSitsAtItsOffset) {
  test::writePng("sheet3.png", 8, 8,
                 [](int x, int y) { return x < 4 && y < 4 ? kRed : Color4B::TRANSPARENT; });
  // A 4 x 4 image trimmed from 8 x 8, its centre 2 right of and 2 below the original's.
  const std::string plist = test::writeFixture("sheet3.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
 <key>frames</key><dict><key>trim.png</key><dict>
  <key>textureRect</key><string>{{0,0},{4,4}}</string>
  <key>textureRotated</key><false/>
  <key>spriteOffset</key><string>{2,-2}</string>
  <key>spriteSourceSize</key><string>{8,8}</string>
  <key>spriteSize</key><string>{4,4}</string></dict></dict>
 <key>metadata</key><dict><key>format</key><integer>3</integer>
  <key>textureFileName</key><string>sheet3.png</string></dict>
</dict></plist>)");
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
  cache.addSpriteFramesWithFile(plist);
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("trim.png");
  ASSERT_NE(sprite, nullptr);
  // The sprite reports the untrimmed size, so layout does not depend on how much was cut away.
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
  sprite->setPosition(64, 64);  // the untrimmed box covers image x 60..68, y 60..68
  scene_->addChild(sprite);
  Image* shot = frame("sprite_trimmed");
  // The offset moves the centre from (64, 64) to (66, 62) with y up. The 4 x 4 image then covers x
  // 64..68 and y 60..64, which is image rows 64..68.
  const test::InkCount ink = test::countInk(*shot, 64, 64, 68, 68);
  EXPECT_EQ(ink.inside, 16);
  EXPECT_EQ(ink.outside, 0);
  cache.removeSpriteFramesFromFile(plist);
  EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(plist));
}

// A sheet whose only frame rectangle is "nan": the frame is refused with one line and
// nothing reaches the vertex packer.
TEST_F(SceneKindsTest, ASheetFrameThatIsNotFiniteIsRefused) {
  const std::string plist = test::writeFixture("nan_sheet/sheet.plist",
                                               eng::FileUtils::getInstance().getStringFromFile(
                                                   test::fixturePath("framecache_nan_texcoord")));
  test::writePng("nan_sheet/sheet.png", 4, 4, [](int, int) { return kRed; });
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
  test::LogCapture logs;
  cache.addSpriteFramesWithFile(plist);
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.count("not finite"), 1);
  EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("a"), nullptr);
  // Draws a frame after the refusal, so that anything left behind by the bad sheet would go
  // through the renderer.
  frame("nan_sheet");
  cache.removeSpriteFrames();
}

TEST_F(SceneKindsTest, TiledMapPutsEachTileInItsPlace) {
  // Tileset: four 8 x 8 tiles in a row: red, green, blue, white.
  test::writePng("tiles.png", 32, 8, [](int x, int) {
    const Color4B colours[] = {kRed, kGreen, kBlue, Color4B::WHITE};
    // Columns 0..7 give index 0, 8..15 index 1 and so on, up to 3 for the last tile.
    return colours[x / 8];
  });
  // 3 x 2 map; the CSV layer's top row is red, green and a tile the tileset does not have;
  // the bottom row blue, white, red.
  // The second layer is base64 of zlib data, its last tile flipped horizontally.
  const std::string tmx = test::writeFixture("map.tmx", R"(<?xml version="1.0"?>
<map version="1.0" orientation="orthogonal" width="3" height="2" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="t" tilewidth="8" tileheight="8">
  <image source="tiles.png" width="32" height="8"/>
 </tileset>
 <layer name="ground" width="3" height="2">
  <data encoding="csv">1,2,9,
3,4,1</data>
 </layer>
 <layer name="b64" width="3" height="2">
  <data encoding="base64" compression="zlib">eJxjYcAEzAwMDQABBACI</data>
 </layer>
</map>)");
  eng::TMXTiledMap* map = eng::TMXTiledMap::create(tmx);
  ASSERT_NE(map, nullptr);
  // 3 tiles of 8 across and 2 of 8 down.
  EXPECT_EQ(map->getContentSize(), Size(24, 16));
  eng::TMXLayer* ground = map->getLayer("ground");
  ASSERT_NE(ground, nullptr);
  // Tile coordinates are column and row, with row 0 at the top as in the file: {1, 0} is the
  // second number of the first line, {2, 1} the third of the second line.
  EXPECT_EQ(ground->getTileGIDAt({1, 0}), 2u);
  EXPECT_EQ(ground->getTileGIDAt({2, 1}), 1u);
  // The tileset covers ids 1 to 4. The unknown 9 stays in the layer's data but draws nothing,
  // which the black pixel at (60, 76) confirms.
  EXPECT_EQ(ground->getTileGIDAt({2, 0}), 9u);
  // Positions have y up, so the top row of two sits one tile height above the bottom: x = 1 * 8, y
  // = (2 - 1 - 0) * 8.
  EXPECT_EQ(ground->getPositionAt({1, 0}), Vec2(8, 8));
  eng::TMXLayer* b64 = map->getLayer("b64");
  ASSERT_NE(b64, nullptr);
  EXPECT_EQ(b64->getTileGIDAt({0, 0}), 4u);
  // TMX keeps flip flags in the high bits of the id. The id comes back without them, as a plain 3.
  EXPECT_EQ(b64->getTileGIDAt({2, 1}), 3u);
  // 0 marks an empty cell.
  EXPECT_EQ(b64->getTileGIDAt({1, 0}), 0u);
  // Hidden so that the pixels and the draw count below come from the ground layer alone.
  b64->setVisible(false);
  map->setPosition(40, 40);  // covers image x 40..64, y 72..88
  scene_->addChild(map);
  Image* shot = frame("tiled_map");
  // The pixels checked are tile centres: 40 + 4 = 44 and then steps of 8 across, 72 + 4 = 76 for
  // the top row and 84 for the bottom.
  EXPECT_TRUE(colorNear(shot->getPixel(44, 76), kRed));
  EXPECT_TRUE(colorNear(shot->getPixel(52, 76), kGreen));
  EXPECT_TRUE(colorNear(shot->getPixel(60, 76), kBlack));
  EXPECT_TRUE(colorNear(shot->getPixel(44, 84), kBlue));
  EXPECT_TRUE(colorNear(shot->getPixel(52, 84), Color4B::WHITE));
  EXPECT_TRUE(colorNear(shot->getPixel(60, 84), kRed));
  // The tiles share one texture, so the whole layer goes out as a single batch.
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

TEST_F(SceneKindsTest, MalformedFilesGiveNullWithALogLine) {
  test::LogCapture logs;
  // The file is well-formed XML, so it is refused for its contents: an orientation other than the
  // one used above, and no sizes.
  const std::string bad = test::writeFixture("bad.tmx", "<map orientation=\"isometric\"/>");
  EXPECT_EQ(eng::TMXTiledMap::create(bad), nullptr);
  eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("no/such/sheet.plist");
  EXPECT_EQ(eng::ParticleSystemQuad::create("no/such/particles.plist"), nullptr);
  const std::string empty = test::writeFixture("empty_particles.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict><key>maxParticles</key><integer>0</integer></dict></plist>)");
  EXPECT_EQ(eng::ParticleSystemQuad::create(empty), nullptr);
  // One line for each of the four failures: the map, the missing sheet, the missing particle file
  // and the list with zero particles.
  EXPECT_EQ(logs.lines().size(), 4u);
}

}  // namespace
