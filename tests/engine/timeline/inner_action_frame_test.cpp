/*
 * Checks how a key frame of an outer timeline starts a second, nested timeline when playback
 * enters it. The outer timeline runs on the root and is bound to widget 1; on entry the frame
 * starts a clone of the nested pattern on that widget, and the clone moves widget 7 below it. The
 * tests step the outer timeline, then read the range, loop flag and position of the clone kept in
 * `started`.
 */
#include "eng/timeline/inner_action_frame.h"

#include <gtest/gtest.h>

#include "timeline_fixture.h"

namespace {

using test::positionTimeline;
using Type = eng::InnerActionFrame::InnerActionType;

// Starts a copy of one nested timeline on the widget it is entered on.
class NestedStarter : public eng::InnerActionFrame {
 public:
  static NestedStarter* create() { return eng::createAutoreleased<NestedStarter>(); }
  [[nodiscard]] Frame* clone() const override {
    NestedStarter* copy = create();
    // Copies the inner action settings but not `nested`, which stays null in the copy and has to
    // be set before the copy is entered.
    if (copy != nullptr) copyInnerActionInto(*copy);
    return copy;
  }
  eng::ActionTimeline* nested = nullptr;  // the pattern; not owned
  // Null until the frame is first entered, then the latest play; the reference keeps it readable
  // after the node has dropped it.
  eng::RefPtr<eng::ActionTimeline> started;

 protected:
  eng::ActionTimeline* startNestedTimeline(eng::Node& node) override {
    // A fresh clone per entry leaves the pattern's own range and position untouched.
    started = nested->clone();
    node.runAction(started.get());
    return started.get();
  }
};

class InnerActionFrameTest : public test::TimelineFixture {
 protected:
  // An outer timeline of 60 frames whose frame at `index` starts the nested layout's
  // timeline (100 frames, range "r" 10..50) on widget 1; the nested widget has tag 7.
  void build(int index, Type type, const std::string& name, int single = 0) {
    nestedLayout_ = addWidget(1);
    nestedWidget_ = addWidget(7, nestedLayout_);
    nested_ = test::TaggedTimeline::create();
    nested_->setDuration(100);
    // x equals the nested frame number, so a test reads the nested frame straight off the widget's
    // position.
    nested_->addTimeline(positionTimeline(7, {{0, 0.0f}, {100, 100.0f}}));
    nested_->addAnimationInfo({"r", 10, 50});
    frame_ = NestedStarter::create();
    frame_->nested = nested_.get();
    frame_->setFrameIndex(index);
    frame_->setInnerActionType(type);
    frame_->setAnimationName(name);
    frame_->setSingleFrameIndex(single);
    eng::Timeline* timeline = eng::Timeline::create();
    timeline->setActionTag(1);
    timeline->addFrame(frame_);
    outer_ = runTimeline(60, {timeline});
  }

  eng::Node* nestedLayout_ = nullptr;
  eng::Node* nestedWidget_ = nullptr;
  eng::RefPtr<eng::ActionTimeline> nested_;
  // Not owned here, and replaced by the next build().
  NestedStarter* frame_ = nullptr;
  eng::ActionTimeline* outer_ = nullptr;
};

TEST_F(InnerActionFrameTest, PlaysTheNamedRangeOfTheNestedTimelineWhenPlayedInto) {
  build(5, Type::NoLoopAction, "r");
  outer_->gotoFrameAndPlay(0, false);
  frames(4);
  EXPECT_EQ(frame_->started, nullptr);
  frames(1);
  ASSERT_NE(frame_->started, nullptr);
  EXPECT_EQ(frame_->started->getStartFrame(), 10);
  // From frame 5 the outer timeline has 55 frames left, more than the 40 of "r", so the range
  // stays whole.
  EXPECT_EQ(frame_->started->getEndFrame(), 50);
  EXPECT_FALSE(frame_->started->isLoop());
  // The step that enters the frame shows the start of the range without advancing the nested play.
  EXPECT_FLOAT_EQ(nestedWidget_->getPositionX(), 10.0f);
  frames(5);
  EXPECT_FLOAT_EQ(nestedWidget_->getPositionX(), 15.0f);
}

TEST_F(InnerActionFrameTest, ARangeIsCutToWhatTheOuterTimelineHasLeft) {
  struct Case {
    const char* name;
    Type type;
    int start, end;
  };
  for (const Case& c :
       {Case{eng::InnerActionFrame::kAllAnimationsName, Type::LoopAction, 0, 10},
        Case{"r", Type::LoopAction, 10, 20}, Case{"unknown", Type::NoLoopAction, 0, 0}}) {
    build(50, c.type, c.name);
    // One step from 49 enters frame 50 with 60 - 50 = 10 frames left, so 0..100 becomes 0..10 and
    // 10..50 becomes 10..20. An unknown name gives 0..0.
    outer_->gotoFrameAndPlay(49, false);
    frames(1);
    ASSERT_NE(frame_->started, nullptr) << c.name;
    EXPECT_EQ(frame_->started->getStartFrame(), c.start) << c.name;
    EXPECT_EQ(frame_->started->getEndFrame(), c.end) << c.name;
    EXPECT_EQ(frame_->started->isLoop(), c.type == Type::LoopAction) << c.name;
    // The next build() adds widgets with tags 1 and 7 again, so the old ones have to leave the
    // tree.
    root_->removeAllChildren();
  }
}

TEST_F(InnerActionFrameTest, SingleFrameShowsOneFrameAndJumpsDoNotStartAnything) {
  build(5, Type::SingleFrame, "r", 30);
  outer_->gotoFrameAndPlay(10, false);  // jumps past the frame
  frames(3);
  EXPECT_EQ(frame_->started, nullptr);
  outer_->gotoFrameAndPlay(0, false);
  frames(5);
  ASSERT_NE(frame_->started, nullptr);
  EXPECT_FALSE(frame_->started->isPlaying());
  // The index counts from the nested timeline's frame 0; counted from the start of "r" it would
  // show 40.
  EXPECT_FLOAT_EQ(nestedWidget_->getPositionX(), 30.0f);
}

TEST_F(InnerActionFrameTest, EachRoundOfALoopReplacesTheNestedPlay) {
  build(5, Type::LoopAction, "r");
  outer_->gotoFrameAndPlay(0, 20, 0, true);
  frames(65);  // rounds entering the frame at 5, 25 and 45 of the time
  ASSERT_NE(frame_->started, nullptr);
  // A count above one would mean that plays of earlier rounds still run beside the new one.
  EXPECT_EQ(nestedLayout_->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(nestedLayout_->getActionByTag(eng::Action::kInvalidTag), frame_->started.get());
}

TEST_F(InnerActionFrameTest, ACloneKeepsTheInnerActionSettings) {
  build(5, Type::LoopAction, "r", 4);
  // The numbers 5, 4, 3 and 8 all differ, so a clone that mixes up two fields is noticed.
  frame_->setFrameRange(3, 8);
  eng::RefPtr<eng::Frame> copy = frame_->clone();
  const auto* inner = dynamic_cast<const eng::InnerActionFrame*>(copy.get());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getFrameIndex(), 5);
  EXPECT_EQ(inner->getInnerActionType(), Type::LoopAction);
  EXPECT_EQ(inner->getAnimationName(), "r");
  EXPECT_EQ(inner->getSingleFrameIndex(), 4);
  EXPECT_EQ(inner->getStartFrameIndex(), 3);
  EXPECT_EQ(inner->getEndFrameIndex(), 8);
}

}  // namespace
