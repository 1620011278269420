#pragma once
// ZoNodeKind<EngineNode>: an engine node kind with the framework's touch
// behaviour mixed in. Bases in order: the engine node, then ZoBase. It hands
// ZoBase its node and runs ZoBase's entry and exit work before the engine's,
// so the listeners follow the node into and out of the running scene.
// Concrete kinds (ZoSprite, ZoLayer, ...) add their own parts.

#include "eng/scene/node.h"
#include "ui/zo_base.h"

template <class EngineNode>
class ZoNodeKind : public EngineNode, public ZoBase {
 public:
  [[nodiscard]] eng::Node* nodeInstance() const override {
    return const_cast<ZoNodeKind*>(this);  // the node is this object itself
  }

  void onEnter() override {
    doOnEnter();
    EngineNode::onEnter();
  }

  void onExit() override {
    doOnExit();
    EngineNode::onExit();
  }
};
