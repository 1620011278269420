#include "eng/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_test_support.h"

namespace {

using eng::Bone;
using eng::Skeleton;
using eng::Vec2;

using SkeletonPoseTest = test::SkeletonTest;

TEST_F(SkeletonPoseTest, BoneChainCarriesParentTransforms) {
  Skeleton skeleton(test::makeSkeletonData());
  skeleton.updateWorldTransform();
  const Bone* upper = skeleton.findBone("upper");
  const Bone* lower = skeleton.findBone("lower");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->getParent(), upper);
  // The upper bone points up from (10, 20); the lower one sits 50 along it, turned back
  // to the x axis and stretched twice along it.
  EXPECT_NEAR(upper->getWorldX(), 10, 1e-4);
  EXPECT_NEAR(upper->getWorldY(), 20, 1e-4);
  EXPECT_NEAR(upper->getWorldRotationX(), 90, 1e-4);
  EXPECT_NEAR(lower->getWorldX(), 10, 1e-4);
  EXPECT_NEAR(lower->getWorldY(), 70, 1e-4);
  EXPECT_NEAR(lower->getA(), 2, 1e-5);
  EXPECT_NEAR(lower->getB(), 0, 1e-5);
  EXPECT_NEAR(lower->getC(), 0, 1e-5);
  EXPECT_NEAR(lower->getD(), 1, 1e-5);
  EXPECT_NEAR(lower->getWorldScaleX(), 2, 1e-5);
  const Vec2 world = lower->localToWorld({10, 5});
  EXPECT_NEAR(world.x, 30, 1e-4);
  EXPECT_NEAR(world.y, 75, 1e-4);
  const Vec2 back = lower->worldToLocal(world);
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST_F(SkeletonPoseTest, PositionAndFlipsMoveTheWholeChain) {
  Skeleton skeleton(test::makeSkeletonData());
  skeleton.setPosition({100, 200});
  skeleton.setFlipX(true);
  skeleton.updateWorldTransform();
  const Bone* lower = skeleton.findBone("lower");
  EXPECT_NEAR(lower->getWorldX(), 90, 1e-4);
  EXPECT_NEAR(lower->getWorldY(), 270, 1e-4);
  EXPECT_NEAR(lower->getA(), -2, 1e-5);  // mirrored: the stretched axis points left
  skeleton.setFlipX(false);
  skeleton.setFlipY(true);
  skeleton.updateWorldTransform();
  EXPECT_NEAR(lower->getWorldX(), 110, 1e-4);
  EXPECT_NEAR(lower->getWorldY(), 130, 1e-4);
}

TEST_F(SkeletonPoseTest, BoundsHoldEveryShownRegion) {
  Skeleton skeleton(test::makeSkeletonData());
  skeleton.updateWorldTransform();
  // body: the trimmed 16 x 8 part of its region around (10, 20), turned upright -> x 6..14,
  // y 12..28; hand: 8 x 8 placed 4 along the stretched lower bone -> x 10..26, y 66..74.
  const eng::Rect bounds = skeleton.getBounds();
  EXPECT_NEAR(bounds.getMinX(), 6, 1e-4);
  EXPECT_NEAR(bounds.getMinY(), 12, 1e-4);
  EXPECT_NEAR(bounds.getMaxX(), 26, 1e-4);
  EXPECT_NEAR(bounds.getMaxY(), 74, 1e-4);
  ASSERT_TRUE(skeleton.setAttachment("hand", ""));
  EXPECT_NEAR(skeleton.getBounds().getMaxY(), 28, 1e-4);
  ASSERT_TRUE(skeleton.setAttachment("body", ""));
  EXPECT_EQ(skeleton.getBounds(), eng::Rect::ZERO);
}

TEST_F(SkeletonPoseTest, TrimmedRegionCoversOnlyItsPackedPart) {
  Skeleton skeleton(test::makeSkeletonData());
  ASSERT_TRUE(skeleton.setAttachment("hand", ""));
  skeleton.findBone("upper")->setRotation(0);
  skeleton.updateWorldTransform();
  // "red" is 16 x 8 of a 20 x 10 original, 2 from the left and 1 from the bottom: on a
  // 20 x 10 attachment it covers x -8..8 and y -4..4 around the bone at (10, 20).
  const eng::Rect bounds = skeleton.getBounds();
  EXPECT_NEAR(bounds.getMinX(), 2, 1e-4);
  EXPECT_NEAR(bounds.getMaxX(), 18, 1e-4);
  EXPECT_NEAR(bounds.getMinY(), 16, 1e-4);
  EXPECT_NEAR(bounds.getMaxY(), 24, 1e-4);
}

// Bones and slots found by name are the skeleton's own, at the file's place; a name the file
// does not hold, or the name of the other kind, finds nothing.
TEST_F(SkeletonPoseTest, BonesAndSlotsByName) {
  Skeleton skeleton(test::makeSkeletonData());
  const auto& bones = skeleton.getBones();
  const auto& slots = skeleton.getSlots();
  EXPECT_EQ(skeleton.findBone("root"), &bones[0]);
  EXPECT_EQ(skeleton.findBone("lower"), &bones[2]);
  EXPECT_EQ(skeleton.findSlot("body"), &slots[0]);
  EXPECT_EQ(skeleton.findSlot("hand"), &slots[1]);
  for (const char* name : {"", "tail", "Root", "hand"}) EXPECT_EQ(skeleton.findBone(name), nullptr);
  for (const char* name : {"", "tail", "lower"}) EXPECT_EQ(skeleton.findSlot(name), nullptr);
  const eng::SkeletonEventData* step = skeleton.getData().findEvent("step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->name, "step");
  EXPECT_EQ(skeleton.getData().findEvent("boom"), nullptr);
}

TEST_F(SkeletonPoseTest, SkinsAndAttachmentsByName) {
  Skeleton skeleton(test::makeSkeletonData());
  eng::Slot* hand = skeleton.findSlot("hand");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand->getAttachment(), nullptr);
  EXPECT_EQ(hand->getAttachment()->getPath(), "blue");

  // The gloves skin has its own "blue"; the default skin still answers for "fist".
  ASSERT_TRUE(skeleton.setSkin("gloves"));
  EXPECT_EQ(hand->getAttachment()->getPath(), "red");
  EXPECT_FLOAT_EQ(hand->getAttachment()->getPlacement().width, 6);
  EXPECT_TRUE(skeleton.setAttachment("hand", "fist"));
  EXPECT_FLOAT_EQ(hand->getAttachment()->getPlacement().width, 4);
  EXPECT_FALSE(skeleton.setAttachment("hand", "sword"));
  EXPECT_FALSE(skeleton.setAttachment("tail", "fist"));
  EXPECT_FALSE(skeleton.setSkin("armour"));
  EXPECT_EQ(skeleton.getSkin()->getName(), "gloves");

  hand->setColor({1, 0, 0, 1});
  skeleton.findBone("lower")->setX(0);
  skeleton.setToSetupPose();
  EXPECT_FLOAT_EQ(skeleton.findBone("lower")->getX(), 50);
  EXPECT_NEAR(hand->getColor().a, 128.0f / 255, 1e-6);
  EXPECT_FLOAT_EQ(hand->getAttachment()->getPlacement().width, 6);  // the gloves' blue again
}

}  // namespace
