#include "eng/scene/node_capture.h"

#include "eng/base/affine_transform.h"
#include "eng/render/image.h"
#include "eng/render/render_texture.h"
#include "eng/render/renderer.h"
#include "eng/scene/node.h"

namespace eng {

namespace {

// The nearest transform root above node that draws in its own space, or null.
const Node* transformRootAbove(const Node& node, const Renderer& renderer) {
  if (!renderer.areTransformRootsEnabled()) return nullptr;
  for (const Node* n = node.getParent(); n != nullptr; n = n->getParent()) {
    if (n->isTransformRoot()) return n;
  }
  return nullptr;
}

// The parent's transform into the space of `root` (world space when null).
AffineTransform parentToSpace(const Node& node, const Node* root) {
  AffineTransform result;
  for (const Node* n = node.getParent(); n != root; n = n->getParent()) {
    result = n->getNodeToParentTransform().after(result);
  }
  return result;
}

}  // namespace

void renderNode(RenderTexture& target, Renderer& renderer, Node& node, const Color4F& clearColor) {
  // The transform the running scene gives it, in the space of its transform root as there, so
  // its cached transforms stay valid.
  const Node* root = transformRootAbove(node, renderer);
  const Mat4 parentTransform = Mat4::fromAffine(parentToSpace(node, root));
  target.begin(renderer, clearColor);
  if (root != nullptr) renderer.pushSpace(Mat4::fromAffine(root->getNodeToWorldTransform()));
  node.visit(&renderer, parentTransform, Node::kFlagTransformDirty);
  if (root != nullptr) renderer.popSpace();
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
