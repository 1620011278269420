// Sprites drawn through the director: placement by anchor, position, rotation and
// scale; colour and opacity cascading; flips; batching of many sprites.

#include "eng/scene/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "eng/render/texture_cache.h"
#include "eng/scene/label.h"
#include "engine/scene/scene_render_fixture.h"
#include "support/capture_compare.h"
#include "support/log_capture.h"

namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Image;
using eng::Sprite;
using eng::Vec2;
using test::colorNear;

using SpriteTest = test::SceneRenderTest;

// A 16 x 8 texture: the left half red, the right half green.
eng::Texture2D* halvesTexture() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x < 8 ? 255 : 0),
                                   static_cast<std::uint8_t>(x < 8 ? 0 : 255), 0, 255});
    }
  }
  return eng::Texture2D::createWithImage(Image::createWithPixels(16, 8, std::move(pixels)),
                                         {true, eng::TextureFilter::Nearest});
}

TEST_F(SpriteTest, AnchorPositionRotationAndScalePlaceThePixels) {
  struct Case {
    const char* name;
    Vec2 anchor;
    float rotation;
    Vec2 scale;
    // Image points (y down) expected red, green and background.
    Vec2 red, green, empty;
  };
  // The sprite stands at design (64, 64), i.e. image pixel (64, 64).
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, 0, {1, 1}, {58, 64}, {70, 64}, {64, 70}},
      {"lower-left anchor", {0, 0}, 0, {1, 1}, {66, 60}, {74, 60}, {62, 60}},
      {"scaled twice", {0.5f, 0.5f}, 0, {2, 2}, {50, 64}, {78, 64}, {64, 74}},
      // Clockwise: the right half (green) turns downwards, i.e. to larger image rows.
      {"turned 90 degrees", {0.5f, 0.5f}, 90, {1, 1}, {64, 58}, {64, 70}, {70, 64}},
      {"flipped by negative scale", {0.5f, 0.5f}, 0, {-1, 1}, {70, 64}, {58, 64}, {64, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::createWithTexture(halvesTexture());
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(c.anchor);
    sprite->setPosition(64, 64);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scale.x, c.scale.y);
    scene_->addChild(sprite);
    std::string name = std::string("sprite_") + c.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    Image* shot = frame(name);
    ASSERT_NE(shot, nullptr);
    const auto at = [shot](Vec2 p) { return shot->getPixel(int(p.x), int(p.y)); };
    EXPECT_TRUE(colorNear(at(c.red), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(c.green), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(at(c.empty), {0, 0, 0, 255}));
    scene_->removeChild(sprite);
  }
}

TEST_F(SpriteTest, FlipsMirrorTheImageInPlace) {
  Sprite* sprite = Sprite::createWithTexture(halvesTexture());
  sprite->setPosition(64, 64);
  sprite->setFlippedX(true);
  scene_->addChild(sprite);
  Image* shot = frame("sprite_flipped_x");
  EXPECT_TRUE(colorNear(shot->getPixel(58, 64), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(shot->getPixel(70, 64), {255, 0, 0, 255}));
  EXPECT_EQ(sprite->getBoundingBox(), eng::Rect(56, 60, 16, 8));
}

TEST_F(SpriteTest, AChangeAfterASteadyFrameShowsOnTheNext) {
  struct Case {
    const char* name;
    void (*change)(Sprite&);
    Color4B left, right;  // at image pixels (62, 64) and (70, 64) after the change
  };
  const Case cases[] = {
      {"flip", [](Sprite& s) { s.setFlippedX(true); }, {0, 255, 0, 255}, {255, 0, 0, 255}},
      {"shown_part",
       [](Sprite& s) {
         s.setTextureRect({8, 0, 8, 8});
       },
       {0, 255, 0, 255},
       {0, 0, 0, 255}},
      {"colour",
       [](Sprite& s) {
         s.setColor({0, 255, 255});
       },
       {0, 0, 0, 255},
       {0, 255, 0, 255}},
      {"grey", [](Sprite& s) { s.setGrey(true); }, {76, 76, 76, 255}, {150, 150, 150, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::createWithTexture(halvesTexture());
    sprite->setPosition(64, 64);
    scene_->addChild(sprite);
    frame("sprite_before_change");
    frame("sprite_steady");  // nothing of the sprite is recomputed
    c.change(*sprite);
    Image* shot = frame(std::string("sprite_changed_") + c.name);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(colorNear(shot->getPixel(62, 64), c.left));
    EXPECT_TRUE(colorNear(shot->getPixel(70, 64), c.right));
    scene_->removeChild(sprite);
  }
}

TEST_F(SpriteTest, OpacityAndColourCascadeToChildren) {
  eng::Texture2D* white = test::solidTexture(8, 8, Color4B::WHITE);
  Sprite* parent = Sprite::createWithTexture(white);
  parent->setPosition(32, 64);
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  parent->setOpacity(128);
  parent->setColor({255, 0, 0});
  Sprite* child = Sprite::createWithTexture(white);
  child->setPosition(44, 4);  // design (72, 64) in the scene
  child->setColor({255, 255, 0});
  parent->addChild(child);
  scene_->addChild(parent);

  Image* shot = frame("sprite_cascade");
  // Parent: half-transparent red; child: yellow times red, half transparent too.
  EXPECT_TRUE(colorNear(shot->getPixel(32, 64), {128, 0, 0, 255}));
  EXPECT_TRUE(colorNear(shot->getPixel(72, 64), {128, 0, 0, 255}));

  // A change of the parent reaches the child's quad on the next frame.
  parent->setOpacity(255);
  parent->setColor({0, 0, 255});
  shot = frame("sprite_cascade_changed");
  EXPECT_TRUE(colorNear(shot->getPixel(32, 64), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(shot->getPixel(72, 64), {0, 0, 0, 255}));  // yellow times blue
  child->setColor(Color3B::WHITE);
  shot = frame("sprite_cascade_child_white");
  EXPECT_TRUE(colorNear(shot->getPixel(72, 64), {0, 0, 255, 255}));
}

TEST_F(SpriteTest, TwoHundredSpritesOfOneTextureAreOneDrawCall) {
  eng::Texture2D* texture = test::solidTexture(4, 4, Color4B::WHITE);
  for (int i = 0; i < 200; ++i) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(static_cast<float>(i % 20) * 6 + 4, static_cast<float>(i / 20) * 6 + 4);
    scene_->addChild(sprite);
  }
  director().drawFrame(0);
  director().drawFrame(0);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
  EXPECT_EQ(renderer_.getFrameStats().quads, 200u);
}

TEST_F(SpriteTest, SmallFilesShareAnAtlasPageAndBatch) {
  const std::string red = test::writePng("sprite_atlas_red.png", 6, 6,
                                         [](int, int) { return Color4B(255, 0, 0, 255); });
  const std::string blue = test::writePng("sprite_atlas_blue.png", 6, 6,
                                          [](int, int) { return Color4B(0, 0, 255, 255); });
  Sprite* a = Sprite::create(red);
  Sprite* b = Sprite::create(blue);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->getTexture(), b->getTexture());
  EXPECT_EQ(a->getContentSize(), eng::Size(6, 6));
  a->setPosition(40, 64);
  b->setPosition(88, 64);
  scene_->addChild(a);
  scene_->addChild(b);
  Image* shot = frame("sprite_atlas");
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
  EXPECT_TRUE(colorNear(shot->getPixel(40, 64), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(shot->getPixel(88, 64), {0, 0, 255, 255}));
}

// A sprite made from the frame another sprite gives draws the same pixels at the same place:
// a rectangle of a file packed into an atlas page away from the page's corner, and a trimmed
// frame with an offset. Both are drawn at one place in turn: the rasteriser may round a
// filtered sample differently at another place, so pixels are only compared in place.
TEST_F(SpriteTest, TheSpriteFrameOfASpriteShowsWhatItShows) {
  // Packed first, so the source file never starts at the corner of a fresh page.
  const std::string before = test::writePng("sprite_frame_before.png", 5, 5,
                                            [](int, int) { return Color4B(0, 0, 255, 255); });
  ASSERT_NE(Sprite::create(before), nullptr);
  const std::string path = test::writePng("sprite_frame_source.png", 16, 8, [](int x, int) {
    return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
  });
  const eng::RefPtr<Sprite> part = Sprite::create(path, eng::Rect(6, 0, 6, 8));
  const eng::RefPtr<Sprite> trimmed =
      Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(
          halvesTexture(), eng::Rect(4, 0, 8, 8), false, Vec2(3, -2), eng::Size(20, 14)));
  ASSERT_NE(part, nullptr);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_NE(part->getSpriteFrame()->getRectInPixels().origin, Vec2(6, 0)) << "not in a page";
  EXPECT_EQ(Sprite::create()->getSpriteFrame(), nullptr) << "no image";
  for (Sprite* original : {part.get(), trimmed.get()}) {
    // Held: each frame drains the autorelease pool.
    const eng::RefPtr<Sprite> copy = Sprite::createWithSpriteFrame(original->getSpriteFrame());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), original->getTexture());
    EXPECT_EQ(copy->getContentSize(), original->getContentSize());
    std::vector<eng::RefPtr<Image>> shots;
    for (Sprite* sprite : {original, copy.get()}) {
      sprite->setScale(3.0f);
      sprite->setPosition(64, 64);
      scene_->addChild(sprite);
      shots.push_back(frame(sprite == original ? "sprite_frame_original" : "sprite_frame_copy"));
      sprite->removeFromParent();
    }
    ASSERT_NE(shots[0], nullptr);
    ASSERT_NE(shots[1], nullptr);
    EXPECT_GT(test::litPixels(*shots[0], [](Color4B p) { return p.r + p.g > 0; }), 0);
    EXPECT_EQ(test::pixelsDifferingBeyond(*shots[0], *shots[1]), 0u);
  }
}

// An atlas page's texture grows when an image lands below its rows. What was drawn from
// it before — a whole file, a rectangle of a file, a bitmap font's glyphs — draws the same
// pixels after, and a sprite placed after the growth shows its own image.
TEST_F(SpriteTest, WhatAnAtlasPageHeldDrawsTheSameAfterThePageGrows) {
  // A fresh first page, and a fresh one again for the tests after: where an image lands in a
  // page decides how its texture coordinates round, which tests that sample at texel edges feel.
  struct FreshPages {
    FreshPages() { eng::TextureCache::getInstance().removeAllTextures(); }
    ~FreshPages() { eng::TextureCache::getInstance().removeAllTextures(); }
  } freshPages;
  const auto halves = [](int x, int) {
    return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
  };
  const eng::RefPtr<Sprite> whole = Sprite::create(test::writePng("grow_whole.png", 16, 8, halves));
  const eng::RefPtr<Sprite> part =
      Sprite::create(test::writePng("grow_part.png", 16, 8, halves), eng::Rect(6, 0, 6, 8));
  test::writePng("grow_digit.png", 8, 12,
                 [](int x, int y) { return x < 6 && y < 10 ? Color4B::WHITE : Color4B(); });
  const eng::RefPtr<eng::Label> label = eng::Label::createWithBMFont(
      test::writeFixture("grow_digit.fnt",
                         "common lineHeight=12 base=10 scaleW=8 scaleH=12 pages=1\n"
                         "page id=0 file=\"grow_digit.png\"\n"
                         "char id=49 x=0 y=0 width=6 height=10 xoffset=0 yoffset=0 "
                         "xadvance=8 page=0\n"),
      "11");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(label, nullptr);
  eng::Texture2D* page = whole->getTexture();
  ASSERT_EQ(part->getTexture(), page);
  whole->setPosition(40, 40);
  part->setPosition(80, 40);
  label->setPosition(64, 90);
  for (eng::Node* node : {static_cast<eng::Node*>(whole.get()), static_cast<eng::Node*>(part.get()),
                          static_cast<eng::Node*>(label.get())}) {
    node->setScale(3.0f);
    scene_->addChild(node);
  }
  const eng::RefPtr<Image> before = frame("atlas_grow_before");
  const int rowsBefore = page->getPixelsHigh();

  const std::string filler =
      test::writePng("grow_filler.png", 500, 500, [](int, int) { return Color4B(0, 0, 255, 255); });
  const eng::RefPtr<Sprite> added = Sprite::create(filler);
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(added->getTexture(), page);
  ASSERT_GT(page->getPixelsHigh(), rowsBefore);
  const eng::RefPtr<Image> after = frame("atlas_grow_after");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_GT(test::litPixels(*before, [](Color4B p) { return p.r + p.g + p.b > 0; }),
            3 * 3 * (16 * 8 + 6 * 8 + 2 * 6 * 10) / 2);
  EXPECT_EQ(test::pixelsDifferingBeyond(*before, *after), 0u);

  added->setScale(0.04f);
  added->setPosition(110, 110);  // image row 128 - 110
  scene_->addChild(added);
  Image* shot = frame("atlas_grow_added");
  EXPECT_TRUE(colorNear(shot->getPixel(110, 18), {0, 0, 255, 255}));
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

// A 16 x 8 image of four quadrants — red, green over blue, white — stored in an 8 x 16
// sheet turned 90 degrees clockwise, as sheet packers store rotated frames.
eng::SpriteFrame* rotatedQuadrantsFrame() {
  const auto imagePixel = [](int x, int y) {
    if (y < 4) return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
    return x < 8 ? Color4B(0, 0, 255, 255) : Color4B::WHITE;
  };
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      const Color4B c = imagePixel(row, 7 - column);  // the image's left column is the top row
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  eng::Texture2D* sheet = eng::Texture2D::createWithImage(
      Image::createWithPixels(8, 16, std::move(pixels)), {true, eng::TextureFilter::Nearest});
  return eng::SpriteFrame::createWithTexture(sheet, eng::Rect(0, 0, 16, 8), true, Vec2::ZERO,
                                             eng::Size(16, 8));
}

// A rotated frame given a rectangle of its image shows that part upright, and so does a
// sprite made from the frame it then gives.
TEST_F(SpriteTest, ARectangleOfARotatedFrameShowsThatPartUpright) {
  struct Case {
    const char* name;
    eng::Rect part;
    Color4B top, bottom;  // of the shown part
  };
  const std::vector<Case> cases = {
      {"right half", {8, 0, 8, 8}, {0, 255, 0, 255}, Color4B::WHITE},
      {"left half", {0, 0, 8, 8}, {255, 0, 0, 255}, {0, 0, 255, 255}},
      {"bottom right", {8, 4, 8, 4}, Color4B::WHITE, Color4B::WHITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::RefPtr<Sprite> part = Sprite::createWithSpriteFrame(rotatedQuadrantsFrame());
    ASSERT_NE(part, nullptr);
    part->setTextureRect(c.part);
    const eng::RefPtr<Sprite> copy = Sprite::createWithSpriteFrame(part->getSpriteFrame());
    ASSERT_NE(copy, nullptr);
    for (Sprite* sprite : {part.get(), copy.get()}) {
      sprite->setScale(3.0f);
      sprite->setPosition(64, 64);  // image rows 64 - 1.5 h .. 64 + 1.5 h
      scene_->addChild(sprite);
      Image* shot = frame(sprite == part.get() ? "sprite_rotated_part" : "sprite_rotated_copy");
      ASSERT_NE(shot, nullptr);
      const int quarter = static_cast<int>(c.part.size.height * 3 / 4);
      for (int x : {54, 74}) {
        EXPECT_TRUE(colorNear(shot->getPixel(x, 64 - quarter), c.top)) << "x " << x;
        EXPECT_TRUE(colorNear(shot->getPixel(x, 64 + quarter - 1), c.bottom)) << "x " << x;
      }
      EXPECT_TRUE(colorNear(shot->getPixel(64, 64 - quarter * 2 - 2), Color4B::BLACK));
      sprite->removeFromParent();
    }
  }
}

TEST_F(SpriteTest, RectangleOfAFileShowsThatPartOnly) {
  const std::string path = test::writePng("sprite_rect_source.png", 16, 8, [](int x, int) {
    return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
  });
  Sprite* sprite = Sprite::create(path, eng::Rect(8, 0, 8, 8));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
  sprite->setPosition(64, 64);
  scene_->addChild(sprite);
  Image* shot = frame("sprite_rect");
  EXPECT_TRUE(colorNear(shot->getPixel(61, 64), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(shot->getPixel(66, 64), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(shot->getPixel(70, 64), {0, 0, 0, 255}));
}

TEST_F(SpriteTest, GreySpriteDrawsInLuminance) {
  Sprite* sprite = Sprite::createWithTexture(test::solidTexture(8, 8, {200, 100, 50, 255}));
  sprite->setPosition(64, 64);
  sprite->setGrey(true);
  scene_->addChild(sprite);
  Image* shot = frame("sprite_grey");
  EXPECT_TRUE(colorNear(shot->getPixel(64, 64), {124, 124, 124, 255}));
}

TEST_F(SpriteTest, MissingFileGivesNullAndOneLogLine) {
  test::LogCapture logs;
  EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
  EXPECT_FALSE(logs.lines().empty());
}

}  // namespace
