// ZoUtils: searches and visibility in the node tree; lists of owned points.

#include "bridge/zo_utils.h"
#include "eng/scene/node.h"

namespace {

// A direct child that matches, else the first match depth-first through the children.
template <class Match>
eng::Node* findChild(const eng::Node* node, const Match& match) {
  if (node == nullptr) return nullptr;
  // All direct children are tested before any is entered, at every level, so a match here wins
  // over one deeper inside an earlier sibling. The start node itself is not tested.
  for (const auto& child : node->getChildren()) {
    if (match(*child)) return child.get();
  }
  for (const auto& child : node->getChildren()) {
    if (eng::Node* found = findChild(child.get(), match)) return found;
  }
  return nullptr;
}

}  // namespace

// One hidden ancestor is enough to make the result false. A null node counts as visible.
bool ZoUtils::isVisibleInParent(const eng::Node* node) {
  for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// The result is null when nothing matches; otherwise it is a plain pointer into the tree, which
// the caller does not own.
eng::Node* ZoUtils::findChildByTag(const eng::Node* node, int tag) {
  return findChild(node, [tag](const eng::Node& child) { return child.getTag() == tag; });
}

eng::Node* ZoUtils::findChildByNameStartWith(const eng::Node* node, const std::string& prefix) {
  return findChild(
      node, [&prefix](const eng::Node& child) { return startWith(child.getName(), prefix); });
}

std::unique_ptr<ZoUtils::CcpArray> ZoUtils::cloneCcpArray(const CcpArray& list) {
  auto copy = std::make_unique<CcpArray>();
  copy->reserve(list.size());
  for (const auto& point : list) {
    // Each point is copied into a new object, and null entries stay null, so indexes agree in both
    // lists.
    copy->push_back(point ? std::make_unique<eng::Vec2>(*point) : nullptr);
  }
  return copy;
}

void ZoUtils::clearCcpArray(CcpArray& list) { list.clear(); }

// Takes the owner by reference so that the caller's pointer is null afterwards; a second call then
// does nothing.
void ZoUtils::releaseCcpArray(std::unique_ptr<CcpArray>& list) {
  if (list) clearCcpArray(*list);
  list.reset();
}
