// ZoBase: copying a framework node's properties and cloning subtrees.
#include "eng/scene/node.h"
#include "ui/zo_base.h"
#include "ui/zo_plain_nodes.h"

namespace {

// The z-order argument of cloneToNode that keeps the node's own z-order.
constexpr int kOwnZOrder = -99999;

// Scale and rotation go across one axis at a time, so a node scaled 2 by 0.5 keeps both factors.
// Z-order and tag are left out because cloneSubNodes and cloneToNode pass them to addChild.
void copyNodeProperties(const eng::Node& src, eng::Node& dst) {
  dst.setScaleX(src.getScaleX());
  dst.setScaleY(src.getScaleY());
  dst.setRotationSkewX(src.getRotationSkewX());
  dst.setRotationSkewY(src.getRotationSkewY());
  dst.setAnchorPoint(src.getAnchorPoint());
  dst.setPosition(src.getPosition());
  dst.setVisible(src.isVisible());
  dst.setName(src.getName());
}

}  // namespace

// A null on either side makes this a no-op. withTouch covers the handlers and the drag, click,
// zoom and rotate settings. The touch rectangle, selected look, enabled state, relativeMove_ and
// user tag are copied either way.
void ZoBase::copyProperties(ZoBase* src, ZoBase* dst, bool withTouch) {
  if (src == nullptr || dst == nullptr) return;
  copyNodeProperties(*src->nodeInstance(), *dst->nodeInstance());
  if (withTouch) {
    dst->setOnTouchAble(src->onTouchAble_);
    dst->setOnClick(src->onClick_);
    dst->setOnDoubleClick(src->onDoubleClick_);
    dst->setOnMoveEnded(src->onMoveEnded_);
    dst->setOnTouchEnded(src->onTouchEnded_);
    dst->setOnMoving(src->onMoving_);
    dst->setOnWillMoveTo(src->onWillMoveTo_);
    dst->setMoveAble(src->moveAble_);
    dst->setHorizontalMove(src->horizontalMove_);
    dst->setVerticalMove(src->verticalMove_);
    dst->setClickAble(src->clickAble_);
    dst->setTouchPriority(src->touchPriority_);
    dst->setTouchSwallowsTouches(src->touchSwallowsTouches_);
    dst->setMoveEffect(src->moveEffect_);
    dst->setClickEffect(src->clickEffect_);
    dst->setEffectColor(src->effectColor_);
    dst->setEffectOpacity(src->effectOpacity_);
    dst->setEffectColorEnabled(src->effectColorEnabled_);
    dst->setEffectOpacityEnabled(src->effectOpacityEnabled_);
  }
  // Without a custom rectangle on the source, the destination keeps whatever rectangle it has.
  if (src->customizeTouchRectEnabled_) {
    dst->setCustomizeTouchRect(src->customizeTouchRect_, src->customizeTouchRectInNode_);
  }
  dst->setSelectedSpriteSuffix(src->selectedSpriteSuffix_, src->selectedFileName_, false);
  dst->setIsSelected(src->selected_);
  if (withTouch) {
    dst->setZoomAble(src->zoomAble_);
    dst->setZoomMinScale(src->zoomMinScale_);
    dst->setZoomMaxScale(src->zoomMaxScale_);
    dst->setRotateAble(src->rotateAble_);
    // Installed after setIsSelected has run, so applying the selected state cannot reach the
    // handler copied here.
    dst->setOnSelected(src->onSelected_);
  }
  dst->setEnabled(src->enabled_, false);
  dst->setInvisibleTouchAble(src->invisibleTouchAble_);
  dst->setRelativeMove(src->relativeMove_);
  dst->setUserTag(src->userTag_);
}

void ZoBase::cloneSubNodes(eng::Node* srcNode, eng::Node* dstNode, bool withTouch,
                           bool withChildren) {
  if (srcNode == nullptr || dstNode == nullptr) return;
  // Iterates over a copy of the child list whose references keep the children alive, so the loop
  // survives changes to the list, such as srcNode and dstNode being the same node.
  for (const eng::RefPtr<eng::Node>& child : std::vector(srcNode->getChildren())) {
    eng::Node* copy = nullptr;
    // A ZoBase child is cloned even when withChildren is false; the flag then just travels on to
    // its own clone. A plain child is copied only when withChildren is true.
    if (ZoBase* zo = convertToZoBase(child.get())) {
      ZoBase* cloned = zo->clone(withTouch, withChildren);
      copy = cloned != nullptr ? cloned->nodeInstance() : nullptr;
    } else if (withChildren) {
      copy = zo_plain::copyNode(*child);
    }
    if (copy != nullptr) dstNode->addChild(copy, child->getLocalZOrder(), child->getTag());
  }
}

ZoBase* ZoBase::cloneToNode(eng::Node* parent, int zOrder, bool withTouch, bool withChildren) {
  if (parent == nullptr) return nullptr;
  ZoBase* copy = clone(withTouch, withChildren);
  if (copy == nullptr) return nullptr;
  eng::Node* node = copy->nodeInstance();
  // The clone starts with this node's local values, which mean something else under another
  // parent. They are replaced by values relative to the new parent, so a world scale of 2 under a
  // parent with world scale 4 becomes 0.5.
  node->setPosition(getPositionInNode(parent));
  node->setRotation(getRotationInNode(parent));
  const eng::Vec2 scale = getScaleInNode(parent);
  node->setScale(scale.x, scale.y);
  parent->addChild(node, zOrder == kOwnZOrder ? nodeInstance()->getLocalZOrder() : zOrder);
  return copy;
}
