/*
 * Writes a node tree as text by a depth-first walk. describeNode appends one node's line to a
 * shared string and then visits the children one level deeper, so a parent comes before its
 * children and they keep the order of getChildren. writeTree saves the finished string in one go.
 */
#include "scripted/tree_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "eng/base/log.h"
#include "eng/scene/label.h"
#include "eng/scene/node.h"
#include "ui/zo_button.h"

namespace host {
namespace {

// typeid on the reference gives the node's actual class, not eng::Node. __cxa_demangle returns
// memory from malloc, hence the std::free deleter; if it fails, the mangled name is used.
std::string className(const eng::Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled != nullptr ? std::string(demangled.get()) : mangled;
}

// What a label says and whether a button takes clicks, so a run can be checked from its dump.
std::string describeContent(const eng::Node& node) {
  if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
    return " text=\"" + label->getString() + "\"";
  }
  if (const auto* button = dynamic_cast<const ZoButton*>(&node)) {
    return button->isEnabled() ? " enabled=1" : " enabled=0";
  }
  return "";
}

void describeNode(const eng::Node& node, int depth, std::string& out) {
  const eng::Size& size = node.getContentSize();
  const eng::Rect rect =
      node.getNodeToWorldTransform().apply(eng::Rect(0.0f, 0.0f, size.width, size.height));
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
  out += eng::formatString("%s name=\"%s\" tag=%d visible=%d rect=(%g, %g, %g, %g)",
                           className(node).c_str(), node.getName().c_str(), node.getTag(),
                           node.isVisible() ? 1 : 0, rect.origin.x, rect.origin.y, rect.size.width,
                           rect.size.height);
  out += describeContent(node) + "\n";
  for (const auto& child : node.getChildren()) describeNode(*child, depth + 1, out);
}

}  // namespace

std::string describeTree(const eng::Node& root) {
  std::string out;
  describeNode(root, 0, out);
  return out;
}

bool writeTree(const eng::Node& root, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << describeTree(root);
  file.close();
  // Checked after close, which flushes, so a failed open, a failed write and a failed flush are
  // all caught here.
  if (!file) {
    eng::log("host", "%s: %s", "dump-tree", ("cannot write " + path).c_str());
    return false;
  }
  return true;
}

}  // namespace host
