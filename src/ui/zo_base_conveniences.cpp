// ZoBase: saved properties, geometry between nodes, caller data, following and
// the action short-hands.
#include "bridge/zo_utils.h"
#include "eng/action/color_actions.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/action/transform_actions.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"
#include "ui/zo_actions.h"
#include "ui/zo_base.h"
#include "ui/zo_node_tree.h"

namespace {

// Delay, then show (or a 0-second pause), then fade to the target.
void fadeNodeTo(eng::Node* node, float duration, std::uint8_t target, float delay, bool show,
                bool stopAll) {
  if (stopAll) node->stopAllActions();
  // The 0-second pause fills the slot of Show, so both cases use the same three-step sequence.
  eng::FiniteTimeAction* reveal = show ? static_cast<eng::FiniteTimeAction*>(eng::Show::create())
                                       : eng::DelayTime::create(0.0f);
  node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), reveal,
                                        eng::FadeTo::create(duration, target)));
}

// The target of a fade for `opacity`, setting the node's opacity to 0 first for the fade-in
// codes: -1 = the present opacity, -2 = savedOpacity, other negatives = their low byte.
std::uint8_t fadeTarget(eng::Node* node, int opacity, std::uint8_t savedOpacity) {
  // Values outside one byte wrap: 300 gives 44, and -3 gives 253.
  const auto lowByte = static_cast<std::uint8_t>(opacity & 0xFF);
  if (opacity >= 0) return lowByte;
  // The present opacity has to be read before the reset to 0 below, or code -1 would fade to 0.
  const std::uint8_t target = opacity == -1   ? node->getOpacity()
                              : opacity == -2 ? savedOpacity
                                              : lowByte;
  // The reset happens at once and not after the delay, so the node waits out the delay at opacity
  // 0.
  node->setOpacity(0);
  return target;
}

void fadeNodeOut(eng::Node* node, float duration, float delay, bool hide, bool stopAll) {
  if (stopAll) node->stopAllActions();
  std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(delay),
                                            eng::FadeOut::create(duration)};
  // Hide comes last, so the node stays visible until its fade has finished.
  if (hide) steps.push_back(eng::Hide::create());
  node->runAction(eng::Sequence::create(steps));
}

// A layer that does not cascade its opacity is not faded itself; its children are.
bool isNonCascadingLayer(const ZoBase& zo) {
  return zo.getZoInstanceType() == ZoBase::kLayer && !zo.nodeInstance()->isCascadeOpacityEnabled();
}

}  // namespace

// --- saved properties ---------------------------------------------------------------------

void ZoBase::saveCurrentPosition() { savedPosition_ = nodeInstance()->getPosition(); }

// Both axes are saved, so restoreSavedScale brings back an uneven scale such as 2 by 0.5.
void ZoBase::saveCurrentScale() {
  savedScaleX_ = nodeInstance()->getScaleX();
  savedScaleY_ = nodeInstance()->getScaleY();
}

void ZoBase::saveCurrentZOrder() { savedZOrder_ = nodeInstance()->getLocalZOrder(); }

// The saved value is an int, so just the whole part survives: an order of 2.75 is restored as 2.
void ZoBase::saveCurrentGlobalZOrder() {
  savedGlobalZOrder_ = static_cast<int>(nodeInstance()->getGlobalZOrder());
}

void ZoBase::saveCurrentRotation() { savedRotation_ = nodeInstance()->getRotation(); }
void ZoBase::saveCurrentVisible() { savedVisible_ = nodeInstance()->isVisible(); }
void ZoBase::saveCurrentOpacity() { savedOpacity_ = nodeInstance()->getOpacity(); }

void ZoBase::saveCurrentEnabled(bool recursive) {
  savedEnabled_ = enabled_;
  if (!recursive) return;
  // Passing false makes each visited node save its own flag without starting another walk.
  zo_tree::forEachZoDescendant(nodeInstance(), [](ZoBase* zo) { zo->saveCurrentEnabled(false); });
}

// Records this node alone; the enabled flags of its descendants need saveCurrentEnabled(true).
void ZoBase::saveCurrentProperties() {
  saveCurrentPosition();
  saveCurrentRotation();
  saveCurrentScale();
  saveCurrentZOrder();
  saveCurrentGlobalZOrder();
  saveCurrentVisible();
  saveCurrentEnabled(false);
  saveCurrentOpacity();
}

// Changes the stored flag and not the live one: enabled_ stays as it is until restoreSavedEnabled
// runs.
void ZoBase::setSavedEnabled(bool enabled, bool recursive) {
  savedEnabled_ = enabled;
  if (!recursive) return;
  zo_tree::forEachZoChild(nodeInstance(), [enabled](ZoBase* zo) { zo->savedEnabled_ = enabled; });
}

// A positive duration animates towards the saved position. Zero or a negative duration sets it at
// once and adds no action. The scale, rotation and opacity versions follow the same rule.
void ZoBase::restoreSavedPosition(float duration) {
  if (duration > 0.0f) {
    nodeInstance()->runAction(eng::MoveTo::create(duration, savedPosition_));
  } else {
    nodeInstance()->setPosition(savedPosition_);
  }
}

// The first enabled state is applied before the delay, so it covers the waiting time as well as
// the move. With a delay of 0.5 and a duration of 1, enabledAfter takes effect at 1.5 seconds, and
// done is called after that.
void ZoBase::restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter,
                                  bool recursive, float delay, std::function<void()> done) {
  runSequence({ZoActionSetEnabled::create(enabledDuring, recursive), eng::DelayTime::create(delay),
               eng::MoveTo::create(duration, savedPosition_),
               ZoActionSetEnabled::create(enabledAfter, recursive),
               eng::CallFunc::create(std::move(done))});
}

void ZoBase::restoreSavedScale(float duration) {
  if (duration > 0.0f) {
    nodeInstance()->runAction(eng::ScaleTo::create(duration, savedScaleX_, savedScaleY_));
  } else {
    nodeInstance()->setScale(savedScaleX_, savedScaleY_);
  }
}

void ZoBase::restoreSavedRotation(float duration) {
  if (duration > 0.0f) {
    nodeInstance()->runAction(eng::RotateTo::create(duration, savedRotation_));
  } else {
    nodeInstance()->setRotation(savedRotation_);
  }
}

void ZoBase::restoreSavedOpacity(float duration) {
  if (duration > 0.0f) {
    nodeInstance()->runAction(eng::FadeTo::create(duration, savedOpacity_));
  } else {
    nodeInstance()->setOpacity(savedOpacity_);
  }
}

void ZoBase::restoreSavedZOrder() { nodeInstance()->setLocalZOrder(savedZOrder_); }

void ZoBase::restoreSavedGlobalZOrder() {
  nodeInstance()->setGlobalZOrder(static_cast<float>(savedGlobalZOrder_));
}

void ZoBase::restoreSavedVisible() { nodeInstance()->setVisible(savedVisible_); }

// Reads savedEnabled_, so saveCurrentEnabled or setSavedEnabled should have run first. With
// recursive set, each visited node restores its own saved flag, which may differ from this one.
void ZoBase::restoreSavedEnabled(bool recursive) {
  setEnabled(savedEnabled_, false);
  if (!recursive) return;
  zo_tree::forEachZoDescendant(nodeInstance(), [](ZoBase* zo) { zo->restoreSavedEnabled(false); });
}

// --- geometry -------------------------------------------------------------------------------

void ZoBase::setPositionWorld(const eng::Vec2& point) {
  eng::Node* node = nodeInstance();
  // A position is relative to the parent. Without a parent there is no space to convert into, and
  // the node stays where it is.
  if (node->getParent() != nullptr) node->setPosition(node->getParent()->convertToNodeSpace(point));
}

eng::Vec2 ZoBase::getPositionWorld() const { return zo_tree::worldPositionOf(*nodeInstance()); }

// Does nothing when the other node is null or has no parent; setPositionWorld adds the same
// condition for this node's parent.
void ZoBase::setPositionFromNode(eng::Node* node) {
  if (node != nullptr && node->getParent() != nullptr) {
    setPositionWorld(zo_tree::worldPositionOf(*node));
  }
}

// The InNode methods express this node in the space of the given node. The FromNode methods go the
// other way and give the values this node needs under its own parent to match the given node. The
// argument must not be null.
eng::Vec2 ZoBase::getPositionInNode(eng::Node* node) const {
  return node->convertToNodeSpace(getPositionWorld());
}

eng::Vec2 ZoBase::getPositionFromNode(eng::Node* node) const {
  const eng::Vec2 world = zo_tree::worldPositionOf(*node);
  const eng::Node* parent = nodeInstance()->getParent();
  // Without a parent the world position is returned unconverted.
  return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

// Dividing world scales gives the local scale to use under node: an own world scale of 3 under a
// node of 1.5 gives 2. Neither axis of node's world scale may be 0.
eng::Vec2 ZoBase::getScaleInNode(eng::Node* node) const {
  const eng::Vec2 own = ZoUtils::getNodeToWorldScale(nodeInstance());
  const eng::Vec2 other = ZoUtils::getNodeToWorldScale(node);
  return {own.x / other.x, own.y / other.y};
}

// The divisor is the parent's world scale, because a local scale is multiplied by it. To look like
// a node of world scale 3 under a parent of 2, this node needs 1.5.
eng::Vec2 ZoBase::getScaleFromNode(eng::Node* node) const {
  const eng::Vec2 other = ZoUtils::getNodeToWorldScale(node);
  const eng::Vec2 parent = ZoUtils::getNodeToWorldScale(nodeInstance()->getParent());
  return {other.x / parent.x, other.y / parent.y};
}

// The difference is not wrapped: world rotations of 10 and 350 give -340, not 20.
float ZoBase::getRotationInNode(eng::Node* node) const {
  return ZoUtils::getNodeToWorldRotation(nodeInstance()) - ZoUtils::getNodeToWorldRotation(node);
}

float ZoBase::getRotationFromNode(eng::Node* node) const {
  return ZoUtils::getNodeToWorldRotation(node) -
         ZoUtils::getNodeToWorldRotation(nodeInstance()->getParent());
}

// --- caller data and following ----------------------------------------------------------------

void ZoBase::setUserRef(eng::Ref* object) { userRef_ = object; }

void ZoBase::followNode(eng::Node* node, const eng::Vec2& offset, bool followScale,
                        bool followRotation) {
  eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
  // Connects only on the change from no target to a target. Switching from one target to another
  // keeps the running connection, so there is never a second followStep per update.
  if (node != nullptr && followingNode_ == nullptr) {
    following_ = scheduler.connectUpdate([this](float /*dt*/) { followStep(); }, this, 0, false);
  } else if (node == nullptr && followingNode_ != nullptr) {
    // A null node ends the following; the position, scale and rotation reached so far remain.
    following_.disconnect();
  }
  // Target, offset and flags are replaced on each call, so calling again with the same node is the
  // way to change the offset.
  followingNode_ = node;
  followOffset_ = offset;
  followScale_ = followScale;
  followRotation_ = followRotation;
}

// Runs on each scheduler update while a target is set. It waits while either node is not running,
// and continues once both are.
void ZoBase::followStep() {
  eng::Node* node = nodeInstance();
  if (followingNode_ == nullptr || !followingNode_->isRunning() || !node->isRunning()) return;
  // The offset is added after the conversion, so it is measured in the space of this node's parent
  // and is not affected by the target's scale or rotation.
  const eng::Vec2 target = getPositionFromNode(followingNode_) + followOffset_;
  // The setters are called only when a value differs, so a target at rest causes no writes to this
  // node.
  if (target != node->getPosition()) node->setPosition(target);
  if (followScale_) {
    const eng::Vec2 scale = getScaleFromNode(followingNode_);
    if (scale.x != node->getScaleX() || scale.y != node->getScaleY()) {
      node->setScale(scale.x, scale.y);
    }
  }
  if (followRotation_) {
    const float rotation = getRotationFromNode(followingNode_);
    if (rotation != node->getRotation()) node->setRotation(rotation);
  }
}

// --- action short-hands -------------------------------------------------------------------------

eng::Action* ZoBase::runSequence(const std::vector<eng::FiniteTimeAction*>& actions) {
  return nodeInstance()->runAction(eng::Sequence::create(actions));
}

// The returned action is the bare move without a delay, and a sequence around it with one.
eng::Action* ZoBase::runActionMoveTo(float duration, const eng::Vec2& target, float delay) {
  eng::MoveTo* move = eng::MoveTo::create(duration, target);
  if (delay <= 0.0f) return nodeInstance()->runAction(move);
  return runSequence({eng::DelayTime::create(delay), move});
}

// The present position is the destination. A node at (100, 50) with offset (0, 200) jumps hidden
// to (100, 250), appears after the delay and moves back to (100, 50). Call it while the node is at
// rest, since a position read halfway through another move would become the new destination.
eng::Action* ZoBase::runActionMoveIn(float duration, const eng::Vec2& offset, float delay) {
  eng::Node* node = nodeInstance();
  const eng::Vec2 start = node->getPosition();
  node->setPosition(start + offset);
  node->setVisible(false);
  return runSequence(
      {eng::DelayTime::create(delay), eng::Show::create(), eng::MoveTo::create(duration, start)});
}

// The node is hidden before Place puts it back at the start, so the jump back is not seen and a
// later show finds it in its old position.
eng::Action* ZoBase::runActionMoveOut(float duration, const eng::Vec2& offset, float delay) {
  const eng::Vec2 start = nodeInstance()->getPosition();
  return runSequence({eng::DelayTime::create(delay), eng::MoveTo::create(duration, start + offset),
                      eng::Hide::create(), eng::Place::create(start)});
}

eng::Action* ZoBase::runActionDelayRemoveSelf(float delay) {
  return runSequence({eng::DelayTime::create(delay), eng::RemoveSelf::create(true)});
}

eng::Action* ZoBase::runActionDelay(float delay, std::function<void()> done) {
  return runSequence({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(done))});
}

// The delay comes first in each round, so an interval of 0.5 with 3 times calls done at about 0.5,
// 1.0 and 1.5 seconds, not at the start.
eng::Action* ZoBase::runActionRepeat(float interval, unsigned times, std::function<void()> done) {
  return nodeInstance()->runAction(
      eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(interval),
                                                eng::CallFunc::create(std::move(done))),
                          times));
}

// As with runActionRepeat, the first call comes after one full interval. The returned action is
// the handle for stopping it.
eng::Action* ZoBase::runActionRepeatForever(float interval, std::function<void()> done) {
  return nodeInstance()->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(interval), eng::CallFunc::create(std::move(done)))));
}

// Fades this node and, where its opacity does not cascade, goes on to the children. The opacity
// codes are those of fadeTarget. depth limits how far nodes are shown and not how far they are
// faded: 0 shows this node alone, 1 its direct children too.
void ZoBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int depth,
                             bool stopAll) {
  eng::Node* node = nodeInstance();
  if (isNonCascadingLayer(*this)) {
    // The layer's own opacity and running actions are left alone, even with stopAll; at most it
    // becomes visible after the delay.
    if (show && !node->isVisible()) {
      node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create()));
    }
  } else {
    // fadeTarget is evaluated as an argument, so it reads the opacity before stopAll takes effect
    // inside fadeNodeTo.
    fadeNodeTo(node, duration, fadeTarget(node, opacity, savedOpacity_), delay, show, stopAll);
  }
  // A cascading node passes its opacity on to its children, so fading them as well would apply the
  // fade twice.
  if (node->isCascadeOpacityEnabled()) return;
  const bool showChildren = show && depth > 0;
  // Works on a copy of the list, so the loop does not depend on the live child list staying
  // unchanged.
  for (const eng::RefPtr<eng::Node>& child : std::vector(node->getChildren())) {
    if (ZoBase* zo = convertToZoBase(child.get())) {
      // The code is handed on unresolved, so with -1 or -2 each ZoBase child fades to its own
      // present or saved opacity.
      zo->runActionFadeTo(duration, opacity, delay, showChildren, depth - 1, stopAll);
    } else {
      // A plain child has no saved opacity: -2 fades it in to full.
      fadeNodeTo(child.get(), duration, fadeTarget(child.get(), opacity, 255), delay, showChildren,
                 stopAll);
    }
  }
}

void ZoBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopAll) {
  // A target of 255 is not one of the fade-in codes, so fadeTarget would not reset the opacity;
  // the fade needs this explicit start from 0.
  setOpacityAndChildren(0);
  runActionFadeTo(duration, 255, delay, show, depth, stopAll);
}

void ZoBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth,
                                           bool stopAll) {
  // No reset to 0 beforehand here: fadeTarget must first read the present opacity, and it does the
  // reset itself.
  runActionFadeTo(duration, -1, delay, show, depth, stopAll);
}

void ZoBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth,
                                         bool stopAll) {
  // The target is whatever saveCurrentOpacity last stored, so save before the node is made
  // transparent.
  runActionFadeTo(duration, -2, delay, show, depth, stopAll);
}

void ZoBase::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopAll) {
  eng::Node* node = nodeInstance();
  if (isNonCascadingLayer(*this)) {
    if (hide) {
      // The layer itself does not fade, so it waits until its children's fades are over: with a
      // delay of 0.5 and a duration of 1 it hides after 1.5 seconds.
      node->runAction(
          eng::Sequence::create(eng::DelayTime::create(delay + duration), eng::Hide::create()));
    }
  } else {
    fadeNodeOut(node, duration, delay, hide, stopAll);
  }
  if (node->isCascadeOpacityEnabled()) return;
  for (const eng::RefPtr<eng::Node>& child : std::vector(node->getChildren())) {
    if (ZoBase* zo = convertToZoBase(child.get())) {
      // The fade goes on below the depth limit, but hiding stops there: with depth 1 the direct
      // ZoBase children are hidden, while the ZoBase nodes below them just fade.
      zo->runActionFadeOut(duration, delay, hide && depth > 0, depth - 1, stopAll);
    } else if (child->isVisible()) {
      fadeNodeOut(child.get(), duration, delay, hide, stopAll);
    }
  }
}
