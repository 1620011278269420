/*
 * Passes texture work on to the framework children, derives the layer's rectangle from theirs, and
 * encloses their drawing in a scissor. Clipping is deferred: visit() stores the renderer and the
 * scene rectangle in members and queues one command before and one after the children's. The
 * callbacks read those members when the renderer runs its queue, so the layer, which owns both
 * commands, must stay alive until then.
 */
#include "ui/zo_layer.h"

#include <algorithm>

#include "eng/render/renderer.h"
#include "ui/zo_node_tree.h"

namespace {

// Edges of the union before any child widened them.
constexpr float kNoEdge = 99999.0f;

}  // namespace

// The callbacks are set once and capture this, so a visit needs to refresh just the members they
// read. Both test the same pointer, which keeps each push matched by a pop.
ZoLayer::ZoLayer() {
  beforeClip_.setCallback([this] {
    if (clipRenderer_ == nullptr) return;
    clipRenderer_->pushScissor(clipWorld_);
    scissorRect_ = clipRenderer_->worldToFramebuffer(clipWorld_);
  });
  afterClip_.setCallback([this] {
    if (clipRenderer_ != nullptr) clipRenderer_->popScissor();
  });
}

// Runs before the children are measured. An override that lowers minX also turns off the fallback
// to the layer's own rectangle.
void ZoLayer::initContentRectInWorldEdge(float* /*minX*/, float* /*minY*/, float* /*maxX*/,
                                         float* /*maxY*/) {}

void ZoLayer::loadSpriteTexture(bool async) {
  setVisible(true);
  // The call is virtual, so a child that is itself a layer passes it further down.
  zo_tree::forEachZoChild(this, [async](ZoBase* zo) { zo->loadSpriteTexture(async); });
}

void ZoLayer::unloadSpriteTexture() {
  setVisible(false);
  zo_tree::forEachZoChild(this, [](ZoBase* zo) { zo->unloadSpriteTexture(); });
}

void ZoLayer::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& fileName,
                                         bool async) {
  zo_tree::forEachZoChild(
      this, [&](ZoBase* zo) { zo->loadSpriteTextureAddSuffix(suffix, fileName, async); });
}

void ZoLayer::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
  zo_tree::forEachZoChild(this,
                          [&](ZoBase* zo) { zo->loadSpriteTextureRemoveSuffix(suffix, async); });
}

// --- geometry ----------------------------------------------------------------------------

eng::Size ZoLayer::getContentScaleSize() { return getContentRectInWorld().size; }

eng::Rect ZoLayer::getContentRectInWorld() {
  if (getChildrenCount() == 0) return getSelfRectInWorld();
  // The edges start inside out so that the first child replaces all of them: for a child from x 10
  // to 50, min(99999, 10) gives 10 and max(-99999, 50) gives 50.
  float minX = kNoEdge, minY = kNoEdge, maxX = -kNoEdge, maxY = -kNoEdge;
  initContentRectInWorldEdge(&minX, &minY, &maxX, &maxY);
  zo_tree::forEachZoChild(this, [&](ZoBase* zo) {
    const eng::Rect r = zo->getContentRectInWorld();
    minX = std::min(minX, r.getMinX());
    minY = std::min(minY, r.getMinY());
    maxX = std::max(maxX, r.getMaxX());
    maxY = std::max(maxY, r.getMaxY());
  });
  // Children may all be plain engine nodes, which the loop skips. minX then still holds its exact
  // starting value, and the layer's own rectangle is used.
  if (minX == kNoEdge) return getSelfRectInWorld();
  return {minX, minY, maxX - minX, maxY - minY};
}

eng::Rect ZoLayer::getContentRectInNode() {
  return getWorldToNodeTransform().apply(getContentRectInWorld());
}

eng::Rect ZoLayer::getSelfRectInNode() {
  return {0, 0, getContentSize().width, getContentSize().height};
}

eng::Rect ZoLayer::getSelfRectInWorld() {
  return getNodeToWorldTransform().apply(getSelfRectInNode());
}

// --- clipping ------------------------------------------------------------------------------

void ZoLayer::setClipArea(const eng::Rect& rect, bool inParent) {
  clipArea_ = rect;
  clipAreaInParent_ = inParent;
  clipEnabled_ = true;
}

eng::Rect ZoLayer::clipAreaInWorld() const {
  const eng::Node* space = clipAreaInParent_ ? getParent() : this;
  // Without a parent there is nothing to convert from, so the rectangle is taken as scene
  // coordinates.
  if (space == nullptr) return clipArea_;
  return space->getNodeToWorldTransform().apply(clipArea_);
}

void ZoLayer::visit(eng::Renderer* renderer, const eng::Mat4& parentTransform,
                    std::uint32_t parentFlags) {
  if (!clipEnabled_ || !isVisible() || renderer == nullptr) {
    ZoProtectedKind::visit(renderer, parentTransform, parentFlags);
    return;
  }
  clipRenderer_ = renderer;
  // Worked out anew at each clipped visit, so the scissor follows a layer that moves or scales.
  clipWorld_ = clipAreaInWorld();
  beforeClip_.init(getGlobalZOrder());
  renderer->addCommand(&beforeClip_);
  ZoProtectedKind::visit(renderer, parentTransform, parentFlags);
  afterClip_.init(getGlobalZOrder());
  renderer->addCommand(&afterClip_);
}

// --- clone -----------------------------------------------------------------------------------

ZoBase* ZoLayer::clone(bool withTouch, bool withChildren) {
  // This makes a plain ZoLayer, so a subclass that does not override clone() is copied as its base
  // type.
  ZoLayer* copy = create();
  if (copy == nullptr) return nullptr;
  copy->setContentSize(getContentSize());
  copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
  copyProperties(this, copy, withTouch);
  cloneChildrenInto(*copy, withTouch, withChildren);
  return copy;
}
