/*
 * Implements small actions that do their work in update, plus a delay that picks a new length at
 * each start. Show and hide work on a node stored at creation, the z-order, enabled and user tag
 * actions look up their target when they run, and the effect action needs only its id. Each clone
 * is built through create from the stored settings.
 */
#include "ui/zo_actions.h"

#include "bridge/zo_utils.h"
#include "eng/scene/node.h"
#include "ui/zo_base.h"

namespace {

eng::Node* targetNode(const eng::Action& action) {
  // Gives null when the action has no target or the target is not a node, so callers must test the
  // result.
  return dynamic_cast<eng::Node*>(action.getTarget());
}

ZoBase* targetZoBase(const eng::Action& action) {
  // A null node passes through the conversion as null, so one test by the caller covers both
  // cases.
  return ZoBase::convertToZoBase(targetNode(action));
}

}  // namespace

ZoActionShow* ZoActionShow::create(eng::Node* node) {
  return eng::createAutoreleased<ZoActionShow>(node);
}

bool ZoActionShow::init(eng::Node* node) {
  node_ = node;
  return true;
}

// The clone points to the same node, so that node must outlive the clone's run as well.
ZoActionShow* ZoActionShow::clone() const { return create(node_); }

void ZoActionShow::update(float /*t*/) {
  if (node_ != nullptr) node_->setVisible(true);
}

ZoActionHide* ZoActionHide::create(eng::Node* node) {
  return eng::createAutoreleased<ZoActionHide>(node);
}

bool ZoActionHide::init(eng::Node* node) {
  node_ = node;
  return true;
}

ZoActionHide* ZoActionHide::clone() const { return create(node_); }

void ZoActionHide::update(float /*t*/) {
  if (node_ != nullptr) node_->setVisible(false);
}

ZoActionSetZOrder* ZoActionSetZOrder::create(int z) {
  return eng::createAutoreleased<ZoActionSetZOrder>(z);
}

bool ZoActionSetZOrder::init(int z) {
  z_ = z;
  return true;
}

ZoActionSetZOrder* ZoActionSetZOrder::clone() const { return create(z_); }

void ZoActionSetZOrder::update(float /*t*/) {
  if (eng::Node* node = targetNode(*this)) node->setLocalZOrder(z_);
}

ZoActionSetEnabled* ZoActionSetEnabled::create(bool enabled, bool recursive) {
  return eng::createAutoreleased<ZoActionSetEnabled>(enabled, recursive);
}

bool ZoActionSetEnabled::init(bool enabled, bool recursive) {
  enabled_ = enabled;
  recursive_ = recursive;
  return true;
}

ZoActionSetEnabled* ZoActionSetEnabled::clone() const { return create(enabled_, recursive_); }

void ZoActionSetEnabled::update(float /*t*/) {
  if (ZoBase* zo = targetZoBase(*this)) zo->setEnabled(enabled_, recursive_);
}

ZoActionSetUserTag* ZoActionSetUserTag::create(float tag) {
  return eng::createAutoreleased<ZoActionSetUserTag>(tag);
}

bool ZoActionSetUserTag::init(float tag) {
  tag_ = tag;
  return true;
}

ZoActionSetUserTag* ZoActionSetUserTag::clone() const { return create(tag_); }

void ZoActionSetUserTag::update(float /*t*/) {
  if (ZoBase* zo = targetZoBase(*this)) zo->setUserTag(tag_);
}

ZoActionStopEffect* ZoActionStopEffect::create(unsigned effectId) {
  return eng::createAutoreleased<ZoActionStopEffect>(effectId);
}

bool ZoActionStopEffect::init(unsigned effectId) {
  effectId_ = effectId;
  return true;
}

ZoActionStopEffect* ZoActionStopEffect::clone() const { return create(effectId_); }

void ZoActionStopEffect::update(float /*t*/) { ZoUtils::stopEffect(static_cast<int>(effectId_)); }

ZoActionDelayTimeRandom* ZoActionDelayTimeRandom::create(float minDuration, float maxDuration) {
  return eng::createAutoreleased<ZoActionDelayTimeRandom>(minDuration, maxDuration);
}

bool ZoActionDelayTimeRandom::init(float minDuration, float maxDuration) {
  minDuration_ = minDuration;
  maxDuration_ = maxDuration;
  // This first draw gives the action a valid duration before it starts; startWithTarget replaces
  // it.
  return DelayTime::init(drawDuration());
}

ZoActionDelayTimeRandom* ZoActionDelayTimeRandom::clone() const {
  return create(minDuration_, maxDuration_);
}

void ZoActionDelayTimeRandom::startWithTarget(eng::ActionTarget* target) {
  // The new length must be set before the base class starts, so that this run, also one inside a
  // repeat, uses it.
  setDuration(drawDuration());
  DelayTime::startWithTarget(target);
}

float ZoActionDelayTimeRandom::drawDuration() const {
  // The span is cut to whole steps of 0.0001 s. For 1.0 to 1.5 there are 5000 steps, and a draw of
  // 1250 gives 1.125 s.
  const int steps = static_cast<int>((maxDuration_ - minDuration_) * 10000.0f);
  return minDuration_ + static_cast<float>(ZoUtils::randomInt(steps)) / 10000.0f;
}
