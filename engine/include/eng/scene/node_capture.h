#pragma once
// Drawing a node's subtree into a render texture: the scene's side of render-to-texture
// (the render module knows no nodes).

#include "eng/base/color.h"

namespace eng {

class Image;
class Node;
class Renderer;
class RenderTexture;

// Clears the target to clearColor and draws node with its children where the scene puts
// them (its ancestors' transforms apply), in the target's own world space (its size in
// points from the lower-left corner). Draws even a node that is not in a running scene.
void renderNode(RenderTexture& target, Renderer& renderer, Node& node, const Color4F& clearColor);

// The same into a new width x height target, read back upright; null when the GL cannot
// make the target.
[[nodiscard]] Image* captureNode(Renderer& renderer, Node& node, int width, int height,
                                 const Color4F& clearColor = Color4F::TRANSPARENT);

}  // namespace eng
