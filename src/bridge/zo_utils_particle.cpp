// ZoUtils: particle systems placed on a parent node.

#include <utility>

#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/scene/node.h"
#include "eng/scene/particle_system_quad.h"

namespace {

// A local static is built on first use, so the provider can be set or read regardless of the order
// in which globals are initialized.
ZoUtils::ContentRectInNode& contentRectInNode() {
  static ZoUtils::ContentRectInNode provider;
  return provider;
}

// The centre of the parent's content: its framework touch rectangle, else half its size.
eng::Vec2 contentCentre(eng::Node* parent) {
  // The provider is tested before it is called, as it may not have been set. If it is unset, or
  // has no rectangle for this parent, half the content size is used.
  if (contentRectInNode()) {
    if (const auto rect = contentRectInNode()(parent)) return {rect->getMidX(), rect->getMidY()};
  }
  const eng::Size& size = parent->getContentSize();
  return {size.width * 0.5f, size.height * 0.5f};
}

}  // namespace

void ZoUtils::setContentRectInNode(ContentRectInNode provider) {
  contentRectInNode() = std::move(provider);
}

// Returns null, after logging, when there is no parent or the file gives no particle system. The
// parent is checked first, so nothing is created that has nowhere to go.
eng::ParticleSystemQuad* ZoUtils::playParticle(const std::string& file, eng::Node* parent,
                                               int zOrder, bool autoRemove, bool centre,
                                               const eng::Vec2& position, float scale,
                                               float rotation) {
  if (parent == nullptr) {
    eng::log("ZoUtils", "%s: %s", "playParticle", "no parent node");
    return nullptr;
  }
  eng::ParticleSystemQuad* particle = eng::ParticleSystemQuad::create(file);
  if (particle == nullptr) {
    eng::log("ZoUtils", "%s: %s", "playParticle", ("cannot create " + file).c_str());
    return nullptr;
  }
  particle->setAutoRemoveOnFinish(autoRemove);
  // With centre set, the position argument is ignored. Both are in the parent's coordinates, as
  // the particle becomes its child.
  particle->setPosition(centre ? contentCentre(parent) : position);
  particle->setScale(scale);
  particle->setRotation(rotation);
  parent->addChild(particle, zOrder, file);
  return particle;
}
