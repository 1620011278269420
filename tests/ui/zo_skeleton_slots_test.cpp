/*
 * Checks what the skeleton node does to single slots: fading a slot's alpha over time, setting it
 * directly, and swapping the picture a slot shows. Each node test gets a fresh skeleton on the
 * running scene, starts something by slot name, steps the virtual clock with frames() and reads
 * the slot back. The expected values count on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "ui/zo_skeleton_fixture.h"
#include "ui/zo_slot_texture.h"

namespace {

using ZoSkeletonSlotsTest = test::ZoSkeletonFixture;

// The fixed lines take about 180 characters, so the 404-character name in the second check brings
// the text to some 585, past the 512 that fit.
TEST(ZoSlotTextureText, OnePageOneRegionLineByLine) {
  EXPECT_EQ(ZoSlotTexture::atlasText("ui/face.png", "RGBA4444", 64, 32),
            "\nui/face.png\nformat: RGBA4444\nfilter: Nearest,Nearest\nrepeat: none\n"
            "zoattachment\n  rotate: false\n  xy: 0, 0\n  size: 64.000000, 32.000000\n"
            "  orig: 64.000000, 32.000000\n  offset: 0, 0\n  index: -1\n");
  // A name that would overflow the 512-byte buffer gives no text rather than a cut one.
  EXPECT_EQ(ZoSlotTexture::atlasText(std::string(400, 'a') + ".png", "RGBA8888", 64, 32),
            std::nullopt);
}

TEST_F(ZoSkeletonSlotsTest, FadeOutReachesZeroAfterItsDurationAndStops) {
  ZoSkeletonAnimation* node = addSkeleton();
  ASSERT_EQ(node->getSlotOpacity("body"), 255);
  node->slotFadeOut("body", 0.5f);
  EXPECT_TRUE(node->isSlotFading("body"));
  // 15 frames are half of the 0.5 s, so alpha is near 255 / 2 = 127.5, and the tolerance of 1
  // allows either rounding.
  frames(15);
  EXPECT_NEAR(node->getSlotOpacity("body"), 127, 1);
  frames(15);
  EXPECT_EQ(node->getSlotOpacity("body"), 0);
  EXPECT_FALSE(node->isSlotFading("body"));
  frames(5);
  EXPECT_EQ(node->getSlotOpacity("body"), 0) << "a finished fade writes nothing more";
}

TEST_F(ZoSkeletonSlotsTest, FadeInFromPartialAlphaAndRefusedFades) {
  ZoSkeletonAnimation* node = addSkeleton();
  EXPECT_EQ(node->getSlotOpacity("hand"), 128);  // set up as 80 hex
  node->slotFadeTo("hand", 0, 100);
  node->slotFadeTo("hand", -1, 100);
  node->slotFadeTo("hand", 1, 128);  // already there
  node->slotFadeTo("nothing", 1, 100);
  EXPECT_FALSE(node->isSlotFading("hand"));

  node->slotFadeTo("hand", 1, 0);
  node->slotFadeIn("hand", 1);  // replaces the fade out
  frames(30);
  EXPECT_NEAR(node->getSlotOpacity("hand"), 128 + 127 / 2, 1);
  // One frame more than the second needs, so rounding in the summed frame times cannot leave the
  // fade just short of 255.
  frames(31);
  EXPECT_EQ(node->getSlotOpacity("hand"), 255);
  EXPECT_FALSE(node->isSlotFading("hand"));
}

TEST_F(ZoSkeletonSlotsTest, StoppedFadesHoldTheirAlpha) {
  ZoSkeletonAnimation* node = addSkeleton();
  node->slotFadeOut("body", 1);
  node->slotFadeOut("hand", 1);
  frames(6);
  node->stopSlotFadeTo("body");
  const std::uint8_t body = node->getSlotOpacity("body");
  frames(6);
  EXPECT_EQ(node->getSlotOpacity("body"), body);
  // Stopping "body" leaves "hand" fading: 12 of 60 frames bring it from 128 to about 102.
  EXPECT_LT(node->getSlotOpacity("hand"), 128);
  node->clearSlotFadeTo();
  const std::uint8_t hand = node->getSlotOpacity("hand");
  frames(6);
  EXPECT_EQ(node->getSlotOpacity("hand"), hand);
}

TEST_F(ZoSkeletonSlotsTest, SlotOpacityIsTheSlotAlpha) {
  ZoSkeletonAnimation* node = addSkeleton();
  for (const int opacity : {0, 1, 127, 200, 255}) {
    node->setSlotOpacity("body", static_cast<std::uint8_t>(opacity));
    EXPECT_EQ(node->getSlotOpacity("body"), opacity);
    EXPECT_FLOAT_EQ(node->getSkeleton().findSlot("body")->getColor().a, opacity / 255.0f);
  }
  node->setSlotOpacity("nothing", 10);
  EXPECT_EQ(node->getSlotOpacity("nothing"), 0);
}

TEST_F(ZoSkeletonSlotsTest, MissingImageOrSlotLeavesTheSlotAsItWas) {
  ZoSkeletonAnimation* node = addSkeleton();
  const eng::RegionAttachment* own = node->getSkeleton().findSlot("body")->getAttachment();
  test::LogCapture log;
  node->setSlotTexture("body", "no-such-image.png");
  EXPECT_EQ(log.count("setSlotTexture"), 1);
  node->setSlotTexture("nothing", "no-such-image.png");
  node->setSlotTexture("body", static_cast<eng::Texture2D*>(nullptr));
  EXPECT_EQ(node->getSlotTextureCount(), 0u);
  EXPECT_EQ(node->getSkeleton().findSlot("body")->getAttachment(), own);
  // Clearing empties the slot although no picture was set on it; the skeleton's own attachment
  // goes too.
  node->clearSlotTexture("body");
  EXPECT_EQ(node->getSkeleton().findSlot("body")->getAttachment(), nullptr);
}

}  // namespace
