/*
 * Walks the tree below a node and calls a visitor for the framework nodes, which
 * ZoBase::convertToZoBase tells from plain ones. Each level loops over its own retained copy of
 * the child list, so a child removed during a visit is still reached and one added to that level
 * is not.
 */
#include "ui/zo_node_tree.h"

#include "eng/scene/node.h"
#include "ui/zo_base.h"

namespace zo_tree {

namespace {

// A retained copy of the children, so a visit may change the child list.
std::vector<eng::RefPtr<eng::Node>> childrenSnapshot(eng::Node* node) {
  return node->getChildren();
}

}  // namespace

void forEachZoChild(eng::Node* node, const std::function<void(ZoBase*)>& visit) {
  if (node == nullptr) return;
  for (const eng::RefPtr<eng::Node>& child : childrenSnapshot(node)) {
    if (ZoBase* zo = ZoBase::convertToZoBase(child.get())) visit(zo);
  }
}

void forEachZoDescendant(eng::Node* node, const std::function<void(ZoBase*)>& visit) {
  if (node == nullptr) return;
  for (const eng::RefPtr<eng::Node>& child : childrenSnapshot(node)) {
    if (ZoBase* zo = ZoBase::convertToZoBase(child.get())) visit(zo);
    // The child's own list is copied after its visit, so the walk below sees what the visitor
    // changed there.
    forEachZoDescendant(child.get(), visit);
  }
}

void forEachNearestZoDescendant(eng::Node* node, const std::function<void(ZoBase*)>& visit) {
  if (node == nullptr) return;
  for (const eng::RefPtr<eng::Node>& child : childrenSnapshot(node)) {
    if (ZoBase* zo = ZoBase::convertToZoBase(child.get())) {
      visit(zo);
    } else {
      forEachNearestZoDescendant(child.get(), visit);
    }
  }
}

eng::Vec2 worldPositionOf(const eng::Node& node) {
  const eng::Node* parent = node.getParent();
  return parent != nullptr ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

}  // namespace zo_tree
