#pragma once
// ScissorStack: nested scissor rectangles in framebuffer pixels. Each push clips to its
// rectangle intersected with the one below; popping the last turns the scissor test off.

#include <vector>

#include "eng/base/rect.h"

namespace eng {

class ScissorStack {
 public:
  ScissorStack() { stack_.reserve(16); }

  void push(const Rect& pixels);
  void pop();
  [[nodiscard]] bool empty() const { return stack_.empty(); }
  // The rectangle in effect (already intersected); zero when empty.
  [[nodiscard]] Rect top() const { return stack_.empty() ? Rect::ZERO : stack_.back(); }

 private:
  static void apply(const Rect& pixels);

  std::vector<Rect> stack_;
};

}  // namespace eng
