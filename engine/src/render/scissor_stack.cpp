/*
 * Limits drawing to nested pixel rectangles. Each push is cut to the rectangle below it, so an
 * inner one cannot reach outside, and the GL test is on only while the stack has entries.
 */
#include "eng/render/scissor_stack.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "eng/base/assert.h"

namespace eng {

void ScissorStack::push(const Rect& pixels) {
  const Rect clipped = stack_.empty() ? pixels : stack_.back().intersection(pixels);
  if (stack_.empty()) glEnable(GL_SCISSOR_TEST);
  stack_.push_back(clipped);
  apply(clipped);
}

void ScissorStack::pop() {
  ENG_ASSERT(!stack_.empty(), "scissor pop without a push");
  if (stack_.empty()) return;
  stack_.pop_back();
  if (stack_.empty()) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    apply(stack_.back());
  }
}

void ScissorStack::apply(const Rect& pixels) {
  // Whole pixels that the rectangle covers at least half of, as the rasteriser would.
  const auto left = static_cast<GLint>(std::lround(pixels.getMinX()));
  const auto bottom = static_cast<GLint>(std::lround(pixels.getMinY()));
  const auto right = static_cast<GLint>(std::lround(pixels.getMaxX()));
  const auto top = static_cast<GLint>(std::lround(pixels.getMaxY()));
  // glScissor rejects negative sizes, so an inverted range becomes 0. Edges are rounded, not
  // sizes: 10.4 to 20.6 gives left 10 and width 11.
  glScissor(left, bottom, right > left ? right - left : 0, top > bottom ? top - bottom : 0);
}

}  // namespace eng
