// A node's kept quads: made from a walk that drew every child afresh, queued instead of the
// leaves' visits while nothing changed (markDrawChanged(), a move of the node, a change of
// its children or a page's texture) and all of them lie within the view.

#include "scene/node_kept_quads.h"

#include "eng/render/renderer.h"
#include "eng/scene/node.h"

namespace eng {
namespace {

// Fewer kept quads save less than their bookkeeping costs.
constexpr std::size_t kMinKeptQuads = 4;
// Walks without making quads after some were dropped before they were ever queued.
constexpr std::uint8_t kKeepPause = 60;

using Step = NodeKeptQuads::Step;

bool joinsBlock(const Step& block, const QuadCommand& command, const Texture2D* texture) {
  return block.texture == texture && block.command.getGlobalZOrder() == command.getGlobalZOrder() &&
         block.command.batchesWith(command);
}

void startBlock(Step& block, const QuadCommand& command, const Texture2D* texture,
                std::size_t firstQuad) {
  block.kind = Step::Kind::Block;
  block.firstQuad = firstQuad;
  block.texture = texture;
  if (texture != nullptr) {
    block.textureName = texture->getName();
    block.texturePixelsWide = texture->getPixelsWide();
    block.texturePixelsHigh = texture->getPixelsHigh();
  }
  // Quads follow once they stop moving in memory (pointBlocksAtQuads).
  block.command.init(command.getGlobalZOrder(), texture, command.getProgram(),
                     command.getBlendFunc(), {});
}

void pointBlocksAtQuads(NodeKeptQuads& kept) {
  for (Step& step : kept.steps) {
    if (step.kind != Step::Kind::Block) continue;
    step.command.init(step.command.getGlobalZOrder(), step.texture, step.command.getProgram(),
                      step.command.getBlendFunc(),
                      std::span<const Quad>(kept.quads).subspan(step.firstQuad, step.quadCount));
  }
}

}  // namespace

bool Node::ChildCulling::keepsWhole(const DrawBounds& bounds) const {
  if (bounds.getKind() == DrawBounds::Kind::Nothing) return true;
  if (bounds.getKind() != DrawBounds::Kind::Within) return false;
  const Rect& outer = inNodeSpace ? viewInNode : *view;
  const Rect inner = inNodeSpace ? bounds.getRect() : bounds.transformed(toWorld).getRect();
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

void Node::keepLeafQuads(const Renderer& renderer) {
  if (keptQuads_ == nullptr) keptQuads_ = std::make_unique<NodeKeptQuads>();
  NodeKeptQuads& kept = *keptQuads_;
  // Blocks queued since the renderer last drew are still to be read.
  if (kept.queuedTo == &renderer && kept.queuedAtRender == renderer.getRenderCount()) {
    keptQuadsStale_ = true;
    return;
  }
  if (!kept.steps.empty() && !kept.queuedSinceMade) kept.pause = kKeepPause;
  kept.steps.clear();
  if (kept.pause > 0) {
    --kept.pause;
    keptQuadsStale_ = true;
    return;
  }
  kept.quads.clear();
  kept.bounds = DrawBounds::nothing();
  Step* block = nullptr;  // the run the next leaf may join
  bool ownPlaced = false;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Node& child = *children_[i];
    if (!ownPlaced && child.localZOrder_ >= 0) {
      kept.steps.emplace_back().kind = Step::Kind::Own;
      ownPlaced = true;
      block = nullptr;
    }
    if (!child.visible_) continue;  // draws nothing; shown again, it drops the quads
    const KeepableQuads leaf = child.children_.empty() && !child.transformRoot_
                                   ? child.getKeepableQuads()
                                   : KeepableQuads{};
    if (leaf.command == nullptr) {
      Step& step = kept.steps.emplace_back();
      step.kind = Step::Kind::Child;
      step.child = i;
      block = nullptr;
      continue;
    }
    if (block == nullptr || !joinsBlock(*block, *leaf.command, leaf.texture)) {
      block = &kept.steps.emplace_back();
      startBlock(*block, *leaf.command, leaf.texture, kept.quads.size());
    }
    const std::span<const Quad> quads = leaf.command->getQuads();
    kept.quads.insert(kept.quads.end(), quads.begin(), quads.end());
    block->quadCount += quads.size();
    kept.bounds.add(child.getSubtreeBoundsInParent());
  }
  if (!ownPlaced) kept.steps.emplace_back().kind = Step::Kind::Own;
  if (kept.quads.size() < kMinKeptQuads) {
    keptQuads_.reset();
    return;
  }
  pointBlocksAtQuads(kept);
  kept.queuedSinceMade = false;
}

}  // namespace eng
