/*
 * Checks how an animation timeline binds its tracks to widgets, moves them and lets go of them
 * again. The fixture builds a layout with two tagged widgets and a 60-frame timeline. Most tests
 * clone that timeline and run the clone on a node, which binds each track to a widget, then jump
 * to a frame or step through frames and read the widget positions. Positions are interpolated
 * linearly between keys, so the expected values follow from the frame number.
 */
#include "ui/zo_action_timeline.h"

#include <gtest/gtest.h>

#include "eng/action/move_actions.h"
#include "eng/timeline/property_frames.h"
#include "ui/ui_fixture.h"

namespace {

// A position timeline of the animation tag through (frame, x, y) key frames.
eng::Timeline* positions(int tag, std::initializer_list<std::tuple<int, float, float>> keys) {
  eng::Timeline* timeline = eng::Timeline::create();
  if (timeline == nullptr) return nullptr;
  timeline->setActionTag(tag);
  // An empty list gives a timeline without key frames, which the range test below relies on.
  for (const auto& [index, x, y] : keys) {
    eng::PositionFrame* frame = eng::PositionFrame::create();
    if (frame == nullptr) continue;
    frame->setFrameIndex(index);
    frame->setPosition({x, y});
    timeline->addFrame(frame);
  }
  return timeline;
}

class ZoActionTimelineTest : public test::UiFixture {
 protected:
  // A layout stand-in with widgets of animation tags 1 and 2 (named "one", "two"), and a
  // timeline of 60 frames moving them: 1 from (0, 0) to (60, 0), 2 from (0, 10) to (0, 70).
  void SetUp() override {
    UiFixture::SetUp();
    layout_ = addNode(0, 0);
    one_ = widget(1, "one");
    two_ = widget(2, "two");
    timeline_ = ZoActionTimeline::create();
    timeline_->setDuration(60);
    timeline_->addTimeline(positions(1, {{0, 0, 0}, {60, 60, 0}}));
    timeline_->addTimeline(positions(2, {{0, 0, 10}, {60, 0, 70}}));
    timeline_->addAnimationInfo({"late", 40, 60});
  }
  test::ZoTestNode* widget(int tag, const char* name, eng::Node* parent = nullptr) {
    test::ZoTestNode* node = addNode(0, 0, parent != nullptr ? parent : layout_);
    node->setAnimationActionTag(tag);
    node->setName(name);
    return node;
  }
  // A clone of the timeline tagged as a layout timeline, running on the node.
  ZoActionTimeline* runClone(eng::Node* node) {
    ZoActionTimeline* clone = timeline_->clone();
    // The tag is what lets a test ask the node later whether the clone is still running on it.
    clone->setTag(ZoActionTimeline::kActionTag);
    node->runAction(clone);
    return clone;
  }

  test::ZoTestNode* layout_ = nullptr;
  test::ZoTestNode* one_ = nullptr;
  test::ZoTestNode* two_ = nullptr;
  eng::RefPtr<ZoActionTimeline> timeline_;
};

TEST_F(ZoActionTimelineTest, BindsFrameworkWidgetsByAnimationTagOutsideNestedLayouts) {
  eng::Node* plain = eng::Node::create();  // an engine node: no animation tag
  // The ordinary tag equals the animation tag of "one", so a lookup by the wrong kind of tag would
  // move this node.
  plain->setTag(1);
  layout_->addChild(plain);
  test::ZoTestNode* nested = widget(0, "nested");
  test::ZoTestNode* inside = widget(1, "inside", nested);
  // "inside" shares animation tag 1 with "one", so the boundary alone keeps it out. It is set on
  // the original before cloning, because the clone must inherit it.
  timeline_->setBindingBoundary([nested](eng::Node& node) { return &node == nested; });
  ZoActionTimeline* clone = runClone(layout_);
  clone->gotoFrameAndPause(30);
  // Frame 30 is half of 60: x goes from 0 to 30, and the y of "two" from 10 to 40.
  EXPECT_FLOAT_EQ(one_->getPositionX(), 30.0f);
  EXPECT_FLOAT_EQ(two_->getPositionY(), 40.0f);
  EXPECT_FLOAT_EQ(plain->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(inside->getPositionX(), 0.0f) << "the clone keeps the boundary";
}

TEST_F(ZoActionTimelineTest, AOneShotPlayEndsAndLeavesTheNodeALoopKeepsRunning) {
  ZoActionTimeline* once = runClone(layout_);
  once->gotoFrameAndPlay(0, false);
  frames(59);
  EXPECT_FALSE(once->isDone());
  frames(1);
  frame();  // the manager removes a done action after the step that finished it
  // The node is asked by tag rather than through the pointer, since a finished action may be gone
  // by now.
  EXPECT_EQ(layout_->getActionByTag(ZoActionTimeline::kActionTag), nullptr);
  EXPECT_FLOAT_EQ(one_->getPositionX(), 60.0f);

  ZoActionTimeline* looping = runClone(layout_);
  looping->gotoFrameAndPlay(0, true);
  // Two rounds of 60 frames use up 120 of the 130, which leaves frame 10 and x = 10. The jump back
  // to the start therefore costs no frame of its own.
  frames(130);
  EXPECT_EQ(layout_->getActionByTag(ZoActionTimeline::kActionTag), looping);
  EXPECT_FLOAT_EQ(one_->getPositionX(), 10.0f);

  // The next clone carries the same tag, so the loop has to go first or the lookup could find it
  // instead.
  layout_->stopAllActions();
  ZoActionTimeline* paused = runClone(layout_);
  paused->gotoFrameAndPause(0);
  frames(5);
  EXPECT_EQ(layout_->getActionByTag(ZoActionTimeline::kActionTag), paused) << "a pose stays";
}

TEST_F(ZoActionTimelineTest, AnAnimationTargetTakesEveryTimeline) {
  test::ZoTestNode* target = addNode(0, 0);
  // Both tracks would drive the position of the one target, so the second is taken out to leave a
  // single expected value.
  timeline_->removeTimeline(timeline_->getTimelines()[1].get());
  ZoActionTimeline* clone = timeline_->clone();
  clone->setAnimationTarget(target);
  target->runAction(clone);
  clone->gotoFrameAndPause(20);
  // The target was given no animation tag, yet the track for tag 1 moves it: 20 of 60 frames gives
  // x = 20.
  EXPECT_FLOAT_EQ(target->getPositionX(), 20.0f);
  EXPECT_FLOAT_EQ(one_->getPositionX(), 0.0f);
}

TEST_F(ZoActionTimelineTest, RelativePositionsMoveANodeFromWhereItStands) {
  test::ZoTestNode* node = addNode(50, 20);
  timeline_->removeTimeline(timeline_->getTimelines()[1].get());
  eng::RefPtr<ZoActionTimeline> clone = timeline_->clone();
  // The last key of the clone becomes (100, 0) before the keys are made relative, so the node's
  // position is added to the new value.
  dynamic_cast<eng::PositionFrame&>(*clone->getTimelines()[0]->getFrames()[1])
      .setPosition({100, 0});
  clone->setAnimationTarget(node);
  // Adds where the node stands, (50, 20), to the keys: (0, 0) becomes (50, 20) and (100, 0)
  // becomes (150, 20).
  clone->setPositionFrameRelative(node);
  node->runAction(clone.get());
  clone->gotoFrameAndPlay(0, false);
  // No frame has run yet, so starting the play already shows the first key.
  EXPECT_EQ(node->getPosition(), eng::Vec2(50, 20));
  frames(60);
  EXPECT_EQ(node->getPosition(), eng::Vec2(150, 20));
}

TEST_F(ZoActionTimelineTest, PositionKeyFrameOperations) {
  using Operation = void (*)(ZoActionTimeline&);
  // The vectors are the position of "one" at frame 0 and at frame 60, and of "two" at frame 0,
  // after the operation.
  struct Case {
    const char* name;
    Operation operation;
    eng::Vec2 oneStart, oneEnd, twoStart;
  };
  const Case cases[] = {
      {"offset",
       [](ZoActionTimeline& t) {
         t.setPositionFrameOffset({5, 6});
       },
       {5, 6},
       {65, 6},
       {5, 16}},
      {"offset of one widget",
       [](ZoActionTimeline& t) {
         t.setPositionFrameOffset("two", {5, 6});
       },
       {0, 0},
       {60, 0},
       {5, 16}},
      {"first from the widgets",
       [](ZoActionTimeline& t) { t.setFirstKeyframePosition(); },
       {7, 8},
       {60, 0},
       {0, 0}},
      {"last",
       [](ZoActionTimeline& t) {
         t.setLastKeyframePosition({1, 2});
       },
       {0, 0},
       {1, 2},
       {0, 10}},
      {"by number",
       [](ZoActionTimeline& t) {
         // The number counts keys from zero, not frames: key 1 is the one at frame 60.
         t.setKeyframePosition(1, {3, 4});
       },
       {0, 0},
       {3, 4},
       {0, 10}},
  };
  for (const Case& c : cases) {
    // The previous case left the widgets elsewhere, and "first from the widgets" takes these
    // positions as its new first keys.
    one_->setPosition(7, 8);
    two_->setPosition(0, 0);
    // Each case edits a fresh clone, so its changed keys do not reach the next case.
    ZoActionTimeline* clone = runClone(layout_);  // running binds the widgets
    c.operation(*clone);
    clone->gotoFrameAndPause(0);
    EXPECT_EQ(one_->getPosition(), c.oneStart) << c.name;
    EXPECT_EQ(two_->getPosition(), c.twoStart) << c.name;
    clone->gotoFrameAndPause(60);
    EXPECT_EQ(one_->getPosition(), c.oneEnd) << c.name;
    layout_->stopAllActions();
  }
}

TEST_F(ZoActionTimelineTest, TimelinesOutsideARangeAreRemoved) {
  // Both keys, 0 and 30, lie before the range from 40 to 60, so this track goes. Track 4 goes
  // because its one key, 61, lies after it. Track 5 has no keys and stays.
  timeline_->addTimeline(positions(3, {{0, 0, 0}, {30, 1, 1}}));
  timeline_->addTimeline(positions(4, {{61, 0, 0}}));
  timeline_->addTimeline(positions(5, {}));
  timeline_->removeTimelinesOutside(40, 60);
  std::vector<int> tags;
  for (const auto& timeline : timeline_->getTimelines()) tags.push_back(timeline->getActionTag());
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 5}));
}

TEST_F(ZoActionTimelineTest, StopAllNodeActionStopsOnlyAnimatedWidgets) {
  test::ZoTestNode* still = widget(9, "still");
  // Both widgets get the same long move, so what tells them apart is that no track carries tag 9.
  for (eng::Node* node : {static_cast<eng::Node*>(one_), static_cast<eng::Node*>(still)}) {
    node->runAction(eng::MoveBy::create(5.0f, {100, 0}));
  }
  timeline_->stopAllNodeAction(layout_);
  EXPECT_EQ(one_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(still->getNumberOfRunningActions(), 1u);
}

TEST_F(ZoActionTimelineTest, GotoFrameShowsTheFrameAndLetsGo) {
  timeline_->gotoFrame(layout_, 30);
  EXPECT_FLOAT_EQ(one_->getPositionX(), 30.0f);
  EXPECT_FALSE(timeline_->isRunning());
  // The original timeline is used without cloning, so it must drop its widgets afterwards, while
  // the pose it set stays.
  EXPECT_EQ(timeline_->getTimelines()[0]->getNode(), nullptr);
  frames(5);
  EXPECT_FLOAT_EQ(one_->getPositionX(), 30.0f);
}

}  // namespace
