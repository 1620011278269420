// ZoBase: the touch algorithms — claiming, click and double click, dragging,
// pinch zoom and twist, ending and cancelling by code.
#include <cmath>
#include <string>

#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/event/touch.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"
#include "ui/zo_base.h"

namespace {

// A finger that strays this far from its start on either axis no longer clicks.
constexpr float kClickTolerance = 15.0f;
// A step longer than this on an axis sets the drag direction on that axis.
constexpr float kDirectionStep = 20.0f;
constexpr double kDegreesPerRadian = 57.29578;

std::int64_t now() { return ZoUtils::steadyMillisecond(); }

// The magnitude bounded to [minimum, maximum], the sign kept.
float boundMagnitude(float scale, float minimum, float maximum) {
  // With limits 0.5 and 2, a scale of -0.2 becomes -0.5 and 3 becomes 2. Keeping the sign keeps a
  // mirrored node mirrored.
  const float magnitude = std::fabs(scale);
  if (magnitude < minimum) return std::copysign(minimum, scale);
  if (magnitude > maximum) return std::copysign(maximum, scale);
  return scale;
}

// The angle of (dx, dy) in degrees, 0 to 360, counter-clockwise from +x.
double fingerAngle(double dx, double dy) {
  // atan of the magnitudes gives 0 to 90, and the signs then pick the quadrant: (1, 1) gives 45,
  // (-1, 1) 135, (-1, -1) 225 and (1, -1) 315. Two zeros would give NaN, so touchesMoved calls
  // pinchRotate only for a distance above 0.
  const double a = std::atan(std::fabs(dy) / std::fabs(dx)) * kDegreesPerRadian;
  if (dy > 0 && dx < 0) return 180.0 - a;
  if (dy < 0 && dx < 0) return 180.0 + a;
  if (dy < 0 && dx > 0) return 360.0 - a;
  return a;
}

// Keeps a rotation within 0 to 360 by one turn (360 itself stays).
float wrapOnce(float degrees) {
  // 370 becomes 10 and -15 becomes 345. One turn is enough for pinchRotate, where a rotation and
  // an angle change of at most 360 each are combined; 800 would come out as 440.
  if (degrees > 360.0f) return degrees - 360.0f;
  if (degrees < 0.0f) return degrees + 360.0f;
  return degrees;
}

}  // namespace

// Yields the finger in two spaces. The parent point is for dragging, since a node's position is
// relative to its parent; the plain location is for click tolerance, direction and pinch. Without
// a parent both are the same.
ZoBase::TouchPoints ZoBase::pointsOf(const eng::Touch& touch) const {
  const eng::Vec2 location = touch.getLocation();
  const eng::Node* parent = nodeInstance()->getParent();
  return {location, parent != nullptr ? parent->convertToNodeSpace(location) : location};
}

// Building an event also changes state: it widens maxOffset_. It measures from the start, last and
// turn points, so claim must have set them, and lastPoint_ may move on only after the event is
// built.
ZoTouchEvent ZoBase::newTouchEvent(eng::Touch* touch, const TouchPoints& points) {
  ZoTouchEvent event;
  event.position = nodeInstance()->getParent() != nullptr ? points.parentPoint : lastParentPoint_;
  event.offsetInParent = event.position - beganParentPoint_;
  event.offset = points.location - beganPoint_;
  // Keeps the farthest distance per axis. A finger that goes 30 to the right and returns to 5
  // reports an offset of 5 and a maximum of 30.
  maxOffset_.x = std::max(maxOffset_.x, std::fabs(event.offset.x));
  maxOffset_.y = std::max(maxOffset_.y, std::fabs(event.offset.y));
  event.maxOffset = maxOffset_;
  event.elapsed = now() - beganTime_;
  event.delta = points.location - lastPoint_;
  event.offsetSinceTurn = points.location - turnPoint_;
  event.touch = touch;
  event.owner = this;
  return event;
}

// --- one finger -------------------------------------------------------------------------

bool ZoBase::mayClaim(eng::Touch* touch) {
  if (!(clickAble_ || moveAble_) || !enabled_) return false;
  if (!invisibleTouchAble_ && !ZoUtils::isVisibleInParent(nodeInstance())) return false;
  const int id = touch->getId();
  // The static id is shared by all ZoBase nodes, with -1 for no claimed touch. A node with
  // touchOneNodeOnce_ set refuses a second finger while another is claimed, but the same finger
  // may be claimed by several nodes.
  const bool freeToClaim =
      s_globalMovingTouchId == -1 || s_globalMovingTouchId == id || !touchOneNodeOnce_;
  return freeToClaim && !touching_ && !multiTouched_ && containsTouchLocation(touch);
}

void ZoBase::claim(eng::Touch* touch, const TouchPoints& points) {
  // ownTouchId_ tells releaseClaim whether the shared id is still this node's. primaryTouchId_ is
  // what secondFinger compares against.
  ownTouchId_ = s_globalMovingTouchId = primaryTouchId_ = touch->getId();
  endedByCode_ = false;
  touching_ = true;
  beganNodePosition_ = nodeInstance()->getPosition();
  maxOffset_ = eng::Vec2::ZERO;
  beganParentPoint_ = lastParentPoint_ = points.parentPoint;
  // All reference points start at the finger, so the first event has zero offset and delta.
  beganPoint_ = lastPoint_ = turnPoint_ = points.location;
  beganTime_ = now();
  pinchDistance_ = pinchAngle_ = 0.0;
  firstMove_ = true;
  click_ = true;
}

// The pinch ends with the first finger's claim: a second finger still down drives nothing.
void ZoBase::releaseClaim() {
  // Clears the shared id only if it is still this touch's; another node may have claimed a
  // different finger since.
  if (s_globalMovingTouchId == ownTouchId_) s_globalMovingTouchId = -1;
  ownTouchId_ = -1;
  touching_ = false;
  multiTouched_ = false;
  endPinch();
}

bool ZoBase::touchBegan(eng::Touch* touch, eng::Event* /*event*/) {
  if (!mayClaim(touch)) return false;
  // A handler may drop the last outside reference to the node. This one keeps the object alive
  // until the method returns, because members are still used after the handlers.
  const eng::RefPtr<eng::Node> keepAlive(nodeInstance());
  const TouchPoints points = pointsOf(*touch);
  claim(touch, points);
  ZoTouchEvent event = newTouchEvent(touch, points);
  // The claim is made before the handler is asked, so the handler sees a complete touch state. A
  // refusal, or a handler that ends the touch by code, has to undo it, or the shared id would stay
  // taken.
  if (!doEventTouchAble(nodeInstance(), &event) || endedByCode_) {
    releaseClaim();
    return false;
  }
  if (pressedLookApplies()) setEffect(true);
  return true;
}

void ZoBase::updateClickCandidate(const eng::Vec2& location) {
  // Once lost, the click does not come back for this touch, even if the finger returns to its
  // start. Exactly 15 on an axis already loses it.
  if (!click_) return;
  click_ = !multiTouched_ && std::fabs(location.x - beganPoint_.x) < kClickTolerance &&
           std::fabs(location.y - beganPoint_.y) < kClickTolerance;
}

void ZoBase::trackDirection(const eng::Vec2& location) {
  const eng::Vec2 step = location - lastPoint_;
  bool right = lastMoveRight_;
  bool up = lastMoveUp_;
  if (step.x > kDirectionStep) right = true;
  if (step.x < -kDirectionStep) right = false;
  if (step.y > kDirectionStep) up = true;
  if (step.y < -kDirectionStep) up = false;
  // A turn is placed at the point before the step that reversed. With x steps of 25, -10 and -30,
  // only the last one flips the direction. The first move is exempt because the stored directions
  // may still come from an earlier touch.
  if (!firstMove_ && (right != lastMoveRight_ || up != lastMoveUp_)) turnPoint_ = lastPoint_;
  lastMoveRight_ = right;
  lastMoveUp_ = up;
  firstMove_ = false;
}

eng::Vec2 ZoBase::dragTarget(const eng::Vec2& parentPoint) const {
  // Relative dragging adds the last finger step to the present position; otherwise the whole
  // finger offset is added to the position at the start. If the node began at 100, the finger has
  // gone 15 with a last step of 5, and code has meanwhile put the node at 50, the targets are 55
  // and 115.
  const eng::Vec2 start = relativeMove_ ? nodeInstance()->getPosition() : beganNodePosition_;
  const eng::Vec2 step = parentPoint - (relativeMove_ ? lastParentPoint_ : beganParentPoint_);
  eng::Vec2 target = start;
  if (horizontalMove_) target.x += step.x;
  if (verticalMove_) target.y += step.y;
  const eng::Rect& bounds = moveAbleRect_;
  // An empty rectangle means no limits. One non-zero side switches on both axes, so a rectangle
  // 200 wide and 0 high pins y to a single value.
  if (bounds.size.width != 0.0f || bounds.size.height != 0.0f) {
    if (target.x < bounds.getMinX()) {
      target.x = bounds.getMinX();
    } else if (target.x > bounds.getMaxX()) {
      target.x = bounds.getMaxX();
    }
    if (target.y < bounds.getMinY()) {
      target.y = bounds.getMinY();
    } else if (target.y > bounds.getMaxY()) {
      target.y = bounds.getMaxY();
    }
  }
  return target;
}

bool ZoBase::dragStep(eng::Touch* touch, const TouchPoints& points) {
  // Built before trackDirection, so offsetSinceTurn still refers to the turn point known before
  // this step.
  ZoTouchEvent event = newTouchEvent(touch, points);
  trackDirection(points.location);
  const bool movesNode = horizontalMove_ || verticalMove_;
  if (movesNode) event.position = dragTarget(points.parentPoint);
  // The handler gets the event by pointer and may change event.position, which is the position
  // applied below. moveAble_ and endedByCode_ are read after the call because the handler may
  // change them too.
  if (!doEventWillMoveTo(nodeInstance(), &event) || !moveAble_ || endedByCode_) return false;
  if (movesNode) nodeInstance()->setPosition(event.position);
  doEventMoving(nodeInstance(), &event);
  return true;
}

void ZoBase::touchMoved(eng::Touch* touch, eng::Event* /*event*/) {
  const eng::RefPtr<eng::Node> keepAlive(nodeInstance());
  const TouchPoints points = pointsOf(*touch);
  if (!multiTouching_ && !endedByCode_) {
    updateClickCandidate(points.location);
    const bool stepDone = !moveAble_ || dragStep(touch, points);
    // A click-only node drops its pressed look once the finger leaves the tolerance.
    if (stepDone && clickAble_ && !click_ && !moveAble_ &&
        (clickEffect_ || selectedSpriteSuffix_)) {
      setEffect(selected_);
    }
  }
  // Updated even during a pinch, when the drag is skipped: touchesMoved measures the second finger
  // from lastPoint_, and a drag resumed afterwards must not see one large step.
  lastParentPoint_ = points.parentPoint;
  lastPoint_ = points.location;
}

void ZoBase::touchEnded(eng::Touch* touch, eng::Event* /*event*/) {
  if (endedByCode_ || !touching_) return;
  const eng::RefPtr<eng::Node> keepAlive(nodeInstance());
  if (pressedLookApplies()) setEffect(selected_);
  ZoTouchEvent event = newTouchEvent(touch, pointsOf(*touch));
  if (clickAble_ && click_ && !multiTouched_ && enabled_) {
    const std::int64_t time = now();
    // Without a double-click handler each click stays a plain click. With one, and a limit of 300,
    // clicks at 1000 and 1250 give a click and a double click; a third at 1500 is a double click
    // again, since the time is stored after both kinds.
    if (time - lastClickTime_ > doubleClickSpeed_ || !onDoubleClick_) {
      doEventClick(nodeInstance(), &event);
    } else {
      doEventDblClick(nodeInstance(), &event);
    }
    lastClickTime_ = time;
  }
  // A clickable node reports the end of a move only once the finger has lost the click; a node
  // that is not clickable reports it in any case.
  if (moveAble_ && (!click_ || !clickAble_)) doEventMoveEnded(nodeInstance(), &event);
  // Released before the last event, so its handler finds the node free again.
  releaseClaim();
  doEventTouchEnded(nodeInstance(), &event);
}

void ZoBase::touchCancelled(eng::Touch* touch, eng::Event* event) {
  // A touch already ended (by code or by its end) has nothing left to cancel.
  if (endedByCode_ || !touching_) return;
  eng::log("ZoUtils", "%s: %s", "touchCancelled", "touch cancelled");
  const eng::RefPtr<eng::Node> keepAlive(nodeInstance());
  ZoTouchEvent cancelled = newTouchEvent(touch, pointsOf(*touch));
  doEventTouchCancelled(nodeInstance(), &cancelled);
  // The regular end does the release. If the cancel handler has ended the touch by code, the guard
  // in touchEnded returns at once.
  touchEnded(touch, event);
}

// --- two fingers --------------------------------------------------------------------------

eng::Touch* ZoBase::secondFinger(const std::vector<eng::Touch*>& touches) const {
  for (eng::Touch* touch : touches) {
    if (touch != nullptr && touch->getId() != primaryTouchId_) return touch;
  }
  return nullptr;
}

void ZoBase::touchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* /*event*/) {
  if (!touching_ || !(zoomAble_ || rotateAble_) || secondFinger(touches) == nullptr) return;
  multiTouching_ = true;
  // multiTouching_ ends with the pinch, but this flag stays until the claim is released, so
  // lifting the second finger cannot turn the rest of the touch into a click.
  multiTouched_ = true;
  click_ = false;
}

void ZoBase::touchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* /*event*/) {
  if (!touching_ || !multiTouching_ || endedByCode_) return;
  const eng::Touch* second = secondFinger(touches);
  if (second == nullptr) return;
  const double dx = static_cast<double>(second->getLocation().x) - lastPoint_.x;
  const double dy = static_cast<double>(second->getLocation().y) - lastPoint_.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  // Zero means no distance is known yet. The first move only records one, so the pinch starts
  // without a jump in scale.
  if (pinchDistance_ == 0.0) {
    pinchDistance_ = distance;
    return;
  }
  if (zoomAble_) pinchZoom(distance);
  // Two fingers on one spot have no direction.
  if (rotateAble_ && distance > 0.0) pinchRotate(dx, dy);
  pinchDistance_ = distance;
}

void ZoBase::pinchZoom(double distance) {
  eng::Node* node = nodeInstance();
  const double windowWidth = eng::Director::getInstance().getWinSize().width;
  // The change counts against half the window width: in a window 1000 wide, spreading the fingers
  // by 50 gives a factor of 1.1. Each step starts from the previous distance, so the factors
  // multiply up.
  const auto factor = static_cast<float>(1.0 + 2.0 * (distance - pinchDistance_) / windowWidth);
  const float scaleX = boundMagnitude(node->getScaleX() * factor, zoomMinScale_, zoomMaxScale_);
  if (node->getScaleX() == node->getScaleY()) {
    node->setScale(scaleX);
  } else {
    node->setScale(scaleX,
                   boundMagnitude(node->getScaleY() * factor, zoomMinScale_, zoomMaxScale_));
  }
}

void ZoBase::pinchRotate(double dx, double dy) {
  const double angle = fingerAngle(dx, dy);
  if (pinchAngle_ != 0.0) {
    eng::Node* node = nodeInstance();
    // The finger angle grows counter-clockwise and the node's rotation the other way, hence the
    // subtraction. Passing from 350 to 10 degrees at rotation 100 gives 440, which wraps to 80,
    // the expected turn of 20.
    const auto turned = static_cast<float>(node->getRotation() - (angle - pinchAngle_));
    node->setRotation(wrapOnce(turned));
  }
  pinchAngle_ = angle;
}

// Ends the pinch but not the claim, so the first finger can go on dragging.
void ZoBase::touchesEnded(const std::vector<eng::Touch*>& /*touches*/, eng::Event* /*event*/) {
  endPinch();
}

void ZoBase::endPinch() {
  multiTouching_ = false;
  pinchDistance_ = 0.0;
  pinchAngle_ = 0.0;
}

void ZoBase::touchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  eng::log("ZoUtils", "%s: %s", "touchesCancelled", "touches cancelled");
  touchesEnded(touches, event);
}

// --- control by code ----------------------------------------------------------------------

void ZoBase::endThisTouch(eng::Touch* touch) {
  // Blocks further moves and the regular end until the timer below has run. The end is thus
  // delivered from the scheduler and not from inside the caller's handler.
  endedByCode_ = true;
  // The timer runs later, so it holds its own copy of the touch and does not rely on the caller's
  // object.
  const eng::RefPtr<eng::Touch> copy(touch->clone());
  // The counter gives each pending end its own key, so one does not collide with another.
  const std::string key = "EndTouchId" + std::to_string(++s_endTouchCounter);
  pendingTouchEnds_.add(eng::Director::getInstance().getScheduler().connectTimer(
      [this, copy](float /*dt*/) {
        // touchEnded returns early while the flag is set, so it is lifted for this one call.
        // Setting it again makes the finger's real end a no-op; the next claim clears it.
        endedByCode_ = false;
        touchEnded(copy.get(), nullptr);
        endedByCode_ = true;
      },
      this, 0.0f, 0, 0.0f, false, key));
}

// Unlike endThisTouch, this releases the claim at once and sends no events. The flag stays set so
// that the rest of this finger's moves and its end are ignored.
void ZoBase::cancelThisTouch(eng::Touch* /*touch*/) {
  if (pressedLookApplies()) setEffect(selected_);
  endedByCode_ = true;
  resetVariable();
}

void ZoBase::resetVariable() { releaseClaim(); }
