/*
 * Plays keyframe timelines on widgets and checks frame stepping, speed, looping, pausing, events,
 * binding by tag and cloning. An action runs on the root node and drives the descendants whose
 * tags match its timelines; the tests advance time with frames(n), where one step is one timeline
 * frame at speed 1. The results are read back as the widget's x position, the current frame, or
 * the names of the events reported. Starting or jumping applies the target frame at once, so a
 * check may follow without a step in between.
 */
#include "eng/timeline/action_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/timeline/event_frame.h"
#include "support/log_capture.h"
#include "timeline_fixture.h"

namespace {

using test::positionTimeline;

class ActionTimelineTest : public test::TimelineFixture {
 protected:
  // A widget of tag 1 moving x from 0 at frame 0 to 120 at frame 60, linearly.
  void SetUp() override {
    TimelineFixture::SetUp();
    widget_ = addWidget(1);
    // The widget moves 120 / 60 = 2 units per frame, so the x values in the tests are twice the
    // frame number.
    action_ = runTimeline(60, {positionTimeline(1, {{0, 0.0f}, {60, 120.0f}})});
  }
  [[nodiscard]] float x() const { return widget_->getPositionX(); }

  eng::Node* widget_ = nullptr;
  // Tests that stop all actions on the root go on with timelines of their own and do not use this
  // pointer again.
  test::TaggedTimeline* action_ = nullptr;
};

// An event timeline of tag 1 with one event per (frame, name).
eng::Timeline* eventTimeline(std::initializer_list<std::pair<int, const char*>> events) {
  eng::Timeline* timeline = eng::Timeline::create();
  // Tag 1 is the tag of the widget the fixture adds, so the event timeline has a node to bind to.
  timeline->setActionTag(1);
  for (const auto& [index, name] : events) {
    eng::EventFrame* frame = eng::EventFrame::create();
    if (frame == nullptr) continue;
    frame->setFrameIndex(index);
    frame->setEvent(name);
    timeline->addFrame(frame);
  }
  return timeline;
}

TEST_F(ActionTimelineTest, FramesFollowTheFrameTimeAndStopAtTheEnd) {
  action_->gotoFrameAndPlay(0, false);
  EXPECT_FLOAT_EQ(x(), 0.0f);  // the first frame shows at once
  frames(15);
  EXPECT_EQ(action_->getCurrentFrame(), 15);
  EXPECT_FLOAT_EQ(x(), 30.0f);
  // 15 + 45 steps reach frame 60, the end of a play that does not loop.
  frames(45);
  EXPECT_FLOAT_EQ(x(), 120.0f);
  EXPECT_FALSE(action_->isPlaying());
  // Further steps after the end change neither the position nor the frame.
  frames(10);
  EXPECT_FLOAT_EQ(x(), 120.0f);
  EXPECT_EQ(action_->getCurrentFrame(), 60);
  EXPECT_EQ(root_->getNumberOfRunningActions(), 1u) << "a finished play stays on its node";
}

TEST_F(ActionTimelineTest, TimeSpeedScalesTheFrameTime) {
  struct Case {
    float speed;
    int steps;
    float expectedX;
  };
  // 15 steps at double speed reach frame 30 and x 60; 30 steps at half speed reach frame 15 and x
  // 30. A negative speed stays on the first frame.
  for (const Case& c : {Case{2.0f, 15, 60.0f}, Case{0.5f, 30, 30.0f}, Case{-1.0f, 30, 0.0f}}) {
    action_->setTimeSpeed(c.speed);
    // Each case starts again from frame 0, since the one before left the action elsewhere.
    action_->gotoFrameAndPlay(0, false);
    frames(c.steps);
    EXPECT_FLOAT_EQ(x(), c.expectedX) << "speed " << c.speed;
  }
}

TEST_F(ActionTimelineTest, LoopingRangeWrapsAndReportsEveryRound) {
  action_->addAnimationInfo({"half", 0, 30});
  int rounds = 0;
  action_->setLastFrameCallFunc([&rounds] { ++rounds; });
  action_->play("half", true);
  frames(30);
  EXPECT_EQ(rounds, 1);
  EXPECT_FLOAT_EQ(x(), 0.0f) << "the end of a round is the start of the next";
  // 75 steps in all are two rounds of 30 and 15 frames into the third.
  frames(45);
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(action_->getCurrentFrame(), 15);
  EXPECT_FLOAT_EQ(x(), 30.0f);
  EXPECT_TRUE(action_->isPlaying());
}

TEST_F(ActionTimelineTest, GotoFramePausesThereAndResumePlaysOn) {
  action_->gotoFrameAndPlay(0, false);
  frames(10);
  // The jump shows frame 45 at once, and the steps after it must not move the widget from 90.
  action_->gotoFrameAndPause(45);
  EXPECT_FLOAT_EQ(x(), 90.0f);
  frames(20);
  EXPECT_FLOAT_EQ(x(), 90.0f);
  // Playing goes on from the frame jumped to, not from frame 10: five more steps give frame 50 and
  // x 100.
  action_->resume();
  frames(5);
  EXPECT_FLOAT_EQ(x(), 100.0f);
  action_->pause();
  frames(5);
  EXPECT_FLOAT_EQ(x(), 100.0f);
}

TEST_F(ActionTimelineTest, FramesOutsideTheRangeOfFramesAreClamped) {
  action_->gotoFrameAndPause(-20);
  EXPECT_EQ(action_->getCurrentFrame(), 0);
  // The arguments are start, end, current frame and loop. The negative start becomes 0 and the
  // huge end becomes the greatest frame index.
  action_->gotoFrameAndPlay(-5, 2'000'000'000, 0, false);
  EXPECT_EQ(action_->getStartFrame(), 0);
  EXPECT_EQ(action_->getEndFrame(), eng::ActionTimeline::kMaxFrameIndex);
  action_->setDuration(-3);
  EXPECT_EQ(action_->getDuration(), 0);
}

TEST_F(ActionTimelineTest, AnUnknownRangeLogsAndPlaysNothing) {
  test::LogCapture log;
  // Frame 30 puts the widget at 60, and the failed play must leave it there.
  action_->gotoFrameAndPause(30);
  action_->play("nowhere", true);
  EXPECT_EQ(log.count("nowhere"), 1);
  EXPECT_FALSE(action_->isPlaying());
  frames(5);
  EXPECT_FLOAT_EQ(x(), 60.0f);
}

// A range that ends and one that its end starts on the same frame: the widget
// shows the new range's first state on that frame, whichever timeline the
// action manager steps first.
TEST_F(ActionTimelineTest, ARangeStartedWhenAnotherEndsTakesOverOnTheSameFrame) {
  for (const bool followerFirst : {false, true}) {
    root_->stopAllActions();
    eng::Node* other = addWidget(2);
    test::TaggedTimeline* follower = test::TaggedTimeline::create();
    follower->setDuration(60);
    follower->addTimeline(positionTimeline(2, {{0, 500.0f}, {60, 560.0f}}));
    test::TaggedTimeline* leader = test::TaggedTimeline::create();
    leader->setDuration(60);
    leader->addTimeline(positionTimeline(1, {{0, 0.0f}, {60, 120.0f}}));
    leader->addAnimationInfo({"a", 0, 30});
    leader->addAnimationInfo({"b", 30, 60});
    // The order in which the two actions are started is what changes between the two passes.
    if (followerFirst) root_->runAction(follower);
    root_->runAction(leader);
    if (!followerFirst) root_->runAction(follower);
    leader->setLastFrameCallFunc([leader, follower] {
      // The end frame is 30 while "a" plays. The check keeps the end of "b", at frame 60, from
      // starting the sequence again.
      if (leader->getEndFrame() != 30) return;
      leader->play("b", false);
      follower->gotoFrameAndPlay(0, false);
    });
    leader->play("a", false);
    follower->gotoFrameAndPause(0);
    // The odd value shows that the follower really writes its first frame when it is started;
    // otherwise 500 could be left from the pause before.
    other->setPositionX(-1.0f);
    frames(30);
    EXPECT_FLOAT_EQ(x(), 60.0f) << "follower first: " << followerFirst;
    EXPECT_EQ(leader->getCurrentFrame(), 30);
    EXPECT_TRUE(leader->isPlaying());
    EXPECT_FLOAT_EQ(other->getPositionX(), 500.0f);
    // One step later both have moved by exactly one frame, 2 units and 1 unit, so the handover
    // neither lost a step nor took one twice.
    frames(1);
    EXPECT_FLOAT_EQ(x(), 62.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 501.0f) << "follower first: " << followerFirst;
    // The next pass adds its own widget of tag 2, so this one must go to keep the tag unique.
    other->removeFromParent();
  }
}

TEST_F(ActionTimelineTest, EventsFireOncePerPassEvenWhenFramesAreSkipped) {
  root_->stopAllActions();
  auto* action = runTimeline(12, {eventTimeline({{0, "start"}, {4, "a"}, {5, "b"}, {12, "end"}})});
  std::vector<std::string> events;
  action->setFrameEventCallFunc(
      [&events](eng::EventFrame* frame) { events.push_back(frame->getEvent()); });
  action->gotoFrameAndPause(5);
  EXPECT_TRUE(events.empty()) << "jumping while paused reports nothing";
  action->setTimeSpeed(3.0f);
  action->gotoFrameAndPlay(0, 12, 0, true);
  frames(5);  // frames 3, 6, 9, 12 = end, wrap to 0 (start), then 3
  // "start" is reported when play begins. The step from 3 to 6 passes frames 4 and 5, so "a" and
  // "b" both fire; "end" comes before the "start" of the next round.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b", "end", "start"}));
}

TEST_F(ActionTimelineTest, ANewRoundPlaysFromItsFirstFrame) {
  root_->stopAllActions();
  auto* action = runTimeline(10, {eventTimeline({{0, "zero"}, {1, "one"}})});
  std::vector<std::string> events;
  action->setFrameEventCallFunc(
      [&events](eng::EventFrame* frame) { events.push_back(frame->getEvent()); });
  action->setTimeSpeed(4.0f);
  action->gotoFrameAndPlay(0, 10, 0, true);
  frames(3);  // frames 4, 8, then 12: the end, and 2 frames into the next round
  // 12 is 2 past the end at 10, and the remainder is carried over. The new round still passes
  // frames 0 and 1, so both events fire again.
  EXPECT_EQ(action->getCurrentFrame(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"zero", "one", "zero", "one"}));
}

TEST_F(ActionTimelineTest, BindsDescendantsByTagButNotTheTargetOrSealedBranches) {
  root_->stopAllActions();
  // The root gets the same tag as the widget below it, to show that the target itself is passed
  // over.
  root_->setTag(5);
  // The widget to bind lies three levels below the root, so the search has to go past direct
  // children.
  eng::Node* deep = addWidget(0, addWidget(0));
  eng::Node* bound = addWidget(5, deep);
  eng::Node* sealed = addWidget(0);
  sealed->setName("sealed");
  eng::Node* hidden = addWidget(6, sealed);
  auto* action =
      runTimeline(10, {positionTimeline(5, {{0, 7.0f}}), positionTimeline(6, {{0, 7.0f}})});
  action->gotoFrameAndPause(0);
  EXPECT_FLOAT_EQ(bound->getPositionX(), 7.0f);
  EXPECT_FLOAT_EQ(root_->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(hidden->getPositionX(), 0.0f);
  // The timeline for tag 6 stays without a node because its widget lies in the sealed branch.
  EXPECT_EQ(action->getTimelines()[1]->getNode(), nullptr);
  root_->stopAllActions();
  EXPECT_EQ(action->getTimelines()[0]->getNode(), nullptr) << "stopping lets the widgets go";
}

TEST_F(ActionTimelineTest, ACloneHasItsOwnFramesAndRangesButNoTarget) {
  action_->addAnimationInfo({"r", 5, 25});
  // A speed other than 1 shows that the clone copies it and does not start from the default.
  action_->setTimeSpeed(2.0f);
  eng::RefPtr<eng::ActionTimeline> copy = action_->clone();
  EXPECT_EQ(copy->getDuration(), 60);
  EXPECT_EQ(copy->getTimeSpeed(), 2.0f);
  ASSERT_NE(copy->getAnimationInfo("r"), nullptr);
  EXPECT_EQ(copy->getAnimationInfo("r")->endIndex, 25);
  ASSERT_EQ(copy->getTimelines().size(), 1u);
  // The frames must be separate objects, so that changing one action's frames leaves the other's
  // alone.
  EXPECT_NE(copy->getTimelines()[0]->getFrames()[0], action_->getTimelines()[0]->getFrames()[0]);
  EXPECT_EQ(copy->getTimelines()[0]->getNode(), nullptr);
  EXPECT_FALSE(copy->isRunning());
}

}  // namespace
