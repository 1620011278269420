// Labels (system font with Chinese, bitmap font) and particle systems drawn through
// the director.

#include <gtest/gtest.h>

#include "eng/base/random.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system_quad.h"
#include "eng/text/font_cache.h"
#include "engine/scene/scene_render_fixture.h"
#include "support/capture_compare.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using eng::Image;
using eng::Label;
using eng::ParticleSystem;
using eng::ParticleSystemQuad;

using LabelTest = test::SceneRenderTest;
using ParticleTest = test::SceneRenderTest;

// The label's bounding box in image pixels (y down) of a kTargetSize frame.
test::InkCount inkOf(const Image& shot, const Label& label) {
  const eng::Rect box = label.getBoundingBox();
  const int size = test::kTargetSize;
  return test::countInk(
      shot, static_cast<int>(box.getMinX()) - 1, size - static_cast<int>(box.getMaxY()) - 1,
      static_cast<int>(box.getMaxX()) + 1, size - static_cast<int>(box.getMinY()) + 1);
}

TEST_F(LabelTest, ChineseSystemFontLabelInksInsideItsBounds) {
  Label* label = Label::createWithSystemFont("游戏结束", "xxx", 24);
  ASSERT_NE(label, nullptr);
  label->setPosition(64, 64);
  scene_->addChild(label);
  Image* shot = frame("label_cjk");
  EXPECT_GT(label->getContentSize().width, 80);
  const test::InkCount ink = inkOf(*shot, *label);
  EXPECT_GT(ink.inside, 150);  // four characters of strokes
  EXPECT_EQ(ink.outside, 0);

  // A new text lays out again and draws new glyphs (uploaded into the atlas texture).
  label->setString("再来");
  label->setTextColor({255, 0, 0, 255});
  shot = frame("label_cjk_changed");
  EXPECT_LT(label->getContentSize().width, 60);
  const test::InkCount changed = inkOf(*shot, *label);
  EXPECT_GT(changed.inside, 60);
  EXPECT_EQ(changed.outside, 0);
}

// The shared glyph page holds only the rows its glyphs reached and grows when a label needs
// more: a label drawn before the growth draws the same pixels after it.
TEST_F(LabelTest, ASystemFontLabelDrawsTheSameAfterItsGlyphPageGrows) {
  const eng::RefPtr<Label> label = Label::createWithSystemFont("游戏结束", "xxx", 24);
  ASSERT_NE(label, nullptr);
  label->setPosition(64, 64);
  scene_->addChild(label);
  const eng::RefPtr<Image> before = frame("glyph_grow_before");
  const eng::GlyphAtlas& atlas = eng::FontCache::getInstance().atlas();
  const int page = atlas.pageCount() - 1;
  const int rowsBefore = atlas.page(page).height();
  if (rowsBefore > 1024 - 128) GTEST_SKIP() << "no room left to grow the glyph page";

  // A tall glyph, taller than any drawn before in this process, fits no shelf and opens one
  // taller than the rows left in the page's last band.
  static int runs = 0;
  const eng::RefPtr<Label> filler =
      Label::createWithSystemFont("国", "xxx", 96.0f + 8.0f * static_cast<float>(runs++));
  ASSERT_NE(filler, nullptr);
  ASSERT_EQ(atlas.pageCount() - 1, page);
  ASSERT_GT(atlas.page(page).height(), rowsBefore);
  const eng::RefPtr<Image> after = frame("glyph_grow_after");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  // Texture coordinates are 16-bit fractions of the page's size: in a taller page a sample
  // point moves by a small part of a texel, which linear filtering may round to 1/255.
  EXPECT_GT(test::litPixels(*before, [](Color4B p) { return p.r > 0; }), 150);
  EXPECT_EQ(test::pixelsDifferingBeyond(*before, *after, 1), 0u);
}

TEST_F(LabelTest, WrappingInDimensionsMakesMoreLines) {
  Label* label = Label::createWithSystemFont("游戏结束游戏结束", "Arial", 20, {60, 0},
                                             eng::TextHAlignment::kCenter);
  ASSERT_NE(label, nullptr);
  EXPECT_GE(label->getLineCount(), 3u);
  EXPECT_EQ(label->getContentSize().width, 60);
}

TEST_F(LabelTest, BitmapFontLabelInksInsideItsBounds) {
  // One page of two glyphs: "1" a 6 x 10 white bar, "-" a 6 x 2 bar.
  test::writePng("digits.png", 16, 16, [](int x, int y) {
    const bool one = x < 6 && y < 10;
    const bool dash = x >= 8 && x < 14 && y < 2;
    return one || dash ? Color4B::WHITE : Color4B::TRANSPARENT;
  });
  const std::string fnt =
      test::writeFixture("digits.fnt",
                         "info face=\"d\" size=12\n"
                         "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
                         "page id=0 file=\"digits.png\"\n"
                         "chars count=2\n"
                         "char id=49 x=0 y=0 width=6 height=10 xoffset=0 yoffset=0 "
                         "xadvance=8 page=0\n"
                         "char id=45 x=8 y=0 width=6 height=2 xoffset=0 yoffset=4 "
                         "xadvance=8 page=0\n");
  Label* label = Label::createWithBMFont(fnt, "1-1");
  ASSERT_NE(label, nullptr);
  label->setPosition(64, 64);
  scene_->addChild(label);
  Image* shot = frame("label_bitmap");
  EXPECT_EQ(label->getContentSize().height, 12);
  const test::InkCount ink = inkOf(*shot, *label);
  EXPECT_GE(ink.inside, 2 * 60 + 12 - 10);  // two bars and a dash, edges filtered
  EXPECT_EQ(ink.outside, 0);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

// A new text reuses the label's runs: each still draws from its own page. Two pages, "a" a
// red square on page 0, "b" a green one on page 1.
TEST_F(LabelTest, ABitmapFontLabelDrawsEachNewTextFromItsPages) {
  for (const auto& [file, color] :
       {std::pair{"red_page.png", Color4B{255, 0, 0, 255}}, {"green_page.png", {0, 255, 0, 255}}}) {
    const Color4B paint = color;  // copied: clang 14 cannot capture a structured binding
    test::writePng(file, 8, 8, [paint](int, int) { return paint; });
  }
  const std::string fnt = test::writeFixture(
      "two_pages.fnt",
      "info face=\"p\" size=8\n"
      "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=2\n"
      "page id=0 file=\"red_page.png\"\n"
      "page id=1 file=\"green_page.png\"\n"
      "chars count=2\n"
      "char id=97 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"
      "char id=98 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=1\n");
  Label* label = Label::createWithBMFont(fnt, "a");
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint({0, 0});
  label->setPosition(64, 64);
  scene_->addChild(label);
  const Color4B red{255, 0, 0, 255};
  const Color4B green{0, 255, 0, 255};
  const struct {
    const char* text;
    Color4B first;   // the glyph at x 64..72
    Color4B second;  // at x 72..80
  } steps[] = {
      {"a", red, Color4B::BLACK}, {"b", green, Color4B::BLACK}, {"ab", red, green},
      {"ba", green, red},         {"b", green, Color4B::BLACK}, {"aa", red, red},
  };
  for (const auto& step : steps) {
    label->setString(step.text);
    Image* shot = frame(std::string("label_pages_") + step.text);
    ASSERT_NE(shot, nullptr);
    const int row = test::kTargetSize - 1 - 68;
    EXPECT_TRUE(test::colorNear(shot->getPixel(68, row), step.first)) << step.text;
    EXPECT_TRUE(test::colorNear(shot->getPixel(76, row), step.second)) << step.text;
  }
}

// Gravity-free emitter: 10 particles a second (max 10, life 1 s) of size 4.
ParticleSystem::Config steadyEmitter() {
  ParticleSystem::Config c;
  c.maxParticles = 10;
  c.life = 1.0f;
  c.duration = 0.5f;
  c.startSize = 4;
  c.startColor = {1, 1, 1, 1};
  c.endColor = {1, 1, 1, 1};
  c.speed = 20;
  c.angleVariance = 180;
  return c;
}

TEST_F(ParticleTest, EmitsAtTheRateAndIsRemovedWhenFinished) {
  eng::seedRandom(7);
  ParticleSystemQuad* system =
      ParticleSystemQuad::create(steadyEmitter(), test::solidTexture(4, 4, Color4B::WHITE));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getEmissionRate(), 10.0f);
  system->setAutoRemoveOnFinish(true);
  system->setPosition(64, 64);
  scene_->addChild(system);
  const eng::RefPtr<ParticleSystemQuad> watch = system;
  director().drawFrame(0);
  // 0.3 s at 10 a second: 3 particles (emission happens once a full interval passed).
  for (int i = 0; i < 3; ++i) director().drawFrame(0.1001f);
  EXPECT_EQ(system->getParticleCount(), 3u);
  Image* shot = frame("particles", 0.1001f);
  EXPECT_GT(test::countInk(*shot, 0, 0, 128, 128).inside, 0);
  // The duration ends emission; the last particles die after a life; then it goes.
  for (int i = 0; i < 5; ++i) director().drawFrame(0.1001f);
  EXPECT_FALSE(system->isActive());
  EXPECT_EQ(system->getParent(), scene_.get());
  for (int i = 0; i < 12; ++i) director().drawFrame(0.1001f);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleTest, AnOversizedCountIsCappedWithALogLine) {
  test::LogCapture logs;
  ParticleSystem::Config config = steadyEmitter();
  config.maxParticles = 50'000'000;
  ParticleSystemQuad* system = ParticleSystemQuad::create(config, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxParticles);
  EXPECT_EQ(logs.count("too many particles"), 1);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
  const auto run = [this] {
    eng::seedRandom(42);
    ParticleSystemQuad* system =
        ParticleSystemQuad::create(steadyEmitter(), test::solidTexture(2, 2, Color4B::WHITE));
    system->setPosition(64, 64);
    scene_->addChild(system);
    director().drawFrame(0);
    for (int i = 0; i < 5; ++i) director().drawFrame(0.1001f);
    Image* shot = capture("particles_seeded");
    std::vector<std::uint8_t> pixels(shot->getData(), shot->getData() + shot->getDataSize());
    scene_->removeChild(system);
    return pixels;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(ParticleTest, ReadsAParticleDesignerFileWithAnEmbeddedTexture) {
  // A 2 x 2 white PNG, gzip-compressed and base64-encoded as designer files embed it.
  const std::string plist = test::writeFixture("fire.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer>
<key>particleLifespan</key><real>2</real>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>1</integer>
<key>maxRadius</key><real>30</real><key>minRadius</key><real>0</real>
<key>rotatePerSecond</key><real>90</real>
<key>startParticleSize</key><real>6</real><key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>not-there.png</string>
<key>textureImageData</key><string>H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0kwgzMEGJIu28aoAKT5PF8eQijnJP/hZeQzYGPqb+D/aLA0LBMoweLr6uaxzSmgCAGtKJh1HAAAA</string>
</dict></plist>)");
  ParticleSystemQuad* system = ParticleSystemQuad::create(plist);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getConfig().mode, ParticleSystem::Mode::kRadius);
  EXPECT_EQ(system->getEmissionRate(), 10.0f);
  ASSERT_NE(system->getTexture(), nullptr);
  // Source alpha over a premultiplied texture becomes one; additive stays additive.
  EXPECT_EQ(system->getBlendFunc(), (eng::BlendFunc{1, 1}));
  system->setPosition(64, 64);
  scene_->addChild(system);
  director().drawFrame(0);
  for (int i = 0; i < 10; ++i) director().drawFrame(0.1001f);
  Image* shot = capture("particles_radius");
  const test::InkCount ink = test::countInk(*shot, 30, 30, 98, 98);
  EXPECT_GT(ink.inside, 0);
  EXPECT_EQ(ink.outside, 0);
}

}  // namespace
