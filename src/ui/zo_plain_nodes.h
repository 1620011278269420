#pragma once
// What the framework does to the engine's plain (non-framework) node kinds
// below a framework node: copy them when cloning and grey them.

namespace eng {
class Node;
}

namespace zo_plain {

// A new node of the same kind with the kind's own image and colours (sprite, gradient and
// colour layer, nine-slice sprite) and the child's placement; null for any other kind.
[[nodiscard]] eng::Node* copyNode(const eng::Node& node);
// Gives a sprite or nine-slice sprite the greyscale (or standard) program; others have none.
void setGrey(eng::Node& node, bool grey);

}  // namespace zo_plain
