#pragma once
// Walks and measures of the node tree that the framework's nodes share.

#include <functional>

#include "eng/base/vec2.h"

namespace eng {
class Node;
}
class ZoBase;

namespace zo_tree {

// Calls visit for every direct child that is a framework node, in child order.
void forEachZoChild(eng::Node* node, const std::function<void(ZoBase*)>& visit);
// Calls visit for every framework node below `node`, also below plain nodes; depth first.
void forEachZoDescendant(eng::Node* node, const std::function<void(ZoBase*)>& visit);
// Calls visit for the framework nodes nearest below `node`: the framework children and those
// found below plain children, not what lies below a framework node.
void forEachNearestZoDescendant(eng::Node* node, const std::function<void(ZoBase*)>& visit);
// The node's position in scene coordinates.
[[nodiscard]] eng::Vec2 worldPositionOf(const eng::Node& node);

}  // namespace zo_tree
