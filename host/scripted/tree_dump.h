#pragma once
// Tree dump: every node of a subtree, one a line, indented two spaces a level:
//   Class name="…" tag=N visible=0|1 rect=(x, y, w, h) [text="…"] [enabled=0|1]
// where rect is the node's content rectangle in scene coordinates; a label adds its text, a
// button whether it is enabled.

#include <string>

namespace eng {
class Node;
}

namespace host {

[[nodiscard]] std::string describeTree(const eng::Node& root);
// False with a log line when the file cannot be written.
[[nodiscard]] bool writeTree(const eng::Node& root, const std::string& path);

}  // namespace host
