#pragma once
// Scene: the root of a node tree the director runs; its content size is the
// visible size and its position places its lower-left corner.

#include "eng/scene/node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create() { return createAutoreleased<Scene>(); }
  bool init() override;
  // True for the scenes that animate between two others.
  [[nodiscard]] virtual bool isTransition() const { return false; }
};

}  // namespace eng
