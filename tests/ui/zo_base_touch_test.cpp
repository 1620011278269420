/*
 * Feeds simulated fingers to nodes and checks which callbacks fire, in what order, and what the
 * touch does to the node. Callbacks write their names to a journal that the tests compare as a
 * whole, so a missing, extra or misplaced call shows up. The tests go through clicks, drags,
 * two-finger pinches and twists, ending or cancelling a touch early, listener priority and
 * registration, and destruction in mid-frame. A process-wide id records which finger holds the
 * current touch, with -1 for none, and several tests check that it is given back. The last test
 * covers the drag direction rules of the touch event without any node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "eng/event/event_listener_touch_all_at_once.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/event/touch.h"
#include "eng/scene/director.h"
#include "support/log_capture.h"
#include "ui/ui_fixture.h"

namespace {

using eng::Vec2;
using Journal = std::vector<std::string>;

// The journal is shared by all recording nodes of a test, so it shows the order of calls between
// nodes too.
class ZoTouch : public test::UiFixture {
 protected:
  // A node at (100, 100) whose every callback writes its name to the journal.
  test::ZoTestNode* recordingNode(float x = 100, float y = 100) {
    // No move callback is installed here, so the node reacts to clicks but cannot be dragged.
    test::ZoTestNode* node = addNode(x, y);
    node->setOnClick([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("click"); });
    node->setOnTouchEnded([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("ended"); });
    node->setOnTouchCancelled(
        [this](eng::Node*, ZoTouchEvent*) { journal_.push_back("cancelled"); });
    return node;
  }
  void recordMoves(test::ZoTestNode* node) {
    // Installing a move callback is enough to make the node draggable. The last reported position
    // is kept for the clamping and axis tests.
    node->setOnMoving([this](eng::Node*, ZoTouchEvent* e) {
      journal_.push_back("moving");
      lastPosition_ = e->position;
    });
    node->setOnMoveEnded([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("moveEnded"); });
  }
  // Presses at (150, 150), moves by offset and releases there.
  static void drag(Vec2 offset, int id = 1) {
    press({150, 150}, id);
    move(Vec2(150, 150) + offset, id);
    release(Vec2(150, 150) + offset, id);
  }

  Journal journal_;
  Vec2 lastPosition_;
};

TEST_F(ZoTouch, ClickToleranceIsUnderFifteenUnitsOnEachAxis) {
  struct Case {
    Vec2 offset;
    bool clicks;
  };
  // The limit is strict and applies to each axis: 14.9 still clicks, 15 does not.
  const Case cases[] = {
      {{14.9f, 0}, true}, {{0, -14.9f}, true}, {{15, 0}, false}, {{0, 15}, false}};
  for (const Case& c : cases) {
    for (const bool movable : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << " movable " << movable);
      journal_.clear();
      test::ZoTestNode* node = recordingNode();
      if (movable) recordMoves(node);
      drag(c.offset);
      const bool clicked = std::find(journal_.begin(), journal_.end(), "click") != journal_.end();
      const bool moveEnded =
          std::find(journal_.begin(), journal_.end(), "moveEnded") != journal_.end();
      EXPECT_EQ(clicked, c.clicks);
      // Click and move end exclude each other: a small movement on a draggable node is a click, a
      // larger one a drag.
      EXPECT_EQ(moveEnded, movable && !c.clicks);
      EXPECT_EQ(journal_.back(), "ended");
      // A node left in place would lie under the next case's node and could write to the same
      // journal.
      node->removeFromParent();
    }
  }
}

TEST_F(ZoTouch, SecondTapWithinTheDoubleClickSpeedIsADoubleClick) {
  test::ZoTestNode* node = recordingNode();
  tap({150, 150});
  clock_.advanceMillis(250);
  tap({150, 150});
  EXPECT_EQ(journal_, (Journal{"click", "ended", "click", "ended"})) << "no double-click callback";

  journal_.clear();
  node->setOnDoubleClick([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("double"); });
  // A long pause, so the next tap does not pair up with the taps above.
  clock_.advanceMillis(1000);
  tap({150, 150});
  clock_.advanceMillis(250);
  tap({150, 150});
  clock_.advanceMillis(250);
  tap({150, 150});  // within 250 ms of the double click: another double click
  // One millisecond more than the limit: 250 still counts as a double click, 251 starts a new
  // click.
  clock_.advanceMillis(251);
  tap({150, 150});
  EXPECT_EQ(journal_,
            (Journal{"click", "ended", "double", "ended", "double", "ended", "click", "ended"}));
}

TEST_F(ZoTouch, RefusedTouchGetsNoPressedLookNoCallbackAndFallsThrough) {
  // Fixed priority 1 comes after the nodes in the scene, so this listener hears the touch when no
  // node in front has swallowed it.
  auto* below = eng::EventListenerTouchOneByOne::create();
  below->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    journal_.push_back("below");
    return true;
  };
  below->onTouchEnded = [](eng::Touch*, eng::Event*) {};
  eng::EventDispatcher::getInstance().addEventListenerWithFixedPriority(below, 1);
  test::ZoTestNode* node = recordingNode();
  node->setOnTouchAble([](eng::Node*, ZoTouchEvent*) { return false; });
  press({150, 150});
  EXPECT_EQ(node->getColor(), eng::Color3B::WHITE);
  EXPECT_FALSE(node->isTouching());
  // The refused touch must not hold the claim, or other nodes would go on refusing other fingers.
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), -1);
  release({150, 150});
  EXPECT_EQ(journal_, (Journal{"below"}));
}

TEST_F(ZoTouch, PressedLookTintsAndFadesWhileDownAndFollowsSelection) {
  test::ZoTestNode* node = recordingNode();
  eng::Node* plainChild = eng::Node::create();
  // A plain child has no pressed look of its own, so it shows what the node passes down.
  node->addChild(plainChild);
  node->setSelectedSpriteSuffix("_s", "", false);
  press({150, 150});
  EXPECT_EQ(node->getColor(), eng::Color3B::GRAY);
  EXPECT_EQ(node->getOpacity(), 200);
  EXPECT_EQ(plainChild->getOpacity(), 200) << "a non-cascading node passes the look down";
  // The move of 20 units upwards is past the limit of 15, so the touch can no longer become a
  // click.
  move({150, 170});  // out of the click tolerance: a click-only node drops its look
  EXPECT_EQ(node->getColor(), eng::Color3B::WHITE);
  release({150, 170});
  EXPECT_EQ(node->getOpacity(), 255);

  node->setIsSelected(true);
  tap({150, 150});
  EXPECT_EQ(node->getOpacity(), 200) << "a selected node keeps the pressed look";
  // Additions and removals of the suffix in order. Both removals belong to the first touch; once
  // the node is selected nothing is removed, even when the tap is released.
  EXPECT_EQ(node->textureLoads, (Journal{"+_s", "-_s", "-_s", "+_s", "+_s", "+_s"}));
}

TEST_F(ZoTouch, WillMoveToRefusalKeepsTheNodeAndLosesThatStep) {
  test::ZoTestNode* node = addNode(100, 100);
  recordMoves(node);
  bool allow = true;
  // The flag is captured by reference, so the answer can change in the middle of one touch.
  node->setOnWillMoveTo([&allow](eng::Node*, ZoTouchEvent*) { return allow; });
  press({150, 150});
  move({160, 150});
  EXPECT_EQ(node->getPosition(), Vec2(110, 100));
  allow = false;
  move({200, 150});
  EXPECT_EQ(node->getPosition(), Vec2(110, 100));
  // The question comes before the step: a refusal leaves the position alone and skips the
  // callback.
  EXPECT_EQ(journal_, (Journal{"moving"})) << "no moving callback for a refused step";
  allow = true;
  // Each step adds its distance from the previous finger position: 205 - 200 = 5, so x goes from
  // 110 to 115.
  move({205, 150});  // relative mode: the refused 40 units are lost
  EXPECT_EQ(node->getPosition(), Vec2(115, 100));
}

TEST_F(ZoTouch, AbsoluteMovePlacesAtStartPlusTotalOffset) {
  test::ZoTestNode* node = addNode(100, 100);
  recordMoves(node);
  // The position is now worked out from where the node and the finger started, not from step to
  // step.
  node->setRelativeMove(false);
  bool allow = true;
  node->setOnWillMoveTo([&allow](eng::Node*, ZoTouchEvent*) { return allow; });
  press({150, 150});
  allow = false;
  move({190, 150});
  allow = true;
  // The total offset is (45, 10) from (100, 100), so the refused step is made up for, unlike in
  // relative mode.
  move({195, 160});
  EXPECT_EQ(node->getPosition(), Vec2(145, 110));
}

TEST_F(ZoTouch, MoveRectangleClampsAndZeroMeansUnbounded) {
  test::ZoTestNode* node = addNode(100, 100);
  recordMoves(node);
  press({150, 150});
  move({-500, 900});
  // The finger moved by (-650, 750), and the node follows all the way from (100, 100).
  EXPECT_EQ(node->getPosition(), Vec2(-550, 850)) << "zero rectangle: unbounded";
  release({-500, 900});

  node->setPosition(100, 100);
  // Allows x = 100 and y from 50 to 250. A width of zero with a height pins the x axis; the
  // rectangle must be all zero to mean no bounds.
  node->setMoveAbleRect({100, 50, 0, 200});
  press({150, 150});
  move({300, 500});
  // Unclamped the node would be at (250, 450).
  EXPECT_EQ(node->getPosition(), Vec2(100, 250));
  EXPECT_EQ(lastPosition_, Vec2(100, 250)) << "the event carries the clamped position";
  move({0, -500});
  EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(ZoTouch, AxisLocks) {
  test::ZoTestNode* node = addNode(100, 100);
  recordMoves(node);
  node->setHorizontalMove(false);
  press({150, 150});
  move({180, 170});
  EXPECT_EQ(node->getPosition(), Vec2(100, 120));
  release({180, 170});

  // The horizontal lock from above is still on, so now neither axis may move.
  node->setVerticalMove(false);
  press({150, 150});
  move({180, 170});
  EXPECT_EQ(node->getPosition(), Vec2(100, 120)) << "both axes off: the node stays";
  EXPECT_EQ(lastPosition_, Vec2(180, 170)) << "and the event carries the parent point";
  // The second drag is not released, so there is no second move end.
  EXPECT_EQ(journal_, (Journal{"moving", "moveEnded", "moving"})) << "moving still fires";
}

TEST_F(ZoTouch, DragEventCarriesOffsetsAndTurnPoint) {
  test::ZoTestNode* node = addNode(100, 100);
  std::vector<ZoTouchEvent> events;
  // Each event is copied, so the values of every step are still there after the drag.
  node->setOnMoving([&events](eng::Node*, ZoTouchEvent* e) { events.push_back(*e); });
  press({150, 150});
  move({180, 150});  // right
  move({210, 155});  // right
  move({170, 150});  // left: turned at (210, 155)
  move({160, 150});
  ASSERT_EQ(events.size(), 4u);
  // The distance from the previous point: (210, 155) minus (180, 150).
  EXPECT_EQ(events[1].delta, Vec2(30, 5));
  EXPECT_EQ(events[2].offset, Vec2(20, 0));
  // The largest distance reached on each axis: 60 at x = 210, although the finger is back at 170
  // by now.
  EXPECT_EQ(events[2].maxOffset, Vec2(60, 5));
  EXPECT_EQ(events[2].offsetSinceTurn, Vec2(20, 0)) << "the turn is recorded after the event";
  // Measured from the turn point: (160, 150) minus (210, 155).
  EXPECT_EQ(events[3].offsetSinceTurn, Vec2(-50, -5));
  EXPECT_EQ(node->getPosition(), Vec2(110, 100));
}

using ZoPinchCancel = ZoTouch;

// The first finger has id 1 and rests on the node's centre, while id 2 does the moving, so
// distance and angle depend on the second finger alone.
class ZoPinch : public ZoTouch {
 protected:
  // A zoomable, rotatable node centred on (150, 150), where the first finger goes.
  test::ZoTestNode* pinchNode() {
    test::ZoTestNode* node = recordingNode();
    // With the anchor in the middle, the node's position is its centre, so scaling and turning
    // leave it under the first finger.
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(150, 150);
    node->setZoomAble(true);
    node->setRotateAble(true);
    return node;
  }
  static void secondFinger(Code code, Vec2 point) { touch(code, 2, point); }
};

TEST_F(ZoPinch, FirstTwoFingerMoveOnlyMeasuresAndNoClickFollows) {
  test::ZoTestNode* node = pinchNode();
  press({150, 150});
  secondFinger(Code::BEGAN, {250, 150});
  EXPECT_TRUE(node->isMultiTouching());
  // This move sets the distance to compare with, so the scale is unchanged although the finger
  // travelled 50 units.
  secondFinger(Code::MOVED, {300, 150});
  EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
  secondFinger(Code::MOVED, {300 + 76.8f, 150});  // 76.8 further: 1 + 2 * 76.8 / 768
  EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
  secondFinger(Code::ENDED, {300, 150});
  EXPECT_FALSE(node->isMultiTouching());
  release({150, 150});
  EXPECT_EQ(journal_, (Journal{"ended"})) << "no click after a second finger";
  tap({150, 150});
  EXPECT_EQ(journal_.back(), "ended");
  // One entry from the pinch, plus the click and the end of this tap.
  EXPECT_EQ(journal_.size(), 3u) << "the next touch clicks again";
}

TEST_F(ZoPinch, FirstFingerLiftingEndsThePinchForTheNextTouch) {
  test::ZoTestNode* node = pinchNode();
  recordMoves(node);
  press({150, 150});
  secondFinger(Code::BEGAN, {250, 150});
  secondFinger(Code::MOVED, {260, 150});
  // The pinch was bound to the first finger, so lifting it ends the pinch while finger 2 is still
  // down.
  release({150, 150});  // the second finger stays down
  EXPECT_FALSE(node->isMultiTouching());
  journal_.clear();
  // A new id, so this is a fresh touch: it must drag the node and not carry on the old pinch.
  press({150, 150}, 3);
  move({150, 250}, 3);
  release({150, 250}, 3);
  EXPECT_EQ(node->getPosition(), Vec2(150, 250)) << "the new finger drags";
  EXPECT_EQ(journal_, (Journal{"moving", "moveEnded", "ended"})) << "100 units is no click";
  // Lifts the finger still down, so the test leaves no open touch.
  secondFinger(Code::ENDED, {260, 150});
}

TEST_F(ZoPinch, ScaleBoundsKeepTheSign) {
  struct Case {
    float scaleX, scaleY, growBy;  // growBy: finger travel in units
    float expectX, expectY;
  };
  // Bounds are 0.5 and 2 in magnitude. For the mirrored node, 384 units add 2 * 384 / 768 = 1, so
  // 1.5 would become 2.5 and stops at 2; x keeps its minus sign.
  const Case cases[] = {
      {2.0f, 2.0f, 200, 2.0f, 2.0f},    // at the maximum already
      {-1.5f, 1.5f, 384, -2.0f, 2.0f},  // mirrored: magnitude bounded, sign kept
      {0.6f, 0.6f, -300, 0.5f, 0.5f},   // shrinks to the minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleX);
    test::ZoTestNode* node = pinchNode();
    node->setScale(c.scaleX, c.scaleY);
    press({150, 150});
    secondFinger(Code::BEGAN, {500, 150});
    // The first two-finger move takes the starting distance, so it is made on the spot.
    secondFinger(Code::MOVED, {500, 150});
    secondFinger(Code::MOVED, {500 + c.growBy, 150});
    EXPECT_FLOAT_EQ(node->getScaleX(), c.expectX);
    EXPECT_FLOAT_EQ(node->getScaleY(), c.expectY);
    secondFinger(Code::ENDED, {500, 150});
    release({150, 150});
    node->removeFromParent();
  }
}

TEST_F(ZoPinch, TwistRotatesAgainstTheFingerAngleAndWrapsOnce) {
  struct Case {
    float start;
    float fromDegrees, toDegrees;
    float expect;
  };
  // The node turns opposite to the change in finger angle: from 170 to 200 degrees is +30, so 100
  // becomes 70. Results outside one full turn are brought back by 360.
  const Case cases[] = {
      {359.5f, 10, 9, 0.5f},   // 360.5 wraps to 0.5
      {0.0f, 10, 11, 359.0f},  // -1 wraps to 359
      {100.0f, 170, 200, 70.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    test::ZoTestNode* node = pinchNode();
    // Leaves rotation as the one thing the second finger can change.
    node->setZoomAble(false);
    node->setRotation(c.start);
    press({150, 150});
    // Places the finger 100 units from the centre at the given angle; dividing by 57.29578 turns
    // degrees into radians.
    auto at = [](float degrees) {
      const float radians = degrees / 57.29578f;
      return Vec2(150 + 100 * std::cos(radians), 150 + 100 * std::sin(radians));
    };
    secondFinger(Code::BEGAN, at(c.fromDegrees));
    secondFinger(Code::MOVED, at(c.fromDegrees));  // measures the distance
    secondFinger(Code::MOVED, at(c.fromDegrees));  // measures the angle
    secondFinger(Code::MOVED, at(c.toDegrees));
    // The angle goes through sine, cosine and back in floats, so an exact comparison would fail.
    EXPECT_NEAR(node->getRotation(), c.expect, 1e-3);
    secondFinger(Code::ENDED, at(c.toDegrees));
    release({150, 150});
    node->removeFromParent();
  }
}

TEST_F(ZoTouch, EndThisTouchInsideTouchAbleRefusesTheTouch) {
  test::ZoTestNode* node = recordingNode();
  // The call inside the question outweighs the answer: returning true does not start the touch.
  node->setOnTouchAble([node](eng::Node*, ZoTouchEvent* e) {
    node->endThisTouch(e->touch);
    return true;
  });
  press({150, 150});
  EXPECT_FALSE(node->isTouching());
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), -1);
  release({150, 150});
  frame();  // the scheduled end finds no touch
  EXPECT_TRUE(journal_.empty());
}

TEST_F(ZoTouch, EndThisTouchFinishesNextFrameAndIgnoresTheRestOfTheFinger) {
  test::ZoTestNode* node = recordingNode();
  recordMoves(node);
  // Replaces the recorder of moving while the one for the move end stays, so "moving" is missing
  // from the journal below.
  node->setOnMoving([node](eng::Node*, ZoTouchEvent* e) { node->endThisTouch(e->touch); });
  press({150, 150});
  move({200, 150});
  // The end is put off to the next frame, so the callback that asked for it can finish while the
  // touch is still open.
  EXPECT_TRUE(node->isTouching());
  EXPECT_TRUE(journal_.empty());
  frame();
  EXPECT_EQ(journal_, (Journal{"moveEnded", "ended"}));
  EXPECT_EQ(node->getOpacity(), 255) << "pressed look removed";
  move({300, 150});
  release({300, 150});
  EXPECT_EQ(journal_.size(), 2u);
  // The first move took x from 100 to 150. The later move to 300 belongs to the ended touch and
  // adds nothing.
  EXPECT_EQ(node->getPosition(), Vec2(150, 100));
  tap({200, 150});
  EXPECT_EQ(journal_.back(), "ended") << "a new touch is handled again";
}

TEST_F(ZoTouch, CancelThisTouchDropsTheTouchSilently) {
  test::ZoTestNode* node = recordingNode();
  node->setOnTouchAble([](eng::Node*, ZoTouchEvent*) { return true; });
  press({150, 150});
  // Unlike ending a touch, this acts at once and calls no callback. Look and claim are cleared,
  // and the later release finds nothing to finish.
  node->cancelThisTouch(nullptr);
  EXPECT_EQ(node->getColor(), eng::Color3B::WHITE);
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), -1);
  release({150, 150});
  EXPECT_TRUE(journal_.empty());
}

TEST_F(ZoTouch, CancelledTouchStillClicks) {
  test::LogCapture log;
  recordingNode();
  press({150, 150});
  touch(Code::CANCELLED, 1, {150, 150});
  // A cancelled touch gets its own callback first and then finishes like a release, with a click
  // since the finger did not move.
  EXPECT_EQ(journal_, (Journal{"cancelled", "click", "ended"}));
  EXPECT_EQ(log.count("ZoUtils: touchCancelled: touch cancelled"), 1);
}

TEST_F(ZoTouch, PriorityAndSwallowingReachARegisteredListener) {
  test::ZoTestNode* front = recordingNode();
  test::ZoTestNode* back = addNode(100, 100, nullptr, -1);  // drawn behind `front`
  back->setOnClick([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("back"); });
  back->setTouchOneNodeOnce(false);
  struct Step {
    const char* change;
    std::function<void()> apply;
    Journal heard;
  };
  // The steps build on each other, so their order matters: each one starts from the listeners as
  // the previous one left them. Lower fixed priorities go first, and 0 means the order of the
  // scene graph, which comes after negative and before positive values.
  const Step steps[] = {
      {"registered by scene graph", [] {}, {"click", "ended"}},
      {"front stops swallowing",
       [&] { front->setTouchSwallowsTouches(false); },
       {"click", "ended", "back"}},
      {"back goes first",
       [&] {
         // The front node swallows again while the back one does not, so both hear the touch, the
         // back one first because of its -5.
         front->setTouchSwallowsTouches(true);
         back->setTouchSwallowsTouches(false);
         back->setTouchPriority(-5);
       },
       {"back", "click", "ended"}},
      {"back goes after the scene graph", [&] { back->setTouchPriority(7); }, {"click", "ended"}},
      {"front fixed behind back", [&] { front->setTouchPriority(9); }, {"back", "click", "ended"}},
      {"front by scene graph again", [&] { front->setTouchPriority(0); }, {"click", "ended"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    // Each step is compared with its own tap alone.
    journal_.clear();
    step.apply();
    tap({150, 150});
    EXPECT_EQ(journal_, step.heard);
  }
  EXPECT_EQ(back->getSingleTouchListener()->getFixedPriority(), 7);
  EXPECT_EQ(front->getTouchPriority(), 0);
  EXPECT_EQ(front->getSingleTouchListener()->getFixedPriority(), 0);
}

TEST_F(ZoTouch, PriorityChangedDuringItsOwnTouchKeepsTheTouch) {
  test::ZoTestNode* node = recordingNode();
  node->setOnTouchAble([](eng::Node* self, ZoTouchEvent*) {
    auto* zo = ZoBase::convertToZoBase(self);
    // Switches between fixed and scene-graph order while the listener is handling this very touch.
    // The touch must still reach its click and end.
    zo->setTouchPriority(zo->getTouchPriority() == 0 ? 3 : 0);
    return true;
  });
  tap({150, 150});
  EXPECT_EQ(node->getSingleTouchListener()->getFixedPriority(), 3);
  tap({150, 150});
  EXPECT_EQ(node->getSingleTouchListener()->getFixedPriority(), 0);
  EXPECT_EQ(journal_, (Journal{"click", "ended", "click", "ended"}));
}

TEST_F(ZoTouch, TouchOneNodeOnceRefusesOtherFingers) {
  test::ZoTestNode* a = recordingNode(0, 100);
  test::ZoTestNode* b = addNode(200, 100);
  // The empty callback makes the node clickable without writing to the journal.
  b->setOnClick([](eng::Node*, ZoTouchEvent*) {});
  press({50, 150}, 1);
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), 1);
  press({250, 150}, 2);
  // Finger 1 holds the claim, so a node that keeps the rule refuses finger 2.
  EXPECT_FALSE(b->isTouching());
  release({250, 150}, 2);

  // The node now ignores the claim of another finger and takes it over with id 3.
  b->setTouchOneNodeOnce(false);
  press({250, 150}, 3);
  EXPECT_TRUE(b->isTouching());
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), 3);
  release({250, 150}, 3);
  // The first node is still being touched although the claim is back to -1, since the claim
  // remembers one finger at a time.
  EXPECT_TRUE(a->isTouching());
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), -1) << "the last claim was released";
  release({50, 150}, 1);
  EXPECT_EQ(journal_, (Journal{"click", "ended"}));
}

TEST_F(ZoTouch, InvisibleAndDisabledNodesTakeNoTouch) {
  test::ZoTestNode* node = recordingNode();
  // Hiding the scene is enough: a node counts as invisible when its parent is.
  scene_->setVisible(false);
  tap({150, 150});
  node->setInvisibleTouchAble(true);
  tap({150, 150});
  EXPECT_EQ(journal_, (Journal{"click", "ended"}));
  // Being disabled wins over the permission to be touched while invisible.
  node->setEnabled(false);
  tap({150, 150});
  EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(ZoTouch, CustomTouchRectangleInNodeOrSceneSpace) {
  test::ZoTestNode* node = recordingNode();
  // In node space, this covers x from 50 to 100 and y from 100 to 200 in the scene. The first tap
  // hits the node itself but misses the rectangle; the second hits.
  node->setCustomizeTouchRect({-50, 0, 50, 100}, true);  // the strip left of the node
  tap({150, 150});
  tap({75, 150});
  // In scene space, so the rectangle is far from the node and still takes the tap.
  node->setCustomizeTouchRect({300, 300, 10, 10}, false);
  tap({305, 305});
  node->cancelCustomizeTouchRect();
  // Without the rectangle the node's own area counts again, and this point is outside it.
  tap({305, 305});
  EXPECT_EQ(journal_, (Journal{"click", "ended", "click", "ended"}));
}

TEST_F(ZoTouch, ListenersFollowTheNodeIntoAndOutOfTheScene) {
  eng::RefPtr<test::ZoTestNode> node = test::ZoTestNode::create();
  node->setPosition(100, 100);
  node->setOnClick([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("click"); });
  EXPECT_EQ(node->getSingleTouchListener(), nullptr) << "nothing registered before entering";
  scene_->addChild(node);
  ASSERT_NE(node->getSingleTouchListener(), nullptr);
  EXPECT_EQ(node->getMultiTouchListener(), nullptr);
  // The node is already in the scene, so the second listener is added here and not on entering.
  node->setZoomAble(true);
  EXPECT_NE(node->getMultiTouchListener(), nullptr) << "a capability turned on adds at once";

  press({150, 150});
  // Leaving drops the listeners and the claim together, so the release that follows reaches
  // nobody.
  node->removeFromParent();  // in the middle of the touch
  EXPECT_EQ(node->getSingleTouchListener(), nullptr);
  EXPECT_EQ(ZoBase::getGlobalMovingTouchId(), -1);
  release({150, 150});
  EXPECT_TRUE(journal_.empty());
}

TEST_F(ZoTouch, AutoRegistrationCanBeSwitchedOffForASubtree) {
  eng::RefPtr<test::ZoTestNode> parent = test::ZoTestNode::create();
  test::ZoTestNode* child = addNode(0, 0, parent);
  parent->setClickAble(true);
  child->setClickAble(true);
  // Set before the parent joins the scene, since entering is when listeners would be registered.
  // The second argument takes the child along.
  parent->setAutoRegisterTouchEventListener(false, true);
  scene_->addChild(parent);
  EXPECT_EQ(parent->getSingleTouchListener(), nullptr);
  EXPECT_EQ(child->getSingleTouchListener(), nullptr);
  child->addTouchEventListener(true, false);  // by hand it still works
  EXPECT_NE(child->getSingleTouchListener(), nullptr);
  parent->removeFromParent();
  EXPECT_NE(child->getSingleTouchListener(), nullptr) << "kept: the caller manages it";
  // With automatic registration off, leaving the scene does not remove the listener, so whoever
  // added it has to.
  child->removeTouchEventListener();
}

TEST_F(ZoPinchCancel, CancelledSecondFingerEndsThePinch) {
  test::LogCapture log;
  test::ZoTestNode* node = recordingNode();
  node->setZoomAble(true);
  press({150, 150});
  touch(Code::BEGAN, 2, {250, 150});
  touch(Code::CANCELLED, 2, {250, 150});
  // A cancelled finger ends the pinch just as a lifted one does.
  EXPECT_FALSE(node->isMultiTouching());
  EXPECT_EQ(log.count("ZoUtils: touchesCancelled: touches cancelled"), 1);
  release({150, 150});
}

TEST_F(ZoTouch, ClickMayRemoveItsOwnNode) {
  test::ZoTestNode* node = recordingNode();
  // The node leaves the scene in the middle of its own touch handling, yet the end callback must
  // still follow.
  node->setOnClick([](eng::Node* self, ZoTouchEvent*) { self->removeFromParent(); });
  tap({150, 150});
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  EXPECT_EQ(journal_, (Journal{"ended"}));
}

TEST_F(ZoTouch, ANodeDestroyedMidFrameLeavesNoListenerOrTimerBehind) {
  // Registered by hand with a fixed priority, so nothing but its own end removes the listeners.
  eng::RefPtr<test::ZoTestNode> doomed = test::ZoTestNode::create();
  doomed->setPosition(100, 100);
  doomed->setAutoRegisterTouchEventListener(false);
  doomed->setTouchPriority(5);
  doomed->setOnClick([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("click"); });
  doomed->setOnTouchEnded([this](eng::Node*, ZoTouchEvent*) { journal_.push_back("ended"); });
  doomed->addTouchEventListener(true, true);
  // Held separately, so the registration can still be asked for when the node no longer exists.
  const eng::RefPtr<eng::EventListener> single = doomed->getSingleTouchListener();
  const eng::RefPtr<eng::EventListener> multi = doomed->getMultiTouchListener();
  eng::Node* leader = eng::Node::create();
  scene_->addChild(leader);
  // Gives the node per-frame work, which has to be cancelled when it is destroyed.
  doomed->followNode(leader, Vec2::ZERO, false, false);
  const eng::RefPtr<eng::Touch> finger = eng::Touch::create();
  finger->begin(1, {150, 150});
  // Schedules an end for the next frame, the second piece of pending work the destruction must
  // clear away.
  doomed->endThisTouch(finger.get());
  // Kept as an address for the scheduler query below; after the node is gone it must not be used
  // as an object.
  ZoBase* zo = doomed.get();

  // Destroyed by per-frame work that runs before the node's own follow step and touch end.
  eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
  const eng::Connection killer =
      scheduler.connectUpdate([&doomed](float) { doomed.reset(); }, &journal_, -1, false);
  frame();
  // The second frame would run any follow step or touch end left behind by the first.
  frame();
  EXPECT_EQ(doomed, nullptr);
  EXPECT_FALSE(single->isRegistered());
  EXPECT_FALSE(multi->isRegistered());
  EXPECT_FALSE(scheduler.isUpdateScheduled(zo));
  tap({150, 150});
  EXPECT_TRUE(journal_.empty());
}

TEST(ZoTouchEvent, DragOutTests) {
  struct Case {
    Vec2 offset, maxOffset;
    const char* expect;  // L R LR U D UD, '-' where false
  };
  // slopeAlong 2, maxAcross 20, minAlong 30: along/across must exceed 0.1.
  const Case cases[] = {
      {{-40, 2}, {40, 2}, "L-L---"},
      {{40, 0}, {40, 0}, "-RL---"},   // no across offset: the ratio passes
      {{40, 2}, {40, 25}, "------"},  // strayed too far across on the way
      {{29, 0}, {29, 0}, "------"},   // too short
      {{3, -50}, {3, 50}, "----DU"},
      {{3, 50}, {3, 50}, "---U-U"},
  };
  for (const Case& c : cases) {
    // No touch is simulated: the direction tests need nothing but the two offsets. The largest
    // offsets are magnitudes, so a drag of -40 goes with 40.
    ZoTouchEvent e;
    e.offset = c.offset;
    e.maxOffset = c.maxOffset;
    // Six characters, one per question. The combined questions print L for left or right and U for
    // up or down.
    const std::string got = {
        e.isDragOutLeft(2, 20, 30) ? 'L' : '-',      e.isDragOutRight(2, 20, 30) ? 'R' : '-',
        e.isDragOutLeftRight(2, 20, 30) ? 'L' : '-', e.isDragOutUp(2, 20, 30) ? 'U' : '-',
        e.isDragOutDown(2, 20, 30) ? 'D' : '-',      e.isDragOutUpDown(2, 20, 30) ? 'U' : '-'};
    EXPECT_EQ(got, c.expect) << c.offset.x << "," << c.offset.y;
    // The general question is true exactly when one of the six above is.
    EXPECT_EQ(e.isDragOut(2, 20, 30), got != "------");
  }
}

}  // namespace
