#include "eng/scene/node_capture.h"

#include "eng/render/image.h"
#include "eng/render/render_texture.h"
#include "eng/render/renderer.h"
#include "eng/scene/node.h"

namespace eng {

void renderNode(RenderTexture& target, Renderer& renderer, Node& node, const Color4F& clearColor) {
  const Node* parent = node.getParent();
  // The same world transform the running scene gives it, so its cached transforms stay valid.
  const Mat4 parentTransform =
      parent != nullptr ? Mat4::fromAffine(parent->getNodeToWorldTransform()) : Mat4::IDENTITY;
  target.begin(renderer, clearColor);
  node.visit(&renderer, parentTransform, Node::kFlagTransformDirty);
  target.end(renderer);
}

Image* captureNode(Renderer& renderer, Node& node, int width, int height,
                   const Color4F& clearColor) {
  RenderTexture* target = RenderTexture::create(width, height);
  if (target == nullptr) return nullptr;
  renderNode(*target, renderer, node, clearColor);
  return target->newImage();
}

}  // namespace eng
