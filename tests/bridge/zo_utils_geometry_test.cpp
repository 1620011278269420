/*
 * Checks the ZoUtils helpers for angles, rectangles, scene-tree walks, point arrays and bounded
 * random numbers. The number cases call the helpers directly, while the node cases share a
 * three-level tree whose scales, rotations, names and tags give each accumulated or searched
 * result a value of its own. Tests that need another node add it under the fixture's root, so it
 * inherits the root's position and scale.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "bridge/zo_utils.h"
#include "eng/scene/node.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ZoUtilsGeometry, DirectionsAreCountedCounterClockwiseFromTheXAxis) {
  struct Case {
    eng::Vec2 p1;
    float radians;
  };
  // Each angle is the direction from the origin to p1, kept within 0 up to a full turn, so (0,-1)
  // gives 3/4 of a turn and not a negative quarter. Two equal points give half a turn.
  const Case cases[] = {
      {{1, 0}, 0},    {{1, 1}, kPi / 4},       {{0, 1}, kPi / 2},      {{-1, 1}, 3 * kPi / 4},
      {{-1, 0}, kPi}, {{-1, -1}, 5 * kPi / 4}, {{0, -1}, 3 * kPi / 2}, {{1, -1}, 7 * kPi / 4},
      {{0, 0}, kPi},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ZoUtils::twoPointRadianNormal(c.p1, {0, 0}), c.radians, 1e-5)
        << c.p1.x << "," << c.p1.y;
    // Moving both points by (5,5) must not change the result, since only their difference counts.
    // The factor 57.29578 is 180 divided by pi.
    EXPECT_NEAR(ZoUtils::twoPointDegreeNormal(c.p1 + eng::Vec2(5, 5), {5, 5}),
                c.radians * 57.29578F, 1e-3);
  }
}

TEST(ZoUtilsGeometry, PlainRadianOfTheAxes) {
  EXPECT_FLOAT_EQ(ZoUtils::twoPointRadian({0, 3}, {0, 0}), 1.5707964F);
  // The plain version drops the sign: straight down gives the same quarter turn as straight up.
  EXPECT_FLOAT_EQ(ZoUtils::twoPointRadian({0, -3}, {0, 0}), 1.5707964F);
  EXPECT_FLOAT_EQ(ZoUtils::twoPointRadian({3, 0}, {0, 0}), 0);
  // Equal points give 0 here, unlike the half turn from twoPointRadianNormal.
  EXPECT_FLOAT_EQ(ZoUtils::twoPointRadian({0, 0}, {0, 0}), 0);
  EXPECT_FLOAT_EQ(ZoUtils::radianToDegree(1), 57.29578F);
  EXPECT_FLOAT_EQ(ZoUtils::degreeToRadian(180), 180 * 0.017453292F);
}

TEST(ZoUtilsGeometry, SubDegreeFoldsIntoHalfATurn) {
  // Each row holds two angles and the expected gap. 10 and 350 differ by 340, which is more than
  // half a turn, so the result is 360 - 340 = 20; 0 and 181 fold to 179 in the same way.
  const float cases[][3] = {{10, 350, 20}, {350, 10, 20}, {90, 0, 90}, {0, 90, 90},
                            {180, 0, 180}, {0, 180, 180}, {5, 5, 0},   {0, 181, 179}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ZoUtils::subDegree(c[0], c[1]), c[2]) << c[0] << " - " << c[1];
  }
}

TEST(ZoUtilsGeometry, ZoomKeepsTheCentre) {
  eng::Rect rect(10, 20, 100, 50);
  ZoUtils::zoomRect(rect, 2);
  // The centre is (60,45). The doubled size is 200 by 100, so the origin becomes 60 - 100 = -40
  // and 45 - 50 = -5.
  EXPECT_EQ(rect.origin, eng::Vec2(-40, -5));
  EXPECT_FLOAT_EQ(rect.size.width, 200);
  EXPECT_FLOAT_EQ(rect.size.height, 100);
}

// root (scale 2, at 100,100) > child (scale 0.5 x 3, rotated 30) > grandchild (hidden, tag 7)
class ZoUtilsNodes : public testing::Test {
 protected:
  ZoUtilsNodes() {
    root_->setPosition(100, 100);
    root_->setScale(2);
    // The root is turned through its X skew alone, and the world rotation is expected to include
    // it: 10 + 30 from the child = 40.
    root_->setRotationSkewX(10);
    child_->setScale(0.5F, 3);
    child_->setRotation(30);
    child_->setName("itemChild");
    child_->setTag(3);
    grandchild_->setTag(7);
    grandchild_->setName("itemGrand");
    grandchild_->setVisible(false);
    root_->addChild(child_);
    child_->addChild(grandchild_);
  }
  eng::RefPtr<eng::Node> root_ = eng::Node::create();
  eng::Node* child_ = eng::Node::create();
  eng::Node* grandchild_ = eng::Node::create();
};

TEST_F(ZoUtilsNodes, ScaleRotationAndVisibilityAccumulateUpTheTree) {
  // Scales multiply per axis along the parents: 2 * 0.5 = 1 for x and 2 * 3 = 6 for y, the
  // grandchild adding none of its own.
  EXPECT_EQ(ZoUtils::getNodeToWorldScale(grandchild_), eng::Vec2(1, 6));
  EXPECT_FLOAT_EQ(ZoUtils::getNodeToWorldRotation(grandchild_), 40);
  EXPECT_FALSE(ZoUtils::isVisibleInParent(grandchild_));
  EXPECT_TRUE(ZoUtils::isVisibleInParent(child_));
  // The child's own flag stays set, so the result can only change through its parent.
  root_->setVisible(false);
  EXPECT_FALSE(ZoUtils::isVisibleInParent(child_));
}

TEST_F(ZoUtilsNodes, SearchesPreferDirectChildrenThenGoDepthFirst) {
  eng::Node* second = eng::Node::create();
  second->setTag(7);
  second->setName("itemSecond");
  // Added after child_, this node would lose to the grandchild in a pure depth-first walk, as both
  // carry tag 7. It wins because the direct children are tried first.
  root_->addChild(second);
  EXPECT_EQ(ZoUtils::findChildByTag(root_.get(), 7), second) << "a direct child wins";
  EXPECT_EQ(ZoUtils::findChildByTag(child_, 7), grandchild_);
  EXPECT_EQ(ZoUtils::findChildByTag(root_.get(), 42), nullptr);
  EXPECT_EQ(ZoUtils::findChildByNameStartWith(root_.get(), "item"), child_);
  // No direct child's name starts with "itemG", so the search has to go down a level.
  EXPECT_EQ(ZoUtils::findChildByNameStartWith(root_.get(), "itemG"), grandchild_);
  EXPECT_EQ(ZoUtils::findChildByNameStartWith(root_.get(), "nothing"), nullptr);
  EXPECT_EQ(ZoUtils::findChildByTag(nullptr, 7), nullptr);
}

TEST_F(ZoUtilsNodes, BoxesInTheSceneFollowTheParents) {
  eng::Node* box = eng::Node::create();
  box->setContentSize({10, 20});
  box->setPosition(5, 5);
  // Clearing the skew keeps the box aligned with the axes, so its numbers are exact: the origin is
  // 100 + 2 * 5 = 110 and the size doubles to 20 by 40.
  root_->setRotationSkewX(0);
  root_->addChild(box);
  const eng::Rect world = ZoUtils::calculateAABBInWorld(box);
  EXPECT_EQ(world.origin, eng::Vec2(110, 110));
  EXPECT_FLOAT_EQ(world.size.width, 20);
  EXPECT_FLOAT_EQ(world.size.height, 40);
  // Without a parent there is nothing to accumulate, so the world box is the node's own bounding
  // box.
  EXPECT_EQ(ZoUtils::calculateAABBInWorld(root_.get()).origin, root_->getBoundingBox().origin);

  const eng::Rect combined = ZoUtils::combineAABBInWorld(eng::Rect(0, 0, 1, 1), box);
  EXPECT_EQ(combined.origin, eng::Vec2(0, 0));
  // The union reaches from (0,0) to the far corner of the box: 110 + 20 = 130 and 110 + 40 = 150.
  EXPECT_FLOAT_EQ(combined.getMaxX(), 130);
  EXPECT_FLOAT_EQ(combined.getMaxY(), 150);
  const eng::Rect listed = ZoUtils::combineAABBInWorld({box, nullptr, root_.get()});
  EXPECT_EQ(listed.origin, world.origin) << "the list ends at the first null";
  EXPECT_FLOAT_EQ(listed.size.width, world.size.width);
}

TEST_F(ZoUtilsNodes, AnchorChangesKeepTheNodeInPlace) {
  eng::Node* node = eng::Node::create();
  node->setContentSize({100, 40});
  node->setScale(2, 0.5F);
  node->setPosition(50, 60);
  node->setAnchorPoint({0.5F, 0.5F});
  root_->addChild(node);
  const eng::Rect before = node->getBoundingBox();
  ZoUtils::setNodeAnchorPoint(node, {0, 1});
  EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0, 1));
  // The scaled size is 200 by 20. Moving the anchor by -0.5 in x and +0.5 in y shifts the position
  // by -100 and +10, which leaves the drawn box where it was.
  EXPECT_EQ(node->getPosition(), eng::Vec2(50 - 100, 60 + 10));
  EXPECT_EQ(node->getBoundingBox().origin, before.origin);
}

TEST(ZoUtilsPoints, ClonesAreIndependentCopies) {
  ZoUtils::CcpArray points;
  points.push_back(std::make_unique<eng::Vec2>(1, 2));
  points.push_back(std::make_unique<eng::Vec2>(3, 4));
  std::unique_ptr<ZoUtils::CcpArray> copy = ZoUtils::cloneCcpArray(points);
  ASSERT_EQ(copy->size(), 2U);
  // Changing the original after cloning shows that the copy owns points of its own.
  points[0]->x = 9;
  EXPECT_EQ(*(*copy)[0], eng::Vec2(1, 2));
  ZoUtils::clearCcpArray(points);
  EXPECT_TRUE(points.empty());
  ZoUtils::releaseCcpArray(copy);
  // The pointer is passed by reference, so releasing also leaves the caller's variable null.
  EXPECT_EQ(copy, nullptr);
}

TEST(ZoUtilsRandom, RandomIntStaysBelowTheBound) {
  ZoUtils::randomize();
  // A bound of zero or less leaves no valid range, and the answer is 0.
  EXPECT_EQ(ZoUtils::randomInt(0), 0);
  EXPECT_EQ(ZoUtils::randomInt(-3), 0);
  for (int i = 0; i < 200; ++i) {
    const int value = ZoUtils::randomInt(5);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 5);
  }
}

}  // namespace
