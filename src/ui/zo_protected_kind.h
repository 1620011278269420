#pragma once
// ZoProtectedKind<EngineNode>: a framework node kind that can carry a protected
// node — an overlay kept out of the child list, drawn just above the node's own
// image (after the children of negative z-order, before the others). It enters,
// leaves, finishes transitions and cleans up with its owner, and shows the
// owner's displayed colour and opacity (white and 255 where the owner does not
// cascade them). The touchable sprite and layer are built on it.

#include "eng/base/ref_ptr.h"
#include "ui/zo_node_kind.h"

template <class EngineNode>
class ZoProtectedKind : public ZoNodeKind<EngineNode> {
 public:
  // Made on first use: a plain node cascading colour and opacity, retained.
  eng::Node* getProtectedNode() {
    if (!protectedNode_) {
      protectedNode_ = eng::Node::create();
      protectedNode_->setCascadeColorEnabled(true);
      protectedNode_->setCascadeOpacityEnabled(true);
      if (this->isRunning()) protectedNode_->onEnter();
      this->markDrawChanged();  // draws more than its own image from now on
    }
    return protectedNode_.get();
  }
  [[nodiscard]] bool hasProtectedNode() const { return static_cast<bool>(protectedNode_); }

  void onEnter() override {
    ZoNodeKind<EngineNode>::onEnter();
    if (protectedNode_) protectedNode_->onEnter();
  }
  void onEnterTransitionDidFinish() override {
    EngineNode::onEnterTransitionDidFinish();
    if (protectedNode_) protectedNode_->onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    EngineNode::onExitTransitionDidStart();
    if (protectedNode_) protectedNode_->onExitTransitionDidStart();
  }
  void onExit() override {
    ZoNodeKind<EngineNode>::onExit();
    if (protectedNode_ && protectedNode_->isRunning()) protectedNode_->onExit();
  }
  void cleanup() override {
    EngineNode::cleanup();
    if (protectedNode_) protectedNode_->cleanup();
  }
  // The protected node is drawn but is not a child: the node's bounds cannot hold it.
  [[nodiscard]] eng::DrawBounds getOwnDrawBounds() const override {
    return protectedNode_ ? eng::DrawBounds::anywhere() : EngineNode::getOwnDrawBounds();
  }
  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t flags) override {
    EngineNode::draw(renderer, transform, flags);
    if (!protectedNode_) return;
    protectedNode_->setColor(this->isCascadeColorEnabled() ? this->getDisplayedColor()
                                                           : eng::Color3B::WHITE);
    protectedNode_->setOpacity(this->isCascadeOpacityEnabled() ? this->getDisplayedOpacity() : 255);
    protectedNode_->visit(renderer, transform, flags);
  }

 protected:
  ZoProtectedKind() {
    this->setCascadeOpacityEnabled(true);
    this->setCascadeColorEnabled(true);
  }
  // Copies the protected node's children and then the node's own into `copy`.
  void cloneChildrenInto(ZoProtectedKind& copy, bool withTouch, bool withChildren) {
    if (protectedNode_) {
      ZoBase::cloneSubNodes(protectedNode_.get(), copy.getProtectedNode(), withTouch, withChildren);
    }
    ZoBase::cloneSubNodes(this, &copy, withTouch, withChildren);
  }

 private:
  eng::RefPtr<eng::Node> protectedNode_;
};
