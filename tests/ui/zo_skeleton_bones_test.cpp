/*
 * Checks where bones, slots and attachments end up in skeleton, parent and world space, and what
 * relies on those places: bound nodes, content rectangles and touches. The expected numbers are
 * worked out by hand from the fixture's small skeleton and from the position and scale given to
 * the node. The last test follows a clone's data, look and touch state through the different ways
 * a node can hold its skeleton data.
 */
#include <gtest/gtest.h>

#include "ui/zo_skeleton_fixture.h"

namespace {

using ZoSkeletonBonesTest = test::ZoSkeletonFixture;

void expectNear(eng::Vec2 actual, eng::Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void expectNear(const eng::Rect& actual, const eng::Rect& expected) {
  expectNear(actual.origin, expected.origin);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

// Set up: "upper" at (10, 20) turned 90 degrees; "lower" 50 along it, at (10, 70), turned
// back and stretched 2 along x. "jump" lifts the root 100 in 1 s.
TEST_F(ZoSkeletonBonesTest, BoundNodesFollowTheMovingBoneInTheirParentSpace) {
  ZoSkeletonAnimation* node = addSkeleton(100, 200);
  eng::Node* holder = eng::Node::create();
  holder->setPosition(10, 10);
  holder->setScale(0.5f);
  scene_->addChild(holder);
  eng::Node* follower = eng::Node::create();
  holder->addChild(follower);
  // The follower takes the bone's position and scale but not its rotation. The offset of 5 is
  // added along the skeleton's x axis, not along the turned and stretched bone: 100 + 10 + 5 =
  // 115.
  node->bindNodeToBone(follower, "lower", {5, 0}, false, 0, true, 1.5f);
  // A node bound before it has a parent is kept and waits.
  eng::RefPtr<eng::Node> turner = eng::Node::create();
  node->bindNodeToBone(turner.get(), "upper", {0, 0}, true, 10);
  eng::Node* waiting = turner.get();
  // Gives up the test's reference, and the drain below gives up the pool's. From here the binding
  // alone keeps the node alive, and the raw pointer stays valid because of it.
  turner.reset();
  eng::AutoreleasePool::getInstance().drain();

  node->playAnimation("jump", false);
  frames(30);  // the root is 50 up
  // lower at (10, 120) in the skeleton, (115, 320) in the scene with the offset.
  expectNear(follower->getPosition(), {(115 - 10) / 0.5f, (320 - 10) / 0.5f}, 1e-2f);
  // The bone's scale times the binding's 1.5, divided by the holder's 0.5 to cancel what the
  // parent adds: 2 * 1.5 / 0.5 = 6 across and 3 up.
  EXPECT_NEAR(follower->getScaleX(), 2 * 1.5f / 0.5f, 1e-4);
  EXPECT_NEAR(follower->getScaleY(), 1 * 1.5f / 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(follower->getRotation(), 0) << "rotation not followed";

  // With a parent the waiting node is placed from the next frames on, without being bound again.
  scene_->addChild(waiting);
  frames(30);
  expectNear(follower->getPosition(), {(115 - 10) / 0.5f, (370 - 10) / 0.5f}, 1e-2f);
  // The root is now 100 up, so "upper" stands at (10, 120) in the skeleton and at (110, 320) in
  // the scene.
  expectNear(waiting->getPosition(), {110, 320}, 1e-2f);
  // The bone's 90 degrees change sign for the node, and the binding's own 10 are added afterwards,
  // giving -80.
  EXPECT_NEAR(waiting->getRotation(), -90 + 10, 1e-3) << "bones turn the other way";

  // Unbinding leaves the node where it last stood. "left" then moves the root sideways, so a
  // binding still at work would show in x.
  node->removeBindNode(follower);
  const eng::Vec2 left = follower->getPosition();
  node->playAnimation("left", false);
  frames(3);
  EXPECT_EQ(follower->getPosition(), left);
  EXPECT_NE(waiting->getPosition().x, 110) << "the other binding goes on";
}

// The plain getters answer in skeleton units and ignore the node's scale, while the World ones
// apply its position and scale. For "lower" at (10, 70) that gives 100 + 2 * 10 = 120 and 200 + 2
// * 70 = 340.
TEST_F(ZoSkeletonBonesTest, BoneAndSlotGeometry) {
  ZoSkeletonAnimation* node = addSkeleton(100, 200);
  node->setScale(2);
  expectNear(node->getBonePosition("lower"), {10, 70});
  expectNear(node->getBoneWorldPosition("lower"), {120, 340});
  // An unknown bone gives the zero point, which a real bone may also have. Slot info returns an
  // empty optional instead, so there the two cases can be told apart.
  expectNear(node->getBonePosition("none"), {0, 0});
  // The hand's picture sits 4 along the stretched lower bone.
  expectNear(node->getSlotPosition("hand"), {18, 70});
  expectNear(node->getSlotWorldPosition("hand"), {136, 340});
  const std::optional<ZoSlotInfo> body = node->getSlotInfo("body");
  ASSERT_TRUE(body.has_value());
  expectNear(body->position, {10, 20});
  EXPECT_NEAR(body->rotation, -90, 1e-3);
  // The size is the attachment's own, before the bone turns it. It is not the upright extent that
  // goes into the skeleton bounds.
  EXPECT_EQ(body->size, eng::Size(20, 10));
  EXPECT_FALSE(node->getSlotInfo("none").has_value());
  // Content (6, 12, 20, 62): the body at 4 / 20 across and 8 / 62 up.
  expectNear(node->getSlotAnchorPoint("body"), {4.0f / 20, 8.0f / 62});
}

// The union of body and hand spans x 6..26 and y 12..74, which is (6, 12, 20, 62). The bounding
// box puts this in the parent's space, with 300 + 2 * 6 = 312 and 400 + 2 * 12 = 424.
TEST_F(ZoSkeletonBonesTest, ContentRectanglesComeFromTheShownAttachments) {
  ZoSkeletonAnimation* node = addSkeleton(300, 400);
  node->setScale(2);
  // Body turned upright around (10, 20): x 6..14, y 12..28; hand x 10..26, y 66..74.
  expectNear(node->getSkeletonBounds(), {6, 12, 20, 62});
  expectNear(node->getBoundingBox(), {312, 424, 40, 124});
  expectNear(node->getContentRectInNode(), {6, 12, 20, 62});
  EXPECT_NEAR(node->getContentScaleSize().width, 40, 1e-3);
  eng::Node* holder = eng::Node::create();
  // Cancels the node's own position, so the world rectangle is just the bounds times 2. Parent and
  // world space now give different answers.
  holder->setPosition(-300, -400);
  scene_->addChild(holder);
  // Holds the node while it has no parent, because leaving the old one may drop the last reference
  // to it.
  node->retain();
  node->removeFromParent();
  holder->addChild(node);
  node->release();
  expectNear(node->getContentRectInWorld(), {12, 24, 40, 124});
}

// Taps are given in scene coordinates and come back to skeleton units as (x - 300) / 2 and (y -
// 400) / 2. By default the box around the attachments decides, including the empty space between
// them.
TEST_F(ZoSkeletonBonesTest, TouchesHitTheSkeletonBoundsOrTheTouchSize) {
  ZoSkeletonAnimation* node = addSkeleton(300, 400);
  node->setScale(2);
  int clicks = 0;
  node->setOnClick([&](eng::Node*, ZoTouchEvent*) { ++clicks; });
  tap({320, 480});  // skeleton (10, 40): between body and hand, inside the box
  EXPECT_EQ(clicks, 1);
  tap({360, 480});  // skeleton (30, 40)
  tap({300, 400});  // the node's origin, below the box
  EXPECT_EQ(clicks, 1);

  node->setTouchAbleSize({20, 20});  // around the origin (anchor 0, 0): up to 20 each way
  // This is (15, 15) in skeleton units, which lies in the old box too. The tap at (10, 40) below
  // tells the areas apart: inside the box, but more than 20 above the origin.
  tap({300 + 2 * 15, 400 + 2 * 15});
  EXPECT_EQ(clicks, 2);
  tap({320, 480});
  EXPECT_EQ(clicks, 2) << "the box no longer counts";
}

TEST_F(ZoSkeletonBonesTest, ClonesKeepDataFilesLookAndTouch) {
  ZoSkeletonAnimation* node = addSkeleton(50, 60);
  node->setScale(2, 3);
  node->setOpacity(128);
  node->setColor(eng::Color3B::RED);
  node->setOnClick([](eng::Node*, ZoTouchEvent*) {});
  // Changes only the recorded names. The clone still shares the loaded entry and carries these
  // names along, so they are not used to load anything here.
  node->setSkeletonDataFile("hero.json");
  node->setAtlasFile("hero.atlas");
  test::ZoTestNode* badge = test::ZoTestNode::create();
  node->addChild(badge, 3, 9);

  auto* copy = dynamic_cast<ZoSkeletonAnimation*>(node->clone(true, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getZoSkeletonData(), node->getZoSkeletonData());
  EXPECT_EQ(copy->getSkeletonDataFile(), "hero.json");
  EXPECT_EQ(copy->getAtlasFile(), "hero.atlas");
  EXPECT_EQ(copy->getPosition(), eng::Vec2(50, 60));
  EXPECT_EQ(copy->getScaleY(), 3);
  EXPECT_EQ(copy->getOpacity(), 128);
  EXPECT_EQ(copy->getColor(), eng::Color3B::RED);
  EXPECT_TRUE(copy->isClickAble());
  ASSERT_EQ(copy->getChildrenCount(), 1u);
  EXPECT_EQ(copy->getChildren()[0]->getTag(), 9);
  // With both flags false the click state is not carried over.
  ZoBase* untouchable = node->clone(false, false);
  ASSERT_NE(untouchable, nullptr);
  EXPECT_FALSE(untouchable->isClickAble());

  // Borrows the parsed data without its shared entry, yet keeps the recorded file names. The first
  // flag decides about the look: opacity is 255 without it and 128 with it.
  ZoSkeletonAnimation* onData = node->cloneWithSkeletonData(false, false);
  EXPECT_EQ(&onData->getSkeletonData(), &node->getSkeletonData());
  EXPECT_EQ(onData->getZoSkeletonData(), nullptr);
  EXPECT_EQ(onData->getSkeletonDataFile(), "hero.json");
  EXPECT_EQ(onData->getOpacity(), 255);
  EXPECT_EQ(node->cloneWithSkeletonData(true, false)->getOpacity(), 128);

  // The clone of a node that owns its data parses the files again, so each of the two owns a
  // separate copy and neither depends on the other's lifetime.
  ZoSkeletonAnimation* own = ZoSkeletonAnimation::createWithOwnFiles(jsonFile_, atlasFile_);
  auto* ownCopy = dynamic_cast<ZoSkeletonAnimation*>(own->clone(true, false));
  ASSERT_NE(ownCopy, nullptr);
  EXPECT_TRUE(ownCopy->isOwnsSkeletonData());
  EXPECT_EQ(ownCopy->getSkeletonDataFile(), jsonFile_);
  EXPECT_NE(&ownCopy->getSkeletonData(), &own->getSkeletonData()) << "read again for itself";

  // The source only borrows its data, so the clone borrows the same object.
  auto* rawCopy = dynamic_cast<ZoSkeletonAnimation*>(onData->clone(true, false));
  ASSERT_NE(rawCopy, nullptr);
  EXPECT_EQ(&rawCopy->getSkeletonData(), &node->getSkeletonData());
}

}  // namespace
