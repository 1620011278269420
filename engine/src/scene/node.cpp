/*
 * Keeps a tree of reference-counted nodes and carries transforms, colors, lifecycle hooks and
 * drawing through it. Geometry setters only mark state dirty, and the next visit() recomputes the
 * model-view; opacity and color are pushed down to the children at once. A visit sorts the
 * children, then draws those of negative z, the node itself and the rest. To save work it leaves
 * out children outside the view, skips known runs of them whole and replays quads kept from an
 * earlier walk. Those shortcuts hold child indices and old results, so changes to the child list
 * have to adjust or drop them first.
 */
#include "eng/scene/node.h"

#include <algorithm>
#include <cmath>

#include "eng/base/log.h"
#include "eng/render/renderer.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "scene/node_kept_quads.h"

namespace eng {
namespace {
constexpr const char* kTag = "Node";

// Integer division rounds down and 255 is the neutral factor: multiply(200, 255) stays 200, while
// multiply(128, 128) is 16384 / 255, or 64.
std::uint8_t multiply(std::uint8_t value, std::uint8_t factor) {
  return static_cast<std::uint8_t>(value * factor / 255);
}
}  // namespace

// Both pointers are taken once, here. The scheduler must outlive the node, because the destructor
// still calls it.
Node::Node()
    : scheduler_(&Director::getInstance().getScheduler()),
      actionManager_(&Director::getInstance().getActionManager()) {}

Node::~Node() {
  // The update callback captures a bare this, so it has to leave the scheduler before the node is
  // gone.
  scheduler_->unscheduleAllForTarget(this);
  destroyedSignal().emit(this);
  // Children may live on through other references; clearing the link keeps them from following a
  // dead parent.
  for (auto& child : children_) child->parent_ = nullptr;
}

Signal<Node*>& Node::destroyedSignal() {
  // Never destroyed: nodes released during process exit still report.
  static auto* signal = new Signal<Node*>();
  return *signal;
}

// --- children ----------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->localZOrder_ : 0); }

// Accepts only a child without a parent, so moving one between parents needs a removal first. The
// parent link and the inherited opacity and color are in place before onEnter() runs, so its hooks
// see a fully attached child.
void Node::addChild(Node* child, int localZOrder) {
  if (child == nullptr) {
    log(kTag, "%s: %s", "addChild", "null child");
    return;
  }
  if (child->parent_ != nullptr) {
    log(kTag, "%s: %s", "addChild", "the child already has a parent");
    return;
  }
  // The walk starts at this node, so adding a node to itself is refused too. A cycle would keep
  // the loops over ancestors and the cascades to children from ever ending.
  for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
    if (ancestor == child) {
      log(kTag, "%s: %s", "addChild", "a node cannot become its own descendant");
      return;
    }
  }
  reportChangeDuringVisit("addChild");
  insertChild(child, localZOrder);
  child->parent_ = this;
  noteChangedChild(*child, DrawBounds::nothing());
  child->setTransformDirty();
  child->updateDisplayedOpacity(child->parentDisplayedOpacity());
  child->updateDisplayedColor(child->parentDisplayedColor());
  if (running_) {
    child->onEnter();
    // A child that arrives after the parent's transition has finished would otherwise miss this
    // second hook.
    if (transitionFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Set before the child is attached, so that an onEnter() hook run by addChild() can already read
  // the tag.
  if (child != nullptr) child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child != nullptr) child->setName(name);
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = ++nextOrderOfArrival_;
  // With the order already dirty the place does not matter: sortAllChildren() will find it from
  // the z and the arrival number.
  if (childrenOrderDirty_) {
    children_.emplace_back(child);
  } else {
    // The newest arrival goes after every child of its z: put in its place, sorted children
    // stay sorted without a sort of them all (a tall stack gains a floor below its base).
    const auto at =
        std::upper_bound(children_.begin(), children_.end(), localZOrder,
                         [](int z, const RefPtr<Node>& other) { return z < other->localZOrder_; });
    // Among z values 0, 0, 5 a new child of z 0 lands at index 2, before the 5. The culled run is
    // adjusted before the insertion shifts the later indices.
    keepCulledRunAround(static_cast<std::size_t>(at - children_.begin()), 1);
    children_.emplace(at, child);
  }
  markChildrenChanged();
}

// A null pointer or a node that is not a child here is ignored, since indexOfChild() then returns
// the size of the list.
void Node::removeChild(Node* child, bool cleanup) {
  const std::size_t index = indexOfChild(child);
  if (index == children_.size()) return;
  reportChangeDuringVisit("removeChild");
  keepCulledRunAround(index, -1);  // while its indices still hold
  // This reference keeps the child alive through the erase and the exit hooks, even if children_
  // held the last one.
  RefPtr<Node> kept = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  detachChild(kept, cleanup);
  noteRemovedChild(*kept);  // after the exit hooks, which may still move it
  releaseAfterVisits(std::move(kept));
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  if (children_.empty()) return;
  reportChangeDuringVisit("removeAllChildren");
  dissolveCulledRun();
  std::vector<RefPtr<Node>> removed;
  // The list is emptied before any hook runs, so a hook that tries to remove one of these children
  // finds nothing, while the local vector keeps them all alive.
  removed.swap(children_);
  for (auto& child : removed) detachChild(child, cleanup);
  forgetChildBounds();
  for (auto& child : removed) releaseAfterVisits(std::move(child));
}

// During a visit of this node the walk may still be inside the removed child, so its reference is
// parked until later. Otherwise the parameter lets go of it on return.
void Node::releaseAfterVisits(RefPtr<Node> node) {
  if (activeVisits_ > 0) removedDuringVisits_.push_back(std::move(node));
}

void Node::detachChild(Node* child, bool cleanup) {
  markChildrenChanged();
  // The hooks still see the parent link; a removal of the same child from inside them
  // finds it gone from children_ and does nothing.
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup the child keeps its actions and timers: onExit() has only paused them, and
  // onEnter() resumes them if the child is added again.
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

// The child also gets a new arrival number, which puts it after its siblings of equal z. Calling
// this with the z it already has therefore still moves it, whereas setLocalZOrder() returns early
// in that case.
void Node::reorderChild(Node* child, int localZOrder) {
  if (child == nullptr || child->parent_ != this) return;
  reportChangeDuringVisit("reorderChild");
  if (childrenOrderDirty_) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival_;
    markChildrenChanged();
    return;
  }
  // Sorted children: the child is moved to its new place at once (a landed floor).
  const std::size_t index = indexOfChild(child);
  keepCulledRunAround(index, -1);
  // Holds the child while it is out of the vector, since insertChild() takes a bare pointer and
  // only then makes a new reference.
  const RefPtr<Node> kept = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  insertChild(kept.get(), localZOrder);
}

// Orders by z, then by arrival. std::sort does not keep equal elements in order, so the arrival
// number settles ties: of two children with z 1, the one numbered 7 comes before the one numbered
// 9. The culled run is dissolved first because its indices would point at other children
// afterwards.
void Node::sortAllChildren() {
  if (!childrenOrderDirty_) return;
  dissolveCulledRun();
  std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                              : a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenOrderDirty_ = false;
}

// Looks at direct children only. Among duplicates the first in the current order wins, and sorting
// can change which one that is.
Node* Node::getChildByTag(int tag) const {
  for (const auto& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// Returns null when the topmost ancestor is not a Scene, as in a subtree that is not attached to
// one. A Scene without a parent returns itself.
Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

std::size_t Node::indexOfChild(const Node* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return children_.size();
}

// Only logs; the change still goes ahead. The walk copes with it by going by index and by keeping
// removed children alive until it is over.
void Node::reportChangeDuringVisit(const char* operation) const {
  if (visitDepth_ > 0) log(kTag, "%s: %s", operation, "children changed while being visited");
}

template <class Step>
void Node::forEachChildSnapshot(Step step) {
  // The copy holds references, so a step may add or remove children freely. A child removed
  // meanwhile is left out by the parent check, and one added meanwhile is not in the copy.
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const auto& child : snapshot) {
    if (child->parent_ == this) step(*child);
  }
}

// --- ordering ------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  if (parent_ != nullptr) {
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

void Node::setGlobalZOrder(float z) {
  if (z == globalZOrder_) return;
  globalZOrder_ = z;
  markSceneGraphChanged();
  markDrawChanged();
}

// --- geometry ------------------------------------------------------------------

template <class T>
void Node::setTransformValue(T& field, const T& value) {
  // Setting the same value again, for example in every frame, leaves the cached transform, bounds
  // and draw state as they are.
  if (field == value) return;
  field = value;
  setTransformDirty();
}

void Node::setPosition(const Vec2& position) { setTransformValue(position_, position); }

void Node::setAnchorPoint(const Vec2& anchor) { setTransformValue(anchorPoint_, anchor); }

// The anchor is a fraction of the content size: (0.5, 0.5) in a node of 200 by 100 gives (100,
// 50).
Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  setTransformValue(ignoreAnchorPoint_, ignore);
}

void Node::setContentSize(const Size& size) {
  if (size == contentSize_) return;
  // The size is part of the transform because the pivot is the anchor times the size.
  setTransformValue(contentSize_, size);
  invalidateDrawBounds();  // kinds that draw their content rectangle
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scale) { setTransformValue(scaleX_, scale); }

void Node::setScaleY(float scale) { setTransformValue(scaleY_, scale); }

// Turning both axes by the same angle is a plain rotation; different angles would shear the node.
void Node::setRotation(float degrees) {
  setRotationSkewX(degrees);
  setRotationSkewY(degrees);
}

void Node::setRotationSkewX(float degrees) { setTransformValue(rotationSkewX_, degrees); }

void Node::setRotationSkewY(float degrees) { setTransformValue(rotationSkewY_, degrees); }

void Node::setSkewX(float degrees) { setTransformValue(skewX_, degrees); }

void Node::setSkewY(float degrees) { setTransformValue(skewY_, degrees); }

// With the anchor ignored for positioning, the position places the lower left corner, while scale
// and rotation still work about the middle.
void Node::setScreenGeometry(const Size& size) {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(size);
}

// The two flags are cleared at different times. Reading the node-to-parent transform clears the
// first, perhaps between visits, while the second stays set until a visit with a renderer has
// passed the move on to the drawables.
void Node::setTransformDirty() {
  transformDirty_ = true;
  modelViewDirty_ = true;
  invalidateBoundsInParent();
  markDrawChanged();
}

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  // parent <- translate(base) * rotation * skew * scale * translate(-pivot) <- node
  const Vec2 pivot = getAnchorPointInPoints();
  // With size 100 by 50, anchor (0.5, 0.5) and position (10, 20) the pivot is (50, 25). Ignoring
  // the anchor gives the base (60, 45), so the unrotated, unscaled origin lands on (10, 20);
  // otherwise the base is (10, 20) and the origin lands on (-40, -5).
  const Vec2 base = ignoreAnchorPoint_ ? position_ + pivot : position_;
  const float turnX = degreesToRadians(rotationSkewY_);  // clockwise turn of the x axis
  const float turnY = degreesToRadians(rotationSkewX_);  // clockwise turn of the y axis
  const AffineTransform rotation{
      std::cos(turnX), -std::sin(turnX), std::sin(turnY), std::cos(turnY), 0, 0};
  const AffineTransform skew{
      1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
  transform_ = AffineTransform::translation(base.x, base.y)
                   .after(rotation)
                   .after(skew)
                   .after(AffineTransform::scaling(scaleX_, scaleY_))
                   .after(AffineTransform::translation(-pivot.x, -pivot.y));
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
  return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform result = getNodeToParentTransform();
  for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
    // The ancestor goes on the outside, so a point passes through the nearest parent first and the
    // root last. The walk does not use modelView_, which may be out of date between visits.
    result = ancestor->getNodeToParentTransform().after(result);
  }
  return result;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverted();
}

// Given in the parent's space and for this node's content rectangle alone; children that reach
// beyond it are not included.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the origin, so the world position of the anchor gives
// (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- appearance ----------------------------------------------------------------

void Node::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  markDrawChanged();
  // Skipped visits may have missed an ancestor's move.
  if (visible_) modelViewDirty_ = true;
}

// The value set here is kept apart from the displayed one, so a parent can fade out and back in
// without the node losing its own opacity.
void Node::setOpacity(std::uint8_t opacity) {
  realOpacity_ = opacity;
  updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color) {
  realColor_ = color;
  updateDisplayedColor(parentDisplayedColor());
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (enabled == cascadeOpacity_) return;
  cascadeOpacity_ = enabled;
  if (enabled) {
    updateDisplayedOpacity(parentDisplayedOpacity());
  } else {
    // The neutral 255 frees the children from this node's opacity, leaving their own. Enabling
    // needs no such loop, because updateDisplayedOpacity() passes the new value down itself.
    for (auto& child : children_) child->updateDisplayedOpacity(255);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (enabled == cascadeColor_) return;
  cascadeColor_ = enabled;
  if (enabled) {
    updateDisplayedColor(parentDisplayedColor());
  } else {
    for (auto& child : children_) child->updateDisplayedColor(Color3B::WHITE);
  }
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  displayedOpacity_ = multiply(realOpacity_, parentOpacity);
  onDisplayedColorChanged();
  markDrawChanged();
  // The cascade ends at a node that does not pass its opacity on, since nothing below it depends
  // on the values above.
  if (!cascadeOpacity_) return;
  for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor_ = {multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                     multiply(realColor_.b, parentColor.b)};
  onDisplayedColorChanged();
  markDrawChanged();
  if (!cascadeColor_) return;
  for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

std::uint8_t Node::parentDisplayedOpacity() const {
  return parent_ != nullptr && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
  return parent_ != nullptr && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
}

// --- lifecycle -----------------------------------------------------------------

void Node::onEnter() {
  if (running_) return;
  // Set before the callback, so that a child added by it is entered by addChild(). The guard above
  // turns a second onEnter() into a no-op.
  running_ = true;
  transitionFinished_ = false;
  if (onEnterCallback_) onEnterCallback_();
  // A child added by a callback above was entered by addChild already.
  forEachChildSnapshot([](Node& child) { child.onEnter(); });
  // After an earlier exit paused_ is still set while the hooks run, so actions and timers they
  // start on this node begin paused; this call releases them. It also resumes a node that was
  // paused by hand before it entered.
  resume();
}

void Node::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  if (onEnterTransitionDidFinishCallback_) onEnterTransitionDidFinishCallback_();
  forEachChildSnapshot([](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
  if (onExitTransitionDidStartCallback_) onExitTransitionDidStartCallback_();
  forEachChildSnapshot([](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::onExit() {
  if (!running_) return;
  // Cleared first, so a child added by the exit callback is not entered on a node that is leaving.
  running_ = false;
  if (onExitCallback_) onExitCallback_();
  pause();
  forEachChildSnapshot([](Node& child) { child.onExit(); });
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  forEachChildSnapshot([](Node& child) { child.cleanup(); });
}

// --- actions -------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (action == nullptr) {
    log(kTag, "%s: %s", "runAction", "null action");
    return nullptr;
  }
  // The last argument asks for a paused start: on a node that is not running or is paused, the
  // action waits for resume().
  actionManager_->addAction(action, this, !running_ || paused_);
  return action;
}

void Node::stopAction(Action* action) {
  // The target check keeps one node from stopping an action that runs on another.
  if (action != nullptr && action->getTarget() == this) actionManager_->removeAction(action);
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager_->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
  return actionManager_->getNumberOfRunningActions(this);
}

// --- timers --------------------------------------------------------------------

void Node::schedule(SchedulerCallback callback, const std::string& key) {
  schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler_->schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_,
                       key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
  schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
  return scheduler_->isScheduled(key, const_cast<Node*>(this));
}

void Node::scheduleUpdateWithPriority(int priority) {
  scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                             !running_ || paused_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() {
  scheduler_->unscheduleAllForTarget(this);
  // Dropping the callbacks also drops the target's pause state; keep it.
  if (!running_ || paused_) scheduler_->pauseTarget(this);
}

// Acts on this node alone; its children keep their actions and timers going.
void Node::pause() {
  paused_ = true;
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
}

// --- drawing -------------------------------------------------------------------

void Node::updateModelView(const Mat4& parentTransform, const Renderer* renderer) {
  modelView_ = parentTransform.timesAffine(getNodeToParentTransform());
  // Without a renderer nothing draws, so drawables keep quads of the old transform: the next
  // drawing visit must pass the move on.
  modelViewDirty_ = renderer == nullptr;
}

// Returns the flags the subtree is to see. A change into or out of its own space marks the subtree
// as moved; staying in its own space clears the mark, because the pushed model-view carries the
// move; otherwise the flags pass unchanged.
std::uint32_t Node::enterOwnSpace(Renderer* renderer, std::uint32_t flags) {
  const bool ownSpace =
      transformRoot_ && (renderer == nullptr || renderer->areTransformRootsEnabled());
  if (ownSpace && renderer != nullptr) renderer->pushSpace(modelView_);
  // Transforms cached in the other space are placed again.
  const bool switched = ownSpace != childrenInOwnSpace_;
  childrenInOwnSpace_ = ownSpace;
  if (switched) return flags | kFlagTransformDirty;
  // In its own space the subtree does not move when this node or an ancestor does.
  return ownSpace ? flags & ~kFlagTransformDirty : flags;
}

// A move travels down in the flags: once a node has moved, the nodes visited below it recompute
// their model-view too, unless a node with its own space clears the mark on the way.
void Node::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  if (!visible_) return;
  const bool moved = modelViewDirty_ || (parentFlags & kFlagTransformDirty) != 0;
  if (moved) updateModelView(parentTransform, renderer);
  std::uint32_t flags = moved ? parentFlags | kFlagTransformDirty : parentFlags;
  // The second condition lets a node that has stopped being a transform root through once more, so
  // that its children are placed back in the outer space.
  if (transformRoot_ || childrenInOwnSpace_) flags = enterOwnSpace(renderer, flags);
  ++activeVisits_;
  if (children_.empty()) {
    draw(renderer, transformBelow(), flags);  // no walk over children that a change could upset
  } else {
    visitWithChildren(renderer, flags);
  }
  // Pairs with the push in enterOwnSpace(), which has run in this visit whenever this flag is set.
  if (childrenInOwnSpace_ && renderer != nullptr) renderer->popSpace();
  endVisit(renderer);
}

void Node::visitWithChildren(Renderer* renderer, std::uint32_t flags) {
  // Has to come first: the walk stops its first half at the first child whose z is not negative,
  // and both the culled run and the kept steps refer to children by index.
  sortAllChildren();
  ++visitDepth_;
  ChildCulling culling = cullingFor(renderer);
  culling.below = &transformBelow();
  // Moved, the children are placed again.
  if ((flags & kFlagTransformDirty) != 0) keptQuadsStale_ = true;
  if (!drawKeptQuads(renderer, culling, flags)) walkChildren(renderer, culling, flags);
  --visitDepth_;
}

void Node::walkChildren(Renderer* renderer, const ChildCulling& culling, std::uint32_t flags) {
  // Each child is judged against the view on its own.
  const std::uint32_t childFlags = flags & ~kFlagInView;
  // Compared again after the walk. A different value means the tree changed on the way, so indices
  // gathered during it cannot be relied on.
  const std::uint64_t revision = sceneGraphRevision_;
  const bool keep = keptQuadsStale_ && renderer != nullptr;
  const std::uint64_t culledBefore = keep ? renderer->getFrameStats().culled : 0;
  if (keep) keptQuadsStale_ = false;  // the walk draws every child afresh; a change shows
  CulledRun longest;
  // Indices, not iterators: a child may remove itself or siblings (kept alive till the end).
  std::size_t i = 0;
  // The index is shared by both calls, so the second goes on where the first stopped. With z
  // values -2, -1, 0, 3 the first call handles two children, then the node draws itself, then the
  // second call handles the other two.
  visitChildren(i, true, renderer, culling, childFlags, longest);
  draw(renderer, transformBelow(), flags);
  visitChildren(i, false, renderer, culling, childFlags, longest);
  const bool steady = revision == sceneGraphRevision_;
  // A run found while the children stayed put is tested whole next time.
  if (steady && longest.end > longest.begin) adoptCulledRun(longest);
  if (!keep) return;
  // Quads are kept only of a walk that drew every child as it stands.
  if (steady && !keptQuadsStale_ && renderer->getFrameStats().culled == culledBefore) {
    keepLeafQuads(*renderer);
  } else {
    keptQuadsStale_ = true;
  }
}

// Replays the steps kept from an earlier walk instead of walking the children. Each return of
// false comes before anything is queued, so the caller can then do the full walk without drawing a
// child twice.
bool Node::drawKeptQuads(Renderer* renderer, const ChildCulling& culling, std::uint32_t flags) {
  if (keptQuadsStale_ || keptQuads_ == nullptr || renderer == nullptr) return false;
  NodeKeptQuads& kept = *keptQuads_;
  // What the walk would cull is left to it.
  if (renderer->getView().has_value() &&
      (culling.view == nullptr || !culling.keepsWhole(kept.bounds))) {
    return false;
  }
  // All textures are checked before the first command is queued; a mismatch found halfway would
  // leave some quads queued and then drawn again by the walk.
  for (const NodeKeptQuads::Step& step : kept.steps) {
    if (!step.textureUnchanged()) {
      keptQuadsStale_ = true;
      return false;
    }
  }
  const std::uint32_t childFlags = flags & ~kFlagInView;
  for (NodeKeptQuads::Step& step : kept.steps) {
    switch (step.kind) {
      case NodeKeptQuads::Step::Kind::Block:
        renderer->addCommandInView(&step.command);
        break;
      case NodeKeptQuads::Step::Kind::Child:
        // A child visited before may have taken siblings out (its change drops the quads).
        if (step.child < children_.size()) {
          visitChild(*children_[step.child], renderer, culling, childFlags);
        }
        break;
      case NodeKeptQuads::Step::Kind::Own:
        draw(renderer, transformBelow(), flags);
        break;
    }
  }
  // The renderer was handed pointers to the commands inside kept.steps, and these fields record
  // which renderer that was and at which render count.
  kept.queuedTo = renderer;
  kept.queuedAtRender = renderer->getRenderCount();
  kept.queuedSinceMade = true;
  return true;
}

void Node::releaseRemovedDuringVisits(Renderer* renderer) {
  std::vector<RefPtr<Node>> released;
  // Swapped into a local, so the member list is already empty when the references go and
  // destructors may run.
  released.swap(removedDuringVisits_);
  if (renderer == nullptr) return;
  // Commands already queued may be members of the removed nodes, as in LayerColor, so the renderer
  // holds the nodes until it has rendered.
  for (const RefPtr<Node>& node : released) renderer->keepUntilRendered(node);
}

// A default result has no view, and visitChild() then visits each child without testing its
// bounds.
Node::ChildCulling Node::cullingFor(const Renderer* renderer) const {
  if (renderer == nullptr || !renderer->getView().has_value()) return {};
  // Only a plain 2D model-view maps the children's bounds faithfully.
  const Mat4& toSpace = transformBelow();
  const auto& m = toSpace.m;
  if (m[2] != 0.0f || m[3] != 0.0f || m[6] != 0.0f || m[7] != 0.0f || m[15] != 1.0f) return {};
  ChildCulling culling;
  culling.view = &*renderer->getView();
  culling.toWorld = toSpace.toAffine();
  const AffineTransform& t = culling.toWorld;
  // Without a turn or skew the view maps into this node's space once for all children.
  culling.inNodeSpace = t.b == 0.0f && t.c == 0.0f && t.a != 0.0f && t.d != 0.0f;
  // With a scale of 2 and an x offset of 100, a view from 0 to 800 becomes -50 to 350 in this
  // node's space.
  if (culling.inNodeSpace) culling.viewInNode = t.inverted().apply(*culling.view);
  return culling;
}

// The costlier test for a turned or skewed node: the bounds of each child are carried into the
// view's space, as the view has no upright rectangle in the node's.
bool Node::ChildCulling::leavesOutTurned(const DrawBounds& bounds) const {
  return bounds.transformed(toWorld).liesOutside(*view);
}

// Inline (forced: kept quads call it too): the walk over many children calls it for each.
[[gnu::always_inline]] inline bool Node::visitChild(Node& child, Renderer* renderer,
                                                    const ChildCulling& culling,
                                                    std::uint32_t flags) {
  // Returns true only for a child left out by its bounds. A hidden child goes to visit(), which
  // returns at once, and counts as not culled, so it ends a run.
  if (culling.view == nullptr || !child.visible_) {
    child.visit(renderer, *culling.below, flags);
    return false;
  }
  const DrawBounds& bounds = child.getSubtreeBoundsInParent();
  if (culling.leavesOut(bounds)) {
    // Its transforms were not brought up to date: the next visit recomputes them.
    if ((flags & kFlagTransformDirty) != 0) child.modelViewDirty_ = true;
    renderer->countCulled();
    return true;
  }
  const bool within = bounds.getKind() == DrawBounds::Kind::Within;
  child.visit(renderer, *culling.below, within ? flags | kFlagInView : flags);
  return false;
}

void Node::visitChildren(std::size_t& i, bool negativeOnly, Renderer* renderer,
                         const ChildCulling& culling, std::uint32_t flags, CulledRun& longest) {
  // Runs are worth looking for only among many children.
  const bool findRuns = culling.view != nullptr && children_.size() >= kMinCulledRun;
  CulledRun current;
  bool inRun = false;
  const auto endRun = [&] {
    // A run is half-open: i is the first child after it, also once the loop has ended. Children 3
    // to 9 left out give begin 3 and end 10. Of runs equally long the earlier one stays.
    current.end = i;
    if (current.end - current.begin > longest.end - longest.begin) longest = current;
    inRun = false;
  };
  for (; i < children_.size(); ++i) {
    Node& child = *children_[i];
    if (negativeOnly && child.localZOrder_ >= 0) break;
    if (i == culledRun_.begin && culledRun_.end > i && skipsCulledRun(culling, flags, renderer)) {
      // The run being gathered ends here, so that it does not stretch over children skipped
      // without a test of their own.
      if (inRun) endRun();
      // One less than the end because the loop still adds one: for a run from 4 to 20, i becomes
      // 19 and the next child looked at is 20.
      i = culledRun_.end - 1;
      continue;
    }
    const bool culled = visitChild(child, renderer, culling, flags);
    if (!findRuns) continue;
    if (!culled) {
      if (inRun) endRun();
    } else if (inRun) {
      current.bounds.add(child.getSubtreeBoundsInParent());
    } else {
      current = {i, i, child.getSubtreeBoundsInParent(), false};
      inRun = true;
    }
  }
  if (inRun) endRun();
}

// A plain node has nothing of its own to draw; kinds such as LayerColor queue their commands here,
// between the children of negative z and the others.
void Node::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  (void)renderer;
  (void)transform;
  (void)flags;
}

}  // namespace eng
