/*
 * Checks what key frames give a widget between, before and after their indices. Helpers build
 * property timelines for action tag 1, the fixture runs them on the root, and TaggedTimeline ties
 * them to the widget carrying that tag. The tests mostly jump with gotoFrameAndPause and read the
 * widget at once, with no draw in between; the hold test plays step by step instead.
 */
#include "eng/timeline/frame.h"

#include <gtest/gtest.h>

#include "eng/action/easing.h"
#include "eng/timeline/property_frames.h"
#include "timeline_fixture.h"

namespace {

using test::positionTimeline;

class FrameTest : public test::TimelineFixture {
 protected:
  // x of a widget whose tween of the type runs from 0 (frame 0) to 100 (frame 20), at frame.
  float xAt(int tweenType, int frame, std::vector<float> easing = {}) {
    eng::Node* widget = addWidget(1);
    eng::Timeline* timeline = positionTimeline(1, {{0, 0.0f}, {20, 100.0f}}, tweenType);
    // The points go on frame 0 because the frame that starts a stretch shapes the way to the next.
    timeline->getFrames()[0]->setEasingParams(std::move(easing));
    auto* action = runTimeline(20, {timeline});
    action->gotoFrameAndPause(frame);
    const float x = widget->getPositionX();
    // xAt runs repeatedly within one test, and the next call adds another widget with tag 1, so
    // the old action and widget must go first. x is copied out before the removal.
    root_->stopAllActions();
    widget->removeFromParent();
    return x;
  }

  // A timeline of tag 1 with the frames, at their indices.
  static eng::Timeline* timelineOf(std::initializer_list<eng::Frame*> frames) {
    eng::Timeline* timeline = eng::Timeline::create();
    // Must equal the tag given to addWidget, or the timeline moves no widget.
    timeline->setActionTag(1);
    for (eng::Frame* frame : frames) timeline->addFrame(frame);
    return timeline;
  }
  template <class Kind, class T>
  static Kind* frameAt(int index, const T& value, bool tween = true) {
    Kind* frame = Kind::create();
    frame->setFrameIndex(index);
    frame->setValue(value);
    frame->setTween(tween);
    return frame;
  }
};

TEST_F(FrameTest, EveryTweenTypeEasesTheWayToTheNextFrame) {
  // Relies on the enumerators running without gaps from 0 to BounceInOut; a type placed after it
  // would go untested.
  for (int type = 0; type <= static_cast<int>(eng::TweenType::BounceInOut); ++type) {
    for (const int frame : {5, 10, 15}) {
      // Frames 5, 10 and 15 are 0.25, 0.5 and 0.75 of the way, so a linear type gives 25, 50 and
      // 75.
      const float expected = 100.0f * eng::tween(static_cast<eng::TweenType>(type), frame / 20.0f);
      EXPECT_NEAR(xAt(type, frame), expected, 1e-3f) << "type " << type << " frame " << frame;
    }
    EXPECT_FLOAT_EQ(xAt(type, 20), 100.0f) << "type " << type;
  }
  EXPECT_NEAR(xAt(77, 5), 25.0f, 1e-3f) << "an unknown type is linear";
}

TEST_F(FrameTest, CustomCurveFollowsItsBezierPoints) {
  // The control points (0.25, 0.1) and (0.25, 1): y = 0.8024 where x = 0.5.
  EXPECT_NEAR(xAt(eng::Frame::kTweenCustom, 10, {0.25f, 0.1f, 0.25f, 1.0f}), 80.24f, 0.05f);
  // The same curve with its end points (0, 0) and (1, 1) written out; both forms have to agree.
  EXPECT_NEAR(xAt(eng::Frame::kTweenCustom, 10, {0, 0, 0.25f, 0.1f, 0.25f, 1.0f, 1, 1}), 80.24f,
              0.05f);
  EXPECT_NEAR(xAt(eng::Frame::kTweenCustom, 10), 50.0f, 1e-3f) << "no points: linear";
}

TEST_F(FrameTest, ContinuousPropertiesEaseAndDiscreteOnesSwitch) {
  eng::Node* widget = addWidget(1);
  auto* action = runTimeline(
      20, {timelineOf({frameAt<eng::ScaleFrame>(0, eng::Vec2(1, 1)),
                       frameAt<eng::ScaleFrame>(20, eng::Vec2(3, 5))}),
           timelineOf({frameAt<eng::RotationSkewFrame>(0, eng::Vec2(0, 0)),
                       frameAt<eng::RotationSkewFrame>(20, eng::Vec2(40, 80))}),
           timelineOf({frameAt<eng::AnchorPointFrame>(0, eng::Vec2(0, 0)),
                       frameAt<eng::AnchorPointFrame>(20, eng::Vec2(1, 0.5f))}),
           timelineOf({frameAt<eng::ColorFrame>(0, eng::Color3B{0, 100, 255}),
                       frameAt<eng::ColorFrame>(20, eng::Color3B{200, 100, 55})}),
           timelineOf({frameAt<eng::AlphaFrame>(0, std::uint8_t{0}),
                       frameAt<eng::AlphaFrame>(20, std::uint8_t{200})}),
           timelineOf({frameAt<eng::VisibleFrame>(0, true), frameAt<eng::VisibleFrame>(20, false)}),
           timelineOf({frameAt<eng::ZOrderFrame>(0, 3), frameAt<eng::ZOrderFrame>(20, 9)})});
  // Halfway, blue is 255 - 200 * 0.5 = 155, while visibility and z order still hold the values of
  // frame 0.
  action->gotoFrameAndPause(10);
  EXPECT_FLOAT_EQ(widget->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(widget->getScaleY(), 3.0f);
  EXPECT_FLOAT_EQ(widget->getRotationSkewX(), 20.0f);
  EXPECT_FLOAT_EQ(widget->getRotationSkewY(), 40.0f);
  EXPECT_FLOAT_EQ(widget->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(widget->getColor(), (eng::Color3B{100, 100, 155}));
  EXPECT_EQ(widget->getOpacity(), 100);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->getLocalZOrder(), 3);
  action->gotoFrameAndPause(20);
  EXPECT_FALSE(widget->isVisible());
  EXPECT_EQ(widget->getLocalZOrder(), 9);
  EXPECT_EQ(widget->getOpacity(), 200);
}

TEST_F(FrameTest, AFrameThatIsNotATweenHoldsItsValueUntilTheNext) {
  eng::Node* widget = addWidget(1);
  auto* action =
      runTimeline(20, {timelineOf({frameAt<eng::PositionFrame>(0, eng::Vec2(10, 0), false),
                                   frameAt<eng::PositionFrame>(20, eng::Vec2(90, 0))})});
  action->gotoFrameAndPlay(0, false);
  // Nineteen steps reach frame 19, where a tween would already show 10 + 80 * 19 / 20 = 86.
  frames(19);
  EXPECT_FLOAT_EQ(widget->getPositionX(), 10.0f);
  frames(1);
  EXPECT_FLOAT_EQ(widget->getPositionX(), 90.0f);
}

TEST_F(FrameTest, BeforeTheFirstKeyFrameTheWidgetHoldsTheFirstValue) {
  eng::Node* widget = addWidget(1);
  auto* action = runTimeline(40, {positionTimeline(1, {{10, 30.0f}, {30, 50.0f}})});
  action->gotoFrameAndPause(4);
  EXPECT_FLOAT_EQ(widget->getPositionX(), 30.0f);
  // Progress counts from the key frame at 10, not from 0: (20 - 10) / (30 - 10) = 0.5, which gives
  // 40.
  action->gotoFrameAndPause(20);
  EXPECT_FLOAT_EQ(widget->getPositionX(), 40.0f);
  action->gotoFrameAndPause(35);
  EXPECT_FLOAT_EQ(widget->getPositionX(), 50.0f);
}

}  // namespace
