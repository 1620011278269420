// The star-rain skeleton drawn for real through the scene: headless GL, read back.
#include <gtest/gtest.h>

#include "eng/skeleton/atlas_page_textures.h"
#include "engine/scene/scene_render_fixture.h"
#include "ui/zo_skeleton_animation.h"
#include "ui/zo_skeleton_data_cache.h"

namespace {

using eng::Color4B;

// The star skeleton: 18 stars in a row 750 above the root, spread over 768 across; its one
// animation lets them fall 1500 one after another.
const std::string kStar = std::string(TOVIRA_ASSET_ROOT) + "/game/skeleton/star/skeleton";

class ZoSkeletonRenderTest : public test::SceneRenderTest {
 protected:
  void TearDown() override {
    ZoSkeletonDataCache::getInstance()->removeAllSkeletonData();
    test::SceneRenderTest::TearDown();
  }
  // The star node placed on the scene at (x, y), scaled.
  ZoSkeletonAnimation* addStars(float x, float y, float scale) {
    ZoSkeletonAnimation* stars = ZoSkeletonAnimation::createWithFile(kStar);
    EXPECT_NE(stars, nullptr);
    if (stars == nullptr) return nullptr;
    stars->setPosition(x, y);
    stars->setScale(scale);
    scene_->addChild(stars);
    return stars;
  }
  // The pixel at world point (x, y).
  static Color4B at(const eng::Image& shot, int x, int y) {
    return shot.getPixel(x, test::kTargetSize - 1 - y);
  }
  static bool isStarYellow(Color4B c) { return c.r > 200 && c.g > 140 && c.b < 140; }
};

TEST_F(ZoSkeletonRenderTest, SetupPoseDrawsTheRowOfStarsAndASlotPicture) {
  // 768 across shrinks to 128; the row lands at 750 / 6 - 40 = 85.
  ZoSkeletonAnimation* stars = addStars(64, -40, 1.0f / 6);
  ASSERT_NE(stars, nullptr);
  stars->setSlotTexture("star02", test::solidTexture(64, 64, {255, 0, 0, 255}));
  eng::Image* shot = frame("zo_skeleton_star_row");
  ASSERT_NE(shot, nullptr);

  const test::InkCount ink = test::countInk(*shot, 0, 128 - 95, 128, 128 - 75);
  EXPECT_GT(ink.inside, 18 * 20) << "eighteen stars of about 10 x 10 points";
  EXPECT_EQ(ink.outside, 0);
  // Star 15 (218.3 across, full size) shows yellow at its centre; star 2 (-289.2) is red.
  EXPECT_TRUE(isStarYellow(at(*shot, 64 + 218 / 6, 85)));
  EXPECT_TRUE(test::colorNear(at(*shot, 13, 85), {255, 0, 0, 255}, 8));
}

TEST_F(ZoSkeletonRenderTest, SlotPicturesReplaceEachOtherAndTakeTheOwnPlacement) {
  ZoSkeletonAnimation* stars = addStars(64, 64, 1);
  ASSERT_NE(stars, nullptr);
  eng::Slot* slot = stars->getSkeleton().findSlot("star01");
  const eng::RegionPlacement own = slot->getAttachment()->getPlacement();
  eng::Texture2D* green = test::solidTexture(8, 4, {0, 255, 0, 255});
  stars->setSlotTexture("star01", test::solidTexture(8, 4, {255, 0, 0, 255}));
  stars->setSlotTexture("star01", green);
  EXPECT_EQ(stars->getSlotTextureCount(), 1u);
  ASSERT_NE(slot->getAttachment(), nullptr);
  EXPECT_EQ(slot->getAttachment()->getName(), "zoattachment");
  EXPECT_EQ(slot->getAttachment()->getTexture(), green);
  EXPECT_EQ(slot->getAttachment()->getPlacement().width, own.width);
  EXPECT_EQ(slot->getAttachment()->getPlacement().height, own.height);
  EXPECT_EQ(eng::findAtlasPageTexture("_slotTextureKey_"), nullptr) << "the key is gone again";

  // An image file, through the texture cache; the picture is the whole page image.
  stars->setSlotTexture("star02", kStar + ".png", "RGBA4444");
  EXPECT_EQ(stars->getSlotTextureCount(), 2u);
  ASSERT_NE(stars->getSkeleton().findSlot("star02")->getAttachment(), nullptr);
  EXPECT_EQ(stars->getSkeleton().findSlot("star02")->getAttachment()->getTexture()->getPixelsWide(),
            128);

  stars->clearSlotTexture("star01");
  EXPECT_EQ(slot->getAttachment(), nullptr);
  EXPECT_EQ(stars->getSlotTextureCount(), 1u);
}

// A picture that cannot be made (no such image, or a name too long for the atlas text)
// leaves the slot showing the picture it had.
TEST_F(ZoSkeletonRenderTest, APictureThatCannotBeMadeKeepsTheSlotsPicture) {
  ZoSkeletonAnimation* stars = addStars(64, -40, 1.0f / 6);
  ASSERT_NE(stars, nullptr);
  eng::Slot* slot = stars->getSkeleton().findSlot("star02");
  eng::Texture2D* red = test::solidTexture(64, 64, {255, 0, 0, 255});
  stars->setSlotTexture("star02", red);
  const eng::RegionAttachment* picture = slot->getAttachment();
  const std::string longName = std::string(500, 'a') + ".png";
  eng::registerAtlasPageTexture(longName, test::solidTexture(64, 64, {0, 0, 255, 255}));
  stars->setSlotTexture("star02", "no-such-image.png", "RGBA8888");
  stars->setSlotTexture("star02", longName, "RGBA8888");
  eng::removeAtlasPageTexture(longName);

  EXPECT_EQ(stars->getSlotTextureCount(), 1u);
  ASSERT_EQ(slot->getAttachment(), picture);
  EXPECT_EQ(slot->getAttachment()->getTexture(), red);
  eng::Image* shot = frame("zo_skeleton_kept_slot_picture");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(test::colorNear(at(*shot, 13, 85), {255, 0, 0, 255}, 8));
}

TEST_F(ZoSkeletonRenderTest, RainingStarsSpreadDownThePicture) {
  // 1500 tall shrinks to 125, centred.
  ZoSkeletonAnimation* stars = addStars(64, 64, 1.0f / 12);
  ASSERT_NE(stars, nullptr);
  stars->playAnimation("animation", true);
  frame("zo_skeleton_star_rain_start", 1.0f / 60);
  eng::Image* shot = frame("zo_skeleton_star_rain", 0.5f);
  ASSERT_NE(shot, nullptr);
  const test::InkCount upper = test::countInk(*shot, 0, 0, 128, 64);
  const test::InkCount lower = test::countInk(*shot, 0, 64, 128, 128);
  EXPECT_GT(upper.inside, 20);
  EXPECT_GT(lower.inside, 20);
  EXPECT_FALSE(stars->isSkeletonAniCompleted());
  EXPECT_EQ(stars->getAnimationName(), "animation");
}

}  // namespace
