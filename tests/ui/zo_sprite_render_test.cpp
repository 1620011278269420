/*
 * Runs framework sprites, layers and the particle and capture helpers against real picture files
 * and reads the drawn pixels back. The fixture writes small pictures of known sizes and puts their
 * folder on the search path, so a sprite's content size tells which image it shows at the moment.
 * Background loads are answered only while the texture cache is drained, which waitFor does on the
 * test's own thread; until then a sprite keeps what it had. World y runs up and image rows run
 * down, so a point at height y is read from row 127 - y of the 128-point target.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/zo_utils.h"
#include "eng/io/file_utils.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/particle_system_quad.h"
#include "engine/scene/scene_render_fixture.h"
#include "support/log_capture.h"
#include "ui/zo_framework_services.h"
#include "ui/zo_layer.h"
#include "ui/zo_sprite.h"

namespace {

using eng::Color4B;
using eng::Size;

// A sprite that counts the textures handed to it.
class CountingSprite : public ZoSprite {
 public:
  static CountingSprite* create() { return eng::createAutoreleased<CountingSprite>(); }
  // Synchronous loads come through here as well, which the suffix test counts on; initWithFile
  // does not. The base call has to stay, as it is what gives the sprite the new image.
  void asyncLoadCallback(const eng::TextureRegion& texture) override {
    ++loads;
    ZoSprite::asyncLoadCallback(texture);
  }
  int loads = 0;
};

// Pictures of distinct sizes in a folder on the search path: the placeholder
// base/none.png is 2 x 2, a.png 8 x 4, ok.png 8 x 8, ok_d.png 6 x 6, gray.png 4 x 4;
// halves.png 8 x 8, red left and green right; p0.png .. p9.png 4 x 4 and their pressed
// looks p0_s.png .. p9_s.png 5 x 5, each of its own colour.
class ZoSpriteRender : public test::SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    folder_ = test::outputPath("zo_sprite_pictures");
    // Makes the picture folder and its base folder in one go, before the first picture is written
    // into either.
    std::filesystem::create_directories(folder_ + "/base");
    const auto red = [](int, int) { return Color4B(255, 0, 0, 255); };
    test::writePng("zo_sprite_pictures/base/none.png", 2, 2, red);
    test::writePng("zo_sprite_pictures/a.png", 8, 4, red);
    test::writePng("zo_sprite_pictures/ok.png", 8, 8, red);
    test::writePng("zo_sprite_pictures/ok_d.png", 6, 6, red);
    test::writePng("zo_sprite_pictures/gray.png", 4, 4, red);
    test::writePng("zo_sprite_pictures/halves.png", 8, 8, [](int x, int) {
      return x < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
    });
    for (int i = 0; i < kSmallFiles; ++i) {
      const auto own = [i](int, int) { return smallFileColor(i); };
      test::writePng("zo_sprite_pictures/" + smallFile(i), 4, 4, own);
      test::writePng("zo_sprite_pictures/" + smallFile(i, "_s"), 5, 5, own);
    }
    // Saved before the folder is added; otherwise TearDown would put back a list that still holds
    // it.
    savedPaths_ = files().getSearchPaths();
    files().addSearchPath(folder_ + "/", true);
  }
  void TearDown() override {
    files().setSearchPaths(savedPaths_);
    // The next test writes and loads files of the same names, so none of this test's images may
    // stay cached.
    eng::TextureCache::getInstance().removeAllTextures();
    SceneRenderTest::TearDown();
  }
  static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }
  static constexpr int kSmallFiles = 10;
  static std::string smallFile(int i, const std::string& suffix = "") {
    return "p" + std::to_string(i) + suffix + ".png";
  }
  static Color4B smallFileColor(int i) {
    // Neighbours differ by 20 in red and in green: file 0 is (0, 255, 100), file 9 is (180, 75,
    // 100). Both channels stay within a byte up to i = 12; kSmallFiles beyond 13 would wrap them.
    return {static_cast<std::uint8_t>(20 * i), static_cast<std::uint8_t>(255 - 20 * i), 100, 255};
  }
  // Drains background loads until `done` or a few seconds passed.
  template <class Done>
  static void waitFor(Done done) {
    // Gives up without a failure after 500 rounds of 10 ms, about 5 s, so callers must check the
    // outcome themselves. `done` is asked before each drain, so a condition that already holds
    // drains nothing.
    for (int i = 0; i < 500 && !done(); ++i) {
      eng::TextureCache::getInstance().drainCompletions();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string folder_;
  std::vector<std::string> savedPaths_;
};

TEST_F(ZoSpriteRender, LazyTextureCycleKeepsTheFileAndTheAnchor) {
  ZoSprite* sprite = ZoSprite::spriteWithoutLoad("a.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(2, 2)) << "the placeholder";
  EXPECT_FALSE(sprite->isSpriteLoaded());
  sprite->loadSpriteTexture(false);
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
  // An anchor other than a sprite's usual centre, so that a texture swap which reset it would be
  // noticed.
  sprite->setAnchorPoint({0.0f, 1.0f});
  sprite->unloadSpriteTexture();
  EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
  EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.0f, 1.0f));
  EXPECT_EQ(sprite->getSpriteFileName(), "a.png");
  // No file name is passed again: the sprite must still know a.png from before the unload.
  sprite->loadSpriteTexture(false);
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
}

TEST_F(ZoSpriteRender, BackgroundLoadStartsOnceAndKeepsTheLook) {
  CountingSprite* sprite = CountingSprite::create();
  // There is no file name yet, so this call must load nothing; a load from it would push the count
  // at the end above 1.
  sprite->loadLazySpriteTexture();
  sprite->setSpriteFileName("a.png");
  sprite->setOpacity(100);
  sprite->setFlippedX(true);
  sprite->loadSpriteTexture(true);
  EXPECT_TRUE(sprite->isSpriteLoaded()) << "loaded as soon as the load is on its way";
  // Asked again while the first load is still under way; the sprite already counts as loaded, so
  // no second request may start.
  sprite->loadSpriteTexture(true);
  waitFor([sprite] { return sprite->loads > 0; });
  // waitFor stops at the first texture. One more drain gives a wrongly started second load the
  // chance to show up in the count.
  eng::TextureCache::getInstance().drainCompletions();
  EXPECT_EQ(sprite->loads, 1);
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
  EXPECT_EQ(sprite->getOpacity(), 100);
  EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(ZoSpriteRender, DisabledTextureBySuffixOrByFile) {
  ZoSprite* sprite = ZoSprite::create("ok.png", true);
  ASSERT_NE(sprite, nullptr);
  sprite->setDisabledSpriteSuffix("_d", "");
  // The suffix goes in front of the extension, so ok.png becomes ok_d.png; enabling takes it out
  // again.
  sprite->setEnabled(false);
  EXPECT_EQ(sprite->getSpriteFileName(), "ok_d.png");
  EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
  sprite->setEnabled(true);
  EXPECT_EQ(sprite->getSpriteFileName(), "ok.png");
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));

  // The suffix was set earlier, yet the size must now be the 4 x 4 of gray.png and not the 6 x 6
  // of ok_d.png: a disabled file name goes before the suffix.
  sprite->setDisabledFileName("gray.png");
  sprite->setNormalFileName("ok.png");
  sprite->setEnabled(false);
  EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
  sprite->setEnabled(true);
  EXPECT_EQ(sprite->getSpriteFileName(), "ok.png");
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

TEST_F(ZoSpriteRender, SuffixSwapToTheSameNameLoadsNothing) {
  CountingSprite* sprite = CountingSprite::create();
  ASSERT_TRUE(sprite->initWithFile("ok_d.png", true));
  // The name already ends in _d, and below it has no _x to remove, so both calls arrive at
  // ok_d.png again and must not load. Only removing _d gives a new name, ok.png, and one load.
  sprite->loadSpriteTextureAddSuffix("_d", "", false);
  EXPECT_EQ(sprite->loads, 0);
  sprite->loadSpriteTextureRemoveSuffix("_x", false);
  EXPECT_EQ(sprite->loads, 0);
  sprite->loadSpriteTextureRemoveSuffix("_d", false);
  EXPECT_EQ(sprite->loads, 1);
  EXPECT_EQ(sprite->getSpriteFileName(), "ok.png");
}

// However a framework sprite comes by its image, small files share the engine's atlas page:
// ten sprites of ten files draw in one call, and the cache holds no unpacked copy.
struct PackedLoadCase {
  const char* what;
  // Gets the plain file name, such as p3.png, and returns the sprite not yet on a scene. With a
  // background load the sprite may still lack its final image.
  std::function<ZoSprite*(const std::string& file)> make;
  const char* suffix;  // of the file shown in the end
  // 4 x 4 for the plain files and 5 x 5 for the pressed ones, so reaching this size means the
  // wanted image has arrived.
  Size size;
};

class ZoSpritePacking : public ZoSpriteRender,
                        public testing::WithParamInterface<PackedLoadCase> {};

TEST_P(ZoSpritePacking, SmallFilesShareTheEnginesAtlasPage) {
  const PackedLoadCase& c = GetParam();
  // Counted before the first of these files is loaded, so a texture of its own for any of them
  // would raise the number.
  const std::size_t texturesBefore = eng::TextureCache::getInstance().getTextureCount();
  // The engine's plain sprite shows which texture the small files are packed into. It is not on
  // the scene, so the RefPtr is what holds it while the frame is drawn.
  const eng::RefPtr<eng::Sprite> engineSprite = eng::Sprite::create(smallFile(0, c.suffix));
  ASSERT_NE(engineSprite, nullptr);
  std::vector<ZoSprite*> sprites;
  for (int i = 0; i < kSmallFiles; ++i) {
    ZoSprite* sprite = c.make(smallFile(i));
    ASSERT_NE(sprite, nullptr) << c.what;
    // Centres run from 8 to 116 in steps of 12, so even the 5-point pictures stay apart and inside
    // the 128-point target.
    sprite->setPosition(8.0f + 12.0f * static_cast<float>(i), 64.0f);
    scene_->addChild(sprite);
    sprites.push_back(sprite);
  }
  // Watches the last sprite only; the loop below checks the size of all ten. Synchronous cases
  // already have their size and pass straight through.
  waitFor([&] { return sprites.back()->getContentSize() == c.size; });
  const eng::Image* image = frame(std::string("zo_sprite_packed_") + c.what);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u) << c.what;
  EXPECT_EQ(eng::TextureCache::getInstance().getTextureCount(), texturesBefore)
      << c.what << ": a copy";
  for (int i = 0; i < kSmallFiles; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sprites[i]->getTexture(), engineSprite->getTexture()) << c.what;
    EXPECT_EQ(sprites[i]->getContentSize(), c.size) << c.what;
    // Row 63 is world height 64, the middle of the row of sprites. The colour proves that each
    // sprite shows its own part of the shared page and not a neighbour's.
    EXPECT_TRUE(test::colorNear(image->getPixel(8 + 12 * i, 63), smallFileColor(i))) << c.what;
  }
}

// Made without its image, which then loads.
ZoSprite* lazySprite(const std::string& file, bool async) {
  ZoSprite* sprite = ZoSprite::spriteWithoutLoad(file.c_str());
  if (sprite != nullptr) sprite->loadSpriteTexture(async);
  return sprite;
}

// Selected through the pressed-look texture swap alone (no tint, no fading).
ZoSprite* pressedSprite(const std::string& file, const std::string& suffix,
                        const std::string& pressedFile, bool async) {
  ZoSprite* sprite = ZoSprite::create(file, true);
  if (sprite == nullptr) return nullptr;
  // Tint and fading are switched off because either would change the drawn colour, which the test
  // compares with the colour of the file.
  sprite->setEffectColorEnabled(false);
  sprite->setEffectOpacityEnabled(false);
  // Set before the selection, since selecting is what swaps the texture and needs to know the
  // pressed look by then.
  sprite->setSelectedSpriteSuffix(suffix, pressedFile, async);
  sprite->setIsSelected(true);
  return sprite;
}

// Each case is a different way to the final image, and all must end on the shared page. The last
// lambda makes `what` part of the test's name, so it may hold only letters, digits and underscores
// and must differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    Loads, ZoSpritePacking,
    testing::Values(
        PackedLoadCase{"lazy", [](const std::string& file) { return lazySprite(file, false); }, "",
                       Size(4, 4)},
        PackedLoadCase{"background", [](const std::string& file) { return lazySprite(file, true); },
                       "", Size(4, 4)},
        PackedLoadCase{"pressed",
                       [](const std::string& file) { return pressedSprite(file, "_s", "", false); },
                       "_s", Size(5, 5)},
        PackedLoadCase{"pressed_in_background",
                       [](const std::string& file) { return pressedSprite(file, "_s", "", true); },
                       "_s", Size(5, 5)},
        PackedLoadCase{"pressed_by_file_name",
                       [](const std::string& file) {
                         // Cuts the four characters of ".png" and adds the pressed ending: p3.png
                         // gives p3_s.png. The suffix passed below is "|", so the picture can only
                         // be right if the file name is used.
                         const std::string pressed = file.substr(0, file.size() - 4) + "_s.png";
                         return pressedSprite(file, "|", pressed, false);
                       },
                       "_s", Size(5, 5)}),
    [](const testing::TestParamInfo<PackedLoadCase>& item) { return item.param.what; });

// A background load that a later load overtook does not bring the older image back.
TEST_F(ZoSpriteRender, ALateBackgroundLoadDoesNotReplaceANewerImage) {
  ZoSprite* sprite = ZoSprite::spriteWithoutLoad("a.png");
  sprite->loadSpriteTexture(true);
  // Nothing has been drained yet, so the answer for a.png is still to come when ok.png is put in
  // place at once.
  sprite->loadSpriteTexture("ok.png", false, true);
  // Joins the sprite's request, so it is answered right after the sprite.
  bool arrived = false;
  eng::TextureCache::getInstance().getRegionForFileAsync(
      "a.png", [&arrived](const eng::TextureRegion&) { arrived = true; });
  waitFor([&arrived] { return arrived; });
  ASSERT_TRUE(arrived);
  EXPECT_EQ(sprite->getSpriteFileName(), "ok.png");
  // Had the late answer been taken, the size would be the 8 x 4 of a.png.
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

// Clones show the part of the image their originals show, never the whole atlas page.
TEST_F(ZoSpriteRender, ClonesShowTheImageTheirOriginalsShow) {
  ZoSprite* parent = ZoSprite::create("ok.png", true);  // 8 x 8
  ASSERT_NE(parent, nullptr);
  // Only the right half of the picture. A clone that took the whole image would be 8 wide and show
  // red as well.
  eng::Sprite* plain = eng::Sprite::create("halves.png", eng::Rect(4, 0, 4, 8));  // green
  ASSERT_NE(plain, nullptr);
  plain->setPosition(20, 4);
  plain->setTag(5);
  parent->addChild(plain);
  ZoSprite* unnamed = ZoSprite::createWithSpriteFrame(eng::SpriteFrame::create("a.png"));
  ASSERT_NE(unnamed, nullptr);  // red 8 x 4, named by no file
  unnamed->setPosition(-20, 4);
  unnamed->setTag(6);
  parent->addChild(unnamed);

  ZoBase* copy = parent->clone(false, true);
  ASSERT_NE(copy, nullptr);
  eng::Node* node = copy->nodeInstance();
  ASSERT_NE(node->getChildByTag(5), nullptr);
  ASSERT_NE(node->getChildByTag(6), nullptr);
  EXPECT_EQ(node->getChildByTag(5)->getContentSize(), Size(4, 8));
  EXPECT_EQ(node->getChildByTag(6)->getContentSize(), Size(8, 4));
  // The 8 x 8 clone is centred on (64, 64), so a child's local x lands at 64 + 2 * (x - 4). The
  // green part, local 18 to 22, gives 92 to 100; the red image, local -24 to -16, gives 8 to 24.
  node->setScale(2.0f);
  node->setPosition(64, 64);
  scene_->addChild(node);
  const eng::Image* image = frame("zo_sprite_clone_regions");
  ASSERT_NE(image, nullptr);
  // Scaled twice around (64, 64): the green part spans x 92..100, the red image x 8..24.
  EXPECT_TRUE(test::colorNear(image->getPixel(96, 64), Color4B(0, 255, 0, 255)));
  EXPECT_TRUE(test::colorNear(image->getPixel(16, 64), Color4B(255, 0, 0, 255)));
  EXPECT_EQ(test::countInk(*image, 8, 56, 100, 72).outside, 0)
      << "nothing of the page beyond the images";
}

TEST_F(ZoSpriteRender, GreySpriteDrawsLuminance) {
  ZoSprite* sprite = ZoSprite::create("ok.png", true);
  ASSERT_NE(sprite, nullptr);
  // Makes the 8 x 8 picture 64 x 64, so the pixel read lies well inside it.
  sprite->setScale(8.0f);
  sprite->setPosition(64, 64);
  scene_->addChild(sprite);
  sprite->setGrayEnabled(true);
  eng::Image* image = frame("zo_sprite_grey");
  ASSERT_NE(image, nullptr);
  // Pure red weighs 0.299 * 255 = 76.2, written to all three channels.
  EXPECT_TRUE(test::colorNear(image->getPixel(64, 64), Color4B(76, 76, 76, 255))) << "red at 0.299";
}

TEST_F(ZoSpriteRender, ClippedLayerDrawsNothingOutsideItsArea) {
  ZoLayer* layer = ZoLayer::create();
  layer->setClipArea({32, 32, 64, 48}, false);
  layer->addChild(eng::LayerColor::create(Color4B::WHITE, 128, 128));  // wider than the area
  scene_->addChild(layer);
  eng::Image* image = frame("zo_layer_clip");
  ASSERT_NE(image, nullptr);
  // Image rows run down: the area's rows are 128 - 80 .. 128 - 32.
  const test::InkCount ink = test::countInk(*image, 32, 48, 96, 96);
  EXPECT_EQ(ink.outside, 0);
  // The white layer covers the whole area, so every one of its 3072 pixels must be lit; a clip
  // that is too small fails here, one that is too large fails the line before.
  EXPECT_EQ(ink.inside, 64 * 48);
  EXPECT_EQ(layer->getScissorRect(), eng::Rect(32, 32, 64, 48));

  // Without the clip the same layer fills the target, leaving 16384 - 3072 = 13312 lit pixels
  // outside the old area.
  layer->setClipEnabled(false);
  EXPECT_EQ(test::countInk(*frame("zo_layer_unclipped"), 32, 48, 96, 96).outside,
            128 * 128 - 64 * 48);
}

TEST_F(ZoSpriteRender, ProtectedNodeDrawsAboveTheImageWithTheOwnersOpacity) {
  ZoSprite* sprite = ZoSprite::create("ok.png", true);
  ASSERT_NE(sprite, nullptr);
  // With the anchor at the corner the sprite covers 0 to 8 both ways and the overlay 0 to 4. In
  // row 126, one point above the bottom, x = 1 therefore hits the overlay and x = 6 the bare
  // sprite.
  sprite->setAnchorPoint(eng::Vec2::ZERO);
  scene_->addChild(sprite);
  eng::LayerColor* overlay = eng::LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
  sprite->getProtectedNode()->addChild(overlay);
  eng::Image* image = frame("zo_sprite_protected");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(1, 126), Color4B(0, 255, 0, 255))) << "overlay";
  EXPECT_TRUE(test::colorNear(image->getPixel(6, 126), Color4B(255, 0, 0, 255))) << "sprite";
  // The overlay's own opacity is untouched; it has to vanish through its owner's, leaving the
  // black background.
  sprite->setOpacity(0);
  image = frame("zo_sprite_protected_faded");
  EXPECT_TRUE(test::colorNear(image->getPixel(1, 126), Color4B(0, 0, 0, 255)));
}

// A row of sprites whose quads their parent keeps: a protected node given to one of them
// after steady frames draws at once.
TEST_F(ZoSpriteRender, AProtectedNodeMadeUnderKeptQuadsDraws) {
  eng::Node* row = eng::Node::create();
  scene_->addChild(row);
  std::vector<ZoSprite*> sprites;
  for (int i = 0; i < 4; ++i) {
    ZoSprite* sprite = ZoSprite::create("ok.png", true);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(eng::Vec2::ZERO);
    sprite->setPosition(static_cast<float>(20 * i), 0);
    row->addChild(sprite);
    sprites.push_back(sprite);
  }
  frame("zo_sprite_kept_first");
  // The second frame changes nothing, which lets the row reuse its quads. Fewer than 4 commands
  // for 4 sprites shows that it did; without that the rest of the test would prove nothing.
  frame("zo_sprite_kept_steady");
  ASSERT_LT(renderer_.getFrameStats().commands, 4u) << "the row is queued as kept quads";
  // The kept quads hold only the four images, so the overlay would be missing if the row went on
  // using them unchanged. Sprite 1 starts at x = 20: 21 is under the overlay, 26 beside it.
  sprites[1]->getProtectedNode()->addChild(eng::LayerColor::create(Color4B(0, 255, 0, 255), 4, 4));
  const eng::Image* image = frame("zo_sprite_kept_protected");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(21, 126), Color4B(0, 255, 0, 255))) << "overlay";
  EXPECT_TRUE(test::colorNear(image->getPixel(26, 126), Color4B(255, 0, 0, 255))) << "sprite";
}

}  // namespace

namespace {

// The game's own landing burst, added by the utilities at the parent's content centre.
TEST_F(ZoSpriteRender, ParticleGoesToTheCentreOfAPlainOrAFrameworkParent) {
  installZoFrameworkServices();  // as the application does at start-up
  files().setResourceRoot(TOVIRA_ASSET_ROOT);
  const std::string file = "particles/good.plist";
  eng::Node* plain = eng::Node::create();
  // The centre of this size is (100, 50). The burst must go there and not to the {7, 7} passed
  // along, because the fifth argument asks for the centre.
  plain->setContentSize({200, 100});
  eng::ParticleSystemQuad* burst =
      ZoUtils::playParticle(file, plain, 3, true, true, {7, 7}, 0.5f, 30.0f);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getPosition(), eng::Vec2(100, 50));
  EXPECT_EQ(burst->getParent(), plain);
  EXPECT_EQ(burst->getLocalZOrder(), 3);
  EXPECT_EQ(plain->getChildByName(file), burst);
  EXPECT_FLOAT_EQ(burst->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(burst->getRotation(), 30.0f);

  // A framework layer's content is the union of its framework children, not its own size.
  ZoLayer* layer = ZoLayer::create();
  ZoSprite* child = ZoSprite::create("ok.png", true);  // 8 x 8, anchored at its centre
  ASSERT_NE(child, nullptr);
  // The child spans 296 to 304 by 36 to 44, so the centre of the layer's content is the child's
  // own position.
  child->setPosition(300, 40);
  layer->addChild(child);
  EXPECT_EQ(ZoUtils::playParticle(file, layer, 0, true, true, {}, 1, 0)->getPosition(),
            eng::Vec2(300, 40));
  // With the fifth argument false the given position is taken as it is.
  EXPECT_EQ(ZoUtils::playParticle(file, layer, 0, true, false, {7, 9}, 1, 0)->getPosition(),
            eng::Vec2(7, 9));

  test::LogCapture log;
  EXPECT_EQ(ZoUtils::playParticle("particles/none.plist", plain, 0, true, true, {}, 1, 0), nullptr);
  EXPECT_EQ(ZoUtils::playParticle(file, nullptr, 0, true, true, {}, 1, 0), nullptr);
  EXPECT_GE(log.count("playParticle"), 2);
}

}  // namespace

namespace {

// A capture of part of the screen clips a layer to the same area of the layer as the screen.
TEST_F(ZoSpriteRender, ClippedLayerClipsTheSameAreaInACapture) {
  ZoLayer* layer = ZoLayer::create();
  layer->setClipArea({32, 32, 64, 48}, false);
  layer->addChild(eng::LayerColor::create(Color4B::WHITE, 128, 128));
  scene_->addChild(layer);
  ASSERT_NE(frame("zo_layer_clip_before_capture"), nullptr);

  // The capture starts at (16, 16), so the clip area, x 32 to 96 and y 32 to 80 on the screen,
  // becomes x 16 to 80 and y 16 to 64. In a 96-row image that is rows 32 to 80. A clip left at
  // screen coordinates would miss the count.
  ASSERT_NE(ZoUtils::captureScreen(layer, {16, 16, 96, 96}, false), nullptr);
  const eng::Image* image = ZoUtils::getLastScreenShotImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 96);
  // The area sits 16 points further down-left in the capture; image rows run down.
  const test::InkCount ink = test::countInk(*image, 16, 96 - 64, 80, 96 - 16);
  EXPECT_EQ(ink.outside, 0);
  EXPECT_EQ(ink.inside, 64 * 48);
  EXPECT_EQ(layer->getPosition(), eng::Vec2::ZERO) << "the capture put the layer back";
  // ZoUtils holds the last shot between calls, so it is released here and not left for the next
  // test.
  ZoUtils::releaseLastScreenShot();
}

}  // namespace
