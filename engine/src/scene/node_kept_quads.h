#pragma once
// The quads a node keeps of its unchanged leaf children, in the space it places its children
// in, and the walk that stands for its children's visits while they stay valid: runs of
// leaves that batch together become one command each, the other children are visited, and
// the node's own draw comes between the children of negative z and the rest.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture2d.h"
#include "eng/scene/draw_bounds.h"

namespace eng {

class Renderer;

struct NodeKeptQuads {
  struct Step {
    enum class Kind : std::uint8_t { Block, Child, Own };
    Kind kind = Kind::Own;
    std::size_t child = 0;  // Child: its index among the children
    // Block: its quads in `quads`, and its texture as their coordinates were taken (an atlas
    // page that grows changes them).
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    const Texture2D* texture = nullptr;
    unsigned textureName = 0;
    int texturePixelsWide = 0;
    int texturePixelsHigh = 0;
    QuadCommand command;

    [[nodiscard]] bool textureUnchanged() const {
      return texture == nullptr ||
             (texture->getName() == textureName && texture->getPixelsWide() == texturePixelsWide &&
              texture->getPixelsHigh() == texturePixelsHigh);
    }
  };

  std::deque<Step> steps;  // in drawing order; a deque, as commands neither copy nor move
  std::vector<Quad> quads;
  DrawBounds bounds;  // of the leaves kept, in the node's space
  // The render of the renderer the blocks were last queued to: till it has drawn them, the
  // blocks are read and must not change.
  const Renderer* queuedTo = nullptr;
  std::uint64_t queuedAtRender = 0;
  bool queuedSinceMade = false;
  // Walks left before quads are made again, after some were dropped unused (children that
  // change every frame, such as a list hiding what its window does not show).
  std::uint8_t pause = 0;
};

}  // namespace eng
