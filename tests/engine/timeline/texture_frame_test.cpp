// Key frames seen on screen: a sprite changing its picture (image file, then a
// frame of a sprite sheet) while fading out.

#include "eng/timeline/texture_frame.h"

#include <gtest/gtest.h>

#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame_cache.h"
#include "eng/timeline/property_frames.h"
#include "engine/scene/scene_render_fixture.h"
#include "engine/timeline/tagged_timeline.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using test::colorNear;

// With pure colours over a black background, the channel tells which picture is shown and its
// strength tells the opacity.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// With an empty sheet the name is that of an image file; otherwise it names a frame inside the
// sheet.
eng::TextureFrame* textureAt(int index, const std::string& name, const std::string& sheet = {}) {
  eng::TextureFrame* frame = eng::TextureFrame::create();
  if (frame == nullptr) return nullptr;
  frame->setFrameIndex(index);
  frame->setTextureName(name);
  frame->setSpriteSheet(sheet);
  return frame;
}

// Leaves the tween flag at its default, on which the fade between the two alpha keys depends.
eng::AlphaFrame* alphaAt(int index, std::uint8_t alpha) {
  eng::AlphaFrame* frame = eng::AlphaFrame::create();
  if (frame == nullptr) return nullptr;
  frame->setFrameIndex(index);
  frame->setValue(alpha);
  return frame;
}

eng::Timeline* timelineOf(std::initializer_list<eng::Frame*> frames) {
  eng::Timeline* timeline = eng::Timeline::create();
  if (timeline == nullptr) return nullptr;
  // Matches the tag set on the sprite, which is how TaggedTimeline finds it below the layout.
  timeline->setActionTag(1);
  for (eng::Frame* frame : frames) timeline->addFrame(frame);
  return timeline;
}

using TextureFrameTest = test::SceneRenderTest;

TEST_F(TextureFrameTest, ASpriteChangesItsPictureAndFadesOnScreen) {
  const std::string red = test::writePng("timeline_red.png", 16, 16, [](int, int) { return kRed; });
  // The path is not needed here: the plist refers to the picture by its file name, so both have to
  // exist before frame 10 loads the sheet.
  test::writePng("timeline_sheet.png", 16, 16, [](int, int) { return kGreen; });
  const std::string sheet = test::writeFixture("timeline_sheet.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>green.png</key><dict>
   <key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>timeline_sheet.png</string></dict>
</dict></plist>)");
  eng::Node* layout = eng::Node::create();
  scene_->addChild(layout);
  eng::Sprite* sprite = eng::Sprite::create(red);
  ASSERT_NE(sprite, nullptr);
  sprite->setTag(1);
  sprite->setPosition(64, 64);
  layout->addChild(sprite);
  test::TaggedTimeline* timeline = test::TaggedTimeline::create();
  timeline->setDuration(20);
  // Pictures switch at their key frames while the alpha timeline fades the same sprite across all
  // 20 frames, so each sampled pixel checks both.
  timeline->addTimeline(timelineOf(
      {textureAt(0, red), textureAt(10, "green.png", sheet), textureAt(15, "missing.png")}));
  timeline->addTimeline(timelineOf({alphaAt(0, 255), alphaAt(20, 0)}));
  layout->runAction(timeline);

  // Opacity is 255 * (1 - 5 / 20) = 191.25, seen as red 191 over black. Frames 10 and 15 give
  // 127.5 and 63.75, hence 128 and 64.
  timeline->gotoFrameAndPause(5);
  EXPECT_TRUE(colorNear(frame("timeline_frame5")->getPixel(64, 64), {191, 0, 0, 255}));
  timeline->gotoFrameAndPause(10);
  EXPECT_TRUE(colorNear(frame("timeline_frame10")->getPixel(64, 64), {0, 128, 0, 255}));
  // Nothing in the test loads the sheet itself, so entering the key frame must have done it.
  EXPECT_TRUE(eng::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet));
  {
    // The capture covers the jump alone, so lines logged by the drawing that follows are not
    // counted.
    test::LogCapture log;
    timeline->gotoFrameAndPause(15);
    EXPECT_EQ(log.lines().size(), 1u) << "a missing picture is reported once";
  }
  EXPECT_TRUE(colorNear(frame("timeline_frame15")->getPixel(64, 64), {0, 64, 0, 255}))
      << "the sprite keeps the picture it had";
  timeline->gotoFrameAndPause(20);
  EXPECT_TRUE(colorNear(frame("timeline_frame20")->getPixel(64, 64), kBlack));
  // The cache is shared by the whole process; without this the green frame would stay loaded for
  // later tests.
  eng::SpriteFrameCache::getInstance().removeSpriteFrames();
}

}  // namespace
