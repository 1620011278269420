#pragma once
// ZoScrollItem: one entry of a scroll list — a framework node together with
// the space it takes in the list. Not a node itself; the list retains its
// items, and an item keeps its node alive, so a list never reaches a node
// that is gone.

#include <optional>
#include <string>
#include <vector>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/base/vec2.h"

namespace eng {
class Node;
}
class ZoBase;

class ZoScrollItem : public eng::Ref {
 public:
  // Null for a null node.
  static ZoScrollItem* create(ZoBase* contentBase, float width, float height);
  // One item per file: a premultiplied ZoSprite tagged with its index, placed at (x, y) with
  // the given scale, taking its scaled content size. Files that cannot be loaded are skipped
  // with a log line.
  static std::vector<eng::RefPtr<ZoScrollItem>> create(const std::vector<std::string>& files,
                                                       float x, float y, float scale);

  [[nodiscard]] ZoBase* getContentBase() const { return contentBase_; }
  [[nodiscard]] eng::Node* getContentNode() const { return node_.get(); }
  [[nodiscard]] float getWidth() const { return width_; }
  [[nodiscard]] float getHeight() const { return height_; }
  void setWidth(float width) { width_ = width; }
  void setHeight(float height) { height_ = height; }

  // Where the node is heading while the list shifts it after an insertion or removal, and
  // which of the list's operations sent it there; empty while it stands in its slot.
  struct Shift {
    eng::Vec2 target;
    unsigned operation = 0;
  };
  [[nodiscard]] const std::optional<Shift>& getShift() const { return shift_; }
  void setShift(std::optional<Shift> shift) { shift_ = shift; }

 private:
  ZoBase* contentBase_ = nullptr;  // the node's framework part; kept alive through node_
  eng::RefPtr<eng::Node> node_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  std::optional<Shift> shift_;
};
