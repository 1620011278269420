/*
 * Exercises the helpers that save and restore node properties, fade, move, delay, follow and
 * clone. The pattern is to set a node up, call one helper, step enough frames for its duration and
 * compare the result. Framework nodes carry saved values and an enabled state, plain engine nodes
 * do not, and many tests mix the two to show how far a helper reaches down the tree. Scales,
 * rotations and positions between nodes are worked out through their parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace {

using eng::Vec2;

// Turns seconds into frames at 60 per second: 0.25 gives 15 + 2 = 17. The two extra frames also
// make up for a fraction lost in the cast.
class ZoConveniences : public test::UiFixture {
 protected:
  // Frames enough for `seconds` of action time (the first step of an action counts no time).
  void runFor(float seconds) { frames(static_cast<int>(seconds * 60.0f) + 2); }
};

TEST_F(ZoConveniences, SavedPropertiesRestoreAtOnce) {
  test::ZoTestNode* node = addNode(10, 20);
  node->setScale(2.0f, 3.0f);
  node->setRotation(30.0f);
  node->setLocalZOrder(4);
  node->setGlobalZOrder(5.7f);
  node->setOpacity(90);
  node->saveCurrentProperties();
  EXPECT_EQ(node->getSavedGlobalZOrder(), 5) << "kept as an integer";

  // Every saved property is moved away from its saved value, so a restore that did nothing would
  // fail its check.
  node->setPosition(0, 0);
  node->setScale(1.0f);
  node->setRotation(0.0f);
  node->setLocalZOrder(0);
  node->setGlobalZOrder(0.0f);
  node->setVisible(false);
  node->setOpacity(255);
  // A duration of zero applies the value inside the call; the test steps no frame before checking.
  node->restoreSavedPosition(0.0f);
  node->restoreSavedScale(0.0f);
  node->restoreSavedRotation(0.0f);
  node->restoreSavedZOrder();
  node->restoreSavedGlobalZOrder();
  node->restoreSavedVisible();
  node->restoreSavedOpacity(0.0f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 20));
  EXPECT_EQ(node->getScaleX(), 2.0f);
  EXPECT_EQ(node->getScaleY(), 3.0f);
  EXPECT_EQ(node->getRotation(), 30.0f);
  EXPECT_EQ(node->getLocalZOrder(), 4);
  // The fraction of 5.7 was lost on saving, so the restore gives 5 and not the original value.
  EXPECT_EQ(node->getGlobalZOrder(), 5.0f);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getOpacity(), 90);
}

TEST_F(ZoConveniences, RestoreSavedOpacityAtOnceLeavesChildrenAlone) {
  test::ZoTestNode* node = addNode(0, 0);
  eng::Node* child = eng::Node::create();
  node->addChild(child);
  // Sets the saved value alone; the shown opacity changes in the next call.
  node->setSavedOpacity(40);
  node->setOpacityAndChildren(200);
  node->restoreSavedOpacity(0.0f);
  EXPECT_EQ(node->getOpacity(), 40);
  EXPECT_EQ(child->getOpacity(), 200);
}

TEST_F(ZoConveniences, AnimatedRestoresReachTheSavedValues) {
  test::ZoTestNode* node = addNode(0, 0);
  node->setSavedPosition({60, 30});
  node->setSavedScaleX(2.0f);
  node->setSavedScaleY(0.5f);
  node->setSavedRotation(90.0f);
  node->setSavedOpacity(100);
  // The four restores run side by side on the same node, so none may stop or replace another.
  node->restoreSavedPosition(0.5f);
  node->restoreSavedScale(0.5f);
  node->restoreSavedRotation(0.5f);
  node->restoreSavedOpacity(0.5f);
  // The first frame counts no time, so 15 of 30 frames have passed and x is near 30. One frame
  // moves the node 2 units, and the tolerance allows for about one frame either way.
  frames(16);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 2.5f) << "half way after half the time";
  runFor(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(60, 30));
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
  EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(ZoConveniences, RestoreWithEnabledStatesDuringAndAfter) {
  test::ZoTestNode* node = addNode(0, 0);
  test::ZoTestNode* child = addNode(0, 0, node);
  node->setSavedPosition({100, 0});
  int done = 0;
  // The arguments after the duration are the enabled state during the move, the state after it,
  // whether children follow, the delay and the callback.
  node->restoreSavedPosition(0.5f, false, true, true, 0.25f, [&done] { ++done; });
  frame();
  EXPECT_FALSE(node->isEnabled());
  EXPECT_FALSE(child->isEnabled()) << "recursive";
  // With the frame above this makes 13, and the delay lasts 15.
  frames(12);
  EXPECT_EQ(node->getPositionX(), 0.0f) << "still waiting out the delay";
  EXPECT_FALSE(node->isEnabled());
  // Delay and move take 45 frames together; 13 have run and 35 more follow.
  runFor(0.55f);  // the rest of the delay and the move
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
  EXPECT_TRUE(node->isEnabled());
  EXPECT_TRUE(child->isEnabled());
  EXPECT_EQ(done, 1);
}

TEST_F(ZoConveniences, SavedEnabledRecursion) {
  test::ZoTestNode* node = addNode(0, 0);
  test::ZoTestNode* child = addNode(0, 0, node);
  eng::Node* plain = eng::Node::create();
  node->addChild(plain);
  test::ZoTestNode* grandchild = addNode(0, 0, plain);

  // Changes saved flags and nothing else, on the node and its direct framework child.
  node->setSavedEnabled(false, true);
  EXPECT_FALSE(child->getSavedEnabled());
  EXPECT_TRUE(grandchild->getSavedEnabled()) << "one level only";

  // Each framework node takes its own saved flag here, and the search goes on through the plain
  // node. The grandchild still has its initial saved flag, true.
  node->restoreSavedEnabled(true);
  EXPECT_FALSE(node->isEnabled());
  EXPECT_FALSE(child->isEnabled());
  EXPECT_TRUE(grandchild->isEnabled()) << "restores its own saved flag";

  grandchild->setEnabled(false);
  // Saving also passes through the plain node, so the grandchild's disabled state is recorded.
  node->saveCurrentEnabled(true);
  node->setEnabled(true, true);
  // Switched on explicitly, so that the restore is what can turn it off again.
  grandchild->setEnabled(true);
  node->restoreSavedEnabled(true);
  EXPECT_FALSE(grandchild->isEnabled()) << "found below a plain node";
}

TEST_F(ZoConveniences, RecursiveEnableReachesFrameworkChildren) {
  test::ZoTestNode* node = addNode(0, 0);
  test::ZoTestNode* child = addNode(0, 0, node);
  test::ZoTestNode* grandchild = addNode(0, 0, child);
  eng::Node* group = eng::Node::create();
  node->addChild(group);
  // A framework node under a plain one: the recursion has to walk through nodes that have no
  // enabled state themselves.
  test::ZoTestNode* grouped = addNode(0, 0, group);
  // Without recursion the call stays on the node, which the child shows by remaining enabled.
  node->setEnabled(false, false);
  EXPECT_TRUE(child->isEnabled());
  node->setEnabled(false, true);
  EXPECT_FALSE(grandchild->isEnabled());
  EXPECT_FALSE(grouped->isEnabled()) << "found below a plain node, as restoring finds it";
  node->setEnabled(true, true);
  EXPECT_TRUE(grouped->isEnabled());
  node->setGrayEnabled(true, true);
  EXPECT_TRUE(grandchild->isGrayEnabled());
  EXPECT_TRUE(node->isGrayEnabled());
}

TEST_F(ZoConveniences, FadeTargetsByCode) {
  struct Case {
    // A negative number selects the target and makes the fade start from 0. For -300 the low byte
    // is -300 + 512 = 212.
    int opacity;
    std::uint8_t startsAt, endsAt;
  };
  // The node shows 120 and saved 80.
  const Case cases[] = {
      {-1, 0, 120},     // up to the present opacity
      {-2, 0, 80},      // up to the saved opacity
      {-300, 0, 212},   // another negative: its low byte, from 0
      {100, 120, 100},  // an opacity: from the present value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    test::ZoTestNode* node = addNode(0, 0);
    node->setOpacity(120);
    node->setSavedOpacity(80);
    node->runActionFadeTo(0.5f, c.opacity, 0.0f, false, 0, false);
    // Checked before any frame runs: the negative codes drop the opacity to 0 within the call,
    // while a plain opacity leaves the present 120 in place.
    EXPECT_EQ(node->getOpacity(), c.startsAt);
    runFor(0.5f);
    EXPECT_EQ(node->getOpacity(), c.endsAt);
    // Taken out of the scene so that each case works with its own fresh node.
    node->removeFromParent();
  }
}

TEST_F(ZoConveniences, FadeReachesChildrenOfANonCascadingNodeWithShowToDepth) {
  test::ZoTestNode* node = addNode(0, 0);
  node->setSavedOpacity(80);
  test::ZoTestNode* child = addNode(0, 0, node);
  child->setSavedOpacity(60);
  test::ZoTestNode* grandchild = addNode(0, 0, child);
  eng::Node* plain = eng::Node::create();
  node->addChild(plain);
  // Everything starts hidden, so visibility shows how deep the call reached.
  for (eng::Node* n : std::vector<eng::Node*>{node, child, grandchild, plain}) n->setVisible(false);

  // The third argument asks for the nodes to be shown, the fourth is how many levels of children
  // are included.
  node->runActionFadeInSavedOpacity(0.25f, 0.0f, true, 1, false);
  runFor(0.25f);
  EXPECT_EQ(node->getOpacity(), 80);
  EXPECT_EQ(child->getOpacity(), 60) << "a framework child fades to its own saved opacity";
  EXPECT_EQ(plain->getOpacity(), 255) << "a plain child has no saved opacity";
  EXPECT_TRUE(node->isVisible());
  EXPECT_TRUE(child->isVisible());
  EXPECT_TRUE(plain->isVisible());
  EXPECT_FALSE(grandchild->isVisible()) << "show reaches one level down";
  // The grandchild lies beyond the depth of 1, so neither its opacity nor its visibility is
  // touched.
  EXPECT_EQ(grandchild->getOpacity(), 255);
}

TEST_F(ZoConveniences, FadeOfACascadingNodeLeavesChildrenToTheCascade) {
  test::ZoTestNode* node = addNode(0, 0);
  node->setCascadeOpacityEnabled(true);
  test::ZoTestNode* child = addNode(0, 0, node);
  node->runActionFadeTo(0.25f, 50, 0.0f, false, 1, false);
  runFor(0.25f);
  EXPECT_EQ(node->getOpacity(), 50);
  // The child inherits 50 through the cascade. Fading it too would dim it twice, to about 50 * 50
  // / 255 = 10.
  EXPECT_EQ(child->getOpacity(), 255);
  EXPECT_EQ(child->getDisplayedOpacity(), 50);
}

TEST_F(ZoConveniences, NonCascadingLayerIsNotFadedItselfButItsChildrenAre) {
  test::ZoTestNode* layer = addNode(0, 0);
  // This type, together with cascading switched off, makes the fade skip the node's own opacity
  // and go to its children.
  layer->instanceType = ZoBase::kLayer;
  eng::Node* visible = eng::Node::create();
  eng::Node* hidden = eng::Node::create();
  hidden->setVisible(false);
  layer->addChild(visible);
  layer->addChild(hidden);
  // Duration and delay are 0.25 seconds each, and the third argument hides the nodes at the end.
  // The plain child is faded although the depth is 0.
  layer->runActionFadeOut(0.25f, 0.25f, true, 0, false);
  // This covers the delay, so the layer must still be showing.
  runFor(0.25f);
  EXPECT_TRUE(layer->isVisible());
  runFor(0.25f);
  EXPECT_FALSE(layer->isVisible()) << "hidden after delay + duration";
  EXPECT_EQ(layer->getOpacity(), 255);
  EXPECT_EQ(visible->getOpacity(), 0);
  EXPECT_FALSE(visible->isVisible()) << "plain children keep the hide flag";
  EXPECT_EQ(hidden->getOpacity(), 255) << "invisible plain children are left alone";

  layer->setVisible(false);
  layer->runActionFadeIn(0.25f, 0.0f, true, 1, false);
  // The child starts from 0, and its fade has not stepped yet.
  EXPECT_EQ(visible->getOpacity(), 0);
  runFor(0.25f);
  EXPECT_TRUE(layer->isVisible());
  // The layer read 255 after the fade-out and reads 0 now. As it does not cascade, this does not
  // dim its children.
  EXPECT_EQ(layer->getOpacity(), 0) << "the layer's own opacity stays";
  EXPECT_EQ(visible->getOpacity(), 255);
}

TEST_F(ZoConveniences, MovesInAndOut) {
  test::ZoTestNode* node = addNode(100, 100);
  node->runActionMoveIn(0.25f, {0, -50}, 0.1f);
  // The node jumps to its start plus the offset within the call, and stays hidden until the delay
  // of 0.1 seconds is over.
  EXPECT_EQ(node->getPosition(), Vec2(100, 50));
  EXPECT_FALSE(node->isVisible());
  // Delay and move together: 0.1 + 0.25 seconds.
  runFor(0.35f);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));

  node->runActionMoveOut(0.25f, {50, 0}, 0.0f);
  frames(10);
  EXPECT_GT(node->getPositionX(), 100.0f);
  runFor(0.25f);
  EXPECT_FALSE(node->isVisible());
  // The position is put back once the node is hidden, so showing it again finds it in its old
  // place.
  EXPECT_EQ(node->getPosition(), Vec2(100, 100)) << "back where it started";
}

TEST_F(ZoConveniences, DelaysAndRepeats) {
  test::ZoTestNode* node = addNode(0, 0);
  int delayed = 0, repeated = 0, forever = 0;
  node->runActionDelay(0.2f, [&delayed] { ++delayed; });
  node->runActionRepeat(0.1f, 3, [&repeated] { ++repeated; });
  node->runActionRepeatForever(0.25f, [&forever] { ++forever; });
  // In one second the delay fires once, the three repeats are done after 0.3 seconds, and the
  // endless one fires at 0.25, 0.5, 0.75 and 1.0.
  runFor(1.0f);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(forever, 4);

  // The endless repeat is still running, so the removal has to work beside other actions. This
  // node is the scene's one child, hence the count of 0.
  node->runActionDelayRemoveSelf(0.1f);
  runFor(0.1f);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ZoConveniences, GeometryBetweenNodes) {
  eng::Node* holder = eng::Node::create();
  holder->setPosition(100, 0);
  holder->setScale(2.0f);
  holder->setRotation(10.0f);
  scene_->addChild(holder);
  test::ZoTestNode* node = addNode(5, 5, holder);
  node->setScale(1.5f);
  node->setRotation(20.0f);
  eng::Node* other = eng::Node::create();
  other->setPosition(300, 300);
  other->setScale(3.0f);
  scene_->addChild(other);

  const Vec2 world = node->getPositionWorld();
  // World positions pass through the holder's scale and rotation, so they are compared with a
  // tolerance.
  EXPECT_TRUE(world.fuzzyEquals(holder->convertToWorldSpace({5, 5}), 1e-4f));
  EXPECT_TRUE(node->getPositionInNode(other).fuzzyEquals(other->convertToNodeSpace(world), 1e-4f));
  EXPECT_EQ(node->getScaleInNode(other), Vec2(1.0f, 1.0f));  // 2 * 1.5 over 3
  // The scale the node needs to look as large as the other one: 3 over the holder's 2.
  EXPECT_EQ(node->getScaleFromNode(other), Vec2(1.5f, 1.5f));
  // Into the other node: 10 + 20 - 0 = 30. The other way round: 0 minus the holder's 10 gives -10.
  EXPECT_FLOAT_EQ(node->getRotationInNode(other), 30.0f);
  EXPECT_FLOAT_EQ(node->getRotationFromNode(other), -10.0f);

  node->setPositionWorld({300, 300});
  EXPECT_TRUE(node->getPositionWorld().fuzzyEquals({300, 300}, 1e-3f));
  // The node lands on the holder's own origin, which is (100, 0) in the world, even though the
  // holder is its parent.
  node->setPositionFromNode(holder);
  EXPECT_TRUE(node->getPositionWorld().fuzzyEquals({100, 0}, 1e-3f));
}

TEST_F(ZoConveniences, FollowsAnotherNodeEveryFrameUntilStopped) {
  eng::Node* leader = eng::Node::create();
  leader->setPosition(50, 50);
  scene_->addChild(leader);
  eng::Node* holder = eng::Node::create();
  holder->setPosition(10, 0);
  scene_->addChild(holder);
  test::ZoTestNode* follower = addNode(0, 0, holder);

  // The two flags make the follower copy scale and rotation as well as position.
  follower->followNode(leader, {1, 2}, true, true);
  EXPECT_EQ(follower->getFollowingNode(), leader);
  leader->setPosition(70, 80);
  leader->setScale(2.0f);
  leader->setRotation(45.0f);
  frame();
  // The leader's (70, 80) is (60, 80) in the holder, which stands at (10, 0); the offset (1, 2)
  // makes (61, 82).
  EXPECT_EQ(follower->getPosition(), Vec2(61, 82)) << "in the follower's parent space + offset";
  EXPECT_EQ(follower->getScaleX(), 2.0f);
  EXPECT_EQ(follower->getRotation(), 45.0f);

  // A null leader ends the following, and the last position stays.
  follower->followNode(nullptr, Vec2::ZERO, false, false);
  leader->setPosition(0, 0);
  frame();
  EXPECT_EQ(follower->getPosition(), Vec2(61, 82));
}

TEST_F(ZoConveniences, CallerDataAndUserRefOwnership) {
  test::ZoTestNode* node = addNode(0, 0);
  EXPECT_EQ(node->getUserTag(), -1.0f);
  eng::RefPtr<eng::Node> object = eng::Node::create();
  // Counted while the test's own reference exists, so the difference below belongs to the node.
  const unsigned before = object->getReferenceCount();
  node->setUserRef(object);
  EXPECT_EQ(object->getReferenceCount(), before + 1);
  // Setting null gives the node's reference back; otherwise the object would never be freed.
  node->setUserRef(nullptr);
  EXPECT_EQ(object->getReferenceCount(), before);
}

class ZoCloning : public test::UiFixture {};

TEST_F(ZoCloning, CopyPropertiesWithAndWithoutTouch) {
  test::ZoTestNode* src = addNode(10, 20);
  src->setScale(2.0f, 3.0f);
  src->setAnchorPoint({0.5f, 0.5f});
  src->setName("src");
  // Installing a click callback makes the node clickable by itself, which the checks below depend
  // on.
  src->setOnClick([](eng::Node*, ZoTouchEvent*) {});
  src->setEffectOpacity(10);
  src->setZoomAble(true);
  src->setCustomizeTouchRect({1, 2, 3, 4}, false);
  src->setUserTag(7.0f);
  src->setEnabled(false);
  src->setRelativeMove(false);

  for (const bool withTouch : {false, true}) {
    SCOPED_TRACE(withTouch);
    // A new target for each round, so settings copied in one cannot show up in the other.
    eng::RefPtr<test::ZoTestNode> dst = test::ZoTestNode::create();
    ZoBase::copyProperties(src, dst, withTouch);
    EXPECT_EQ(dst->getPosition(), Vec2(10, 20));
    EXPECT_EQ(dst->getScaleY(), 3.0f);
    EXPECT_EQ(dst->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(dst->getName(), "src");
    // The custom touch rectangle is copied in both rounds, while clicking, zooming and the pressed
    // opacity depend on the flag. Without it the pressed opacity keeps its default of 200.
    EXPECT_TRUE(dst->isCustomizeTouchRectEnabled());
    EXPECT_EQ(dst->getCustomizeTouchRect().size.height, 4.0f);
    EXPECT_EQ(dst->getUserTag(), 7.0f);
    EXPECT_FALSE(dst->isEnabled());
    EXPECT_FALSE(dst->isRelativeMove());
    EXPECT_EQ(dst->isClickAble(), withTouch);
    EXPECT_EQ(dst->isZoomAble(), withTouch);
    EXPECT_EQ(dst->getEffectOpacity(), withTouch ? 10 : 200);
  }
}

TEST_F(ZoCloning, CloneSubNodesAndCloneToNode) {
  test::ZoTestNode* src = addNode(0, 0);
  test::ZoTestNode* child = addNode(5, 5, src, 3);
  child->setTag(42);
  addNode(0, 0, child);                   // grandchild
  src->addChild(eng::Node::create(), 1);  // a plain kind with nothing to copy

  eng::RefPtr<test::ZoTestNode> dst = test::ZoTestNode::create();
  ZoBase::cloneSubNodes(src, dst, true, true);
  // Of the two children the plain one is left out, so one copy arrives.
  ASSERT_EQ(dst->getChildrenCount(), 1u);
  eng::Node* copied = dst->getChildByTag(42);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getLocalZOrder(), 3);
  EXPECT_EQ(copied->getPosition(), Vec2(5, 5));
  EXPECT_EQ(copied->getChildrenCount(), 1u) << "framework grandchildren come along";

  eng::Node* target = eng::Node::create();
  target->setPosition(50, 50);
  target->setScale(0.5f);
  scene_->addChild(target);
  child->setRotation(15.0f);
  // The clone keeps its place, size and angle in the world although its new parent is shifted and
  // scaled.
  ZoBase* placed = child->cloneToNode(target, -99999, false, true);
  ASSERT_NE(placed, nullptr);
  eng::Node* node = placed->nodeInstance();
  EXPECT_EQ(node->getParent(), target);
  EXPECT_EQ(node->getLocalZOrder(), 3) << "-99999 keeps the own z-order";
  // The child is at (5, 5) in the world, so in the target it is (5 - 50) / 0.5 = -90 on each axis.
  // Its scale becomes 1 / 0.5 = 2.
  EXPECT_TRUE(node->getPosition().fuzzyEquals({-90, -90}, 1e-3f));
  EXPECT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getRotation(), 15.0f);
}

}  // namespace
