// Where a subtree draws. A node keeps the union of its own bounds and its children's in its
// own space ("settled"), leaving out the one child that last moved away from an edge of it
// ("loose", added on every query instead). One changed child at a time is patched into the
// union by growing it; the children are walked again only when more than one changed, a
// settled child left an edge, a child was removed or the node's own bounds changed. So a
// child that moves every frame (a flying block over a tall stack) costs its own bounds, not
// a walk over its siblings.

#include <typeinfo>

#include "eng/render/renderer.h"
#include "eng/scene/node.h"

namespace eng {

DrawBounds Node::getOwnDrawBounds() const {
  // A plain node draws nothing; a kind that draws may draw anywhere unless it says where.
  return typeid(*this) == typeid(Node) ? DrawBounds::nothing() : DrawBounds::anywhere();
}

const DrawBounds& Node::updateSubtreeBounds() const {
  DrawBounds bounds = settledBounds();
  if (looseChild_ != nullptr) bounds.add(looseChild_->getSubtreeBoundsInParent());
  subtreeBounds_ = bounds.transformed(getNodeToParentTransform());
  subtreeBoundsDirty_ = false;
  return subtreeBounds_;
}

const DrawBounds& Node::settledBounds() const {
  if (changedChild_ != nullptr && !settledBoundsDirty_) {
    const DrawBounds& after = changedChild_->getSubtreeBoundsInParent();
    if (settledBounds_.staysWhenReplaced(changedChildBefore_, after)) {
      settledBounds_.add(after);
    } else {
      // It moved away from an edge: the union is rebuilt without it.
      looseChild_ = changedChild_;
      settledBoundsDirty_ = true;
    }
  }
  changedChild_ = nullptr;
  if (settledBoundsDirty_) {
    DrawBounds bounds = getOwnDrawBounds();
    // A run of culled children holds the union of its members: a tall stack's hidden floors
    // are not walked again (unless the loose child is one of them).
    const bool useRun =
        culledRun_.end > culledRun_.begin && (looseChild_ == nullptr || !looseChild_->inCulledRun_);
    if (useRun) bounds.add(culledRun_.bounds);
    for (std::size_t i = 0; i < children_.size(); ++i) {
      if (useRun && i == culledRun_.begin) {
        i = culledRun_.end - 1;
        continue;
      }
      const Node* child = children_[i].get();
      if (child != looseChild_) bounds.add(child->getSubtreeBoundsInParent());
    }
    settledBounds_ = bounds;
    settledBoundsDirty_ = false;
  }
  return settledBounds_;
}

void Node::invalidateDrawBounds() {
  settledBoundsDirty_ = true;
  invalidateBoundsInParent();
}

void Node::invalidateBoundsInParent() {
  // A node whose bounds are dirty has told its parent already.
  if (subtreeBoundsDirty_) return;
  subtreeBoundsDirty_ = true;
  if (parent_ != nullptr) parent_->noteChangedChild(*this, subtreeBounds_);
}

void Node::noteChangedChild(const Node& child, const DrawBounds& before) {
  if (child.inCulledRun_) {
    dissolveCulledRun();
    // Children that keep moving (drifting clouds) would make and break a run every frame.
    culledRunPause_ = kCulledRunPause;
  }
  if (&child != looseChild_ && !settledBoundsDirty_) {
    if (changedChild_ == nullptr) {
      changedChild_ = &child;
      changedChildBefore_ = before;
    } else if (changedChild_ != &child) {
      settledBoundsDirty_ = true;
    }
  }
  invalidateBoundsInParent();
}

void Node::noteRemovedChild(const Node& child) {
  if (&child == looseChild_) {
    looseChild_ = nullptr;  // the settled union never held it
  } else {
    settledBoundsDirty_ = true;
  }
  if (&child == changedChild_) changedChild_ = nullptr;
  invalidateBoundsInParent();
}

void Node::forgetChildBounds() {
  looseChild_ = nullptr;
  changedChild_ = nullptr;
  invalidateDrawBounds();
}

// --- runs of children left out -------------------------------------------------------------

bool Node::skipsCulledRun(const ChildCulling& culling, std::uint32_t flags, Renderer* renderer) {
  if (culling.view == nullptr || !culling.leavesOut(culledRun_.bounds)) {
    dissolveCulledRun();
    return false;
  }
  if ((flags & kFlagTransformDirty) != 0) culledRun_.missedMove = true;
  renderer->countCulled();
  return true;
}

void Node::adoptCulledRun(const CulledRun& run) {
  if (culledRunPause_ > 0) {
    --culledRunPause_;
    return;
  }
  if (culledRun_.end > culledRun_.begin || run.end - run.begin < kMinCulledRun) return;
  culledRun_ = run;
  for (std::size_t i = run.begin; i < run.end; ++i) children_[i]->inCulledRun_ = true;
}

void Node::keepCulledRunAround(std::size_t index, std::ptrdiff_t shift) {
  CulledRun& run = culledRun_;
  if (run.end == run.begin || index >= run.end) return;
  // A child put in before the run, or taken out before it, moves the run along.
  if (index < run.begin || (shift > 0 && index == run.begin)) {
    run.begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(run.begin) + shift);
    run.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(run.end) + shift);
    return;
  }
  dissolveCulledRun();
}

void Node::dissolveCulledRun() {
  if (culledRun_.end == culledRun_.begin) return;
  for (std::size_t i = culledRun_.begin; i < culledRun_.end && i < children_.size(); ++i) {
    Node& child = *children_[i];
    child.inCulledRun_ = false;
    // Skipped visits may have missed a move of this node.
    if (culledRun_.missedMove) child.modelViewDirty_ = true;
  }
  culledRun_ = {};
}

}  // namespace eng
