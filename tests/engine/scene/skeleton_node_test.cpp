/*
 * Plays the "jump", "walk" and "left" animations of a test skeleton on a node in a running scene
 * and checks pose, bounds, listener events and refused names. Time passes only through frames(),
 * which draws director frames of 1/60 s, so the counts in the tests stand for seconds. Jump lifts
 * the root 100 units in one second, and the expected heights follow from that.
 */
#include "eng/scene/skeleton_node.h"

#include <gtest/gtest.h>

#include "eng/scene/scene.h"
#include "engine/scene/director_fixture.h"
#include "engine/skeleton/skeleton_test_support.h"

namespace {

class SkeletonNodeTest : public test::DirectorFixture {
 protected:
  // The scene runs before the node joins it. A fatal failure here makes GoogleTest skip the test
  // body, so the tests use node_ without a null check.
  void SetUp() override {
    DirectorFixture::SetUp();
    scene_ = eng::Scene::create();
    runScene(scene_.get());
    node_ = eng::SkeletonNode::createWithData(test::makeSkeletonData().get());
    ASSERT_NE(node_, nullptr);
    scene_->addChild(node_.get());
  }
  void TearDown() override {
    node_.reset();
    scene_.reset();
    DirectorFixture::TearDown();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) director().drawFrame(1.0f / 60);
  }
  [[nodiscard]] float rootY() const { return node_->getSkeleton().getBones().front().getWorldY(); }

  eng::RefPtr<eng::Scene> scene_;
  eng::RefPtr<eng::SkeletonNode> node_;
};

TEST_F(SkeletonNodeTest, PlaysOnlyWhileRunningAndAgainAfterACleanRemoval) {
  node_->setAnimation(0, "jump", false);
  frames(30);
  EXPECT_NEAR(rootY(), 50, 1e-2);
  node_->removeFromParent();  // with cleanup: its timers are gone
  frames(6);
  EXPECT_NEAR(rootY(), 50, 1e-2) << "not running";
  // Time off the scene is not caught up: six frames after the return add 0.1 s, from 50 to 60 and
  // not to 70.
  scene_->addChild(node_.get());
  frames(6);
  EXPECT_NEAR(rootY(), 60, 1e-2);
}

TEST_F(SkeletonNodeTest, BoundsFollowThePoseAndTheNodeTransform) {
  node_->setPosition(100, 50);
  node_->setScale(2);
  const eng::Rect setup = node_->getSkeletonBounds();
  EXPECT_GT(setup.size.width, 0);
  const eng::Rect box = node_->getBoundingBox();
  EXPECT_NEAR(box.origin.x, 100 + 2 * setup.origin.x, 1e-3);
  EXPECT_NEAR(box.size.height, 2 * setup.size.height, 1e-3);
  node_->setAnimation(0, "jump", false);
  frames(60);
  // Sixty frames are one second, so the jump has raised the bounds by 100 in skeleton units; the
  // node's scale of 2 doubles that in the bounding box below.
  EXPECT_NEAR(node_->getSkeletonBounds().origin.y, setup.origin.y + 100, 1e-2);
  // Through a Node pointer too.
  const eng::Node& plain = *node_;
  EXPECT_NEAR(plain.getBoundingBox().origin.y, 50 + 2 * (setup.origin.y + 100), 1e-1);
}

TEST_F(SkeletonNodeTest, TrackListenersHearOnlyTheirEntryUntilItIsDisposed) {
  std::vector<eng::AnimationEventType> heard;
  std::vector<std::string> all;
  node_->setAnimationListener([&](eng::TrackEntry& entry, eng::AnimationEventType,
                                  const eng::SkeletonEvent*,
                                  int) { all.push_back(entry.getAnimation().getName()); });
  eng::TrackEntry* jump = node_->setAnimation(0, "jump", false);
  node_->setTrackListener(jump, [&](eng::TrackEntry&, eng::AnimationEventType type,
                                    const eng::SkeletonEvent*, int) { heard.push_back(type); });
  node_->setAnimation(1, "walk", true);
  frames(61);
  node_->setAnimation(0, "left", false);
  using Type = eng::AnimationEventType;
  // No frame is drawn after "left" is set, so the last three events arrive within that
  // setAnimation call. Complete comes from the 61 frames, just past the one-second jump.
  EXPECT_EQ(heard, (std::vector<Type>{Type::Complete, Type::Interrupt, Type::End, Type::Dispose}));
  EXPECT_GT(all.size(), heard.size()) << "the shared listener hears every track";
  frames(61);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(SkeletonNodeTest, UnknownNamesChangeNothing) {
  EXPECT_EQ(node_->setAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(node_->addAnimation(0, "fly", true), nullptr);
  // One unknown name of the pair is enough to refuse the mix.
  EXPECT_FALSE(node_->setMix("walk", "fly", 1));
  EXPECT_TRUE(node_->setMix("walk", "jump", 1));
  EXPECT_FALSE(node_->setSkin("none"));
  EXPECT_TRUE(node_->setSkin("gloves"));
  EXPECT_EQ(eng::SkeletonNode::createWithFile("none.json", "none.atlas"), nullptr);
  EXPECT_EQ(eng::SkeletonNode::createWithData(nullptr), nullptr);
}

}  // namespace
