#pragma once
// Layer: a plain node the size of the design (window) space, placed by its
// lower-left corner; screens and panels are built on it.

#include "eng/scene/node.h"

namespace eng {

class Layer : public Node {
 public:
  static Layer* create() { return createAutoreleased<Layer>(); }
  bool init() override;
};

}  // namespace eng
