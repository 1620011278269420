/*
 * Builds the two landing effects, attaches each to the given parent and returns it, or returns
 * null with the parent untouched when creation fails.
 */
#include "tower/landing_effects.h"

#include "eng/scene/layer_color.h"
#include "eng/scene/particle_system_quad.h"

namespace tower {

eng::Node* addLandingBurst(eng::Node* parent, const eng::Vec2& at, float spreadX, int z) {
  // This first system never joins the scene; it only supplies the configuration and texture for
  // the real burst.
  const eng::ParticleSystemQuad* designed = eng::ParticleSystemQuad::create("particles/good.plist");
  if (designed == nullptr) return nullptr;
  // The designed burst, spread along the block's bottom edge and shooting down slowly.
  eng::ParticleSystem::Config config = designed->getConfig();
  config.positionVariance = {spreadX, 0.0f};
  config.angle = -90.0f;
  config.speed = 50.0f;
  config.speedVariance = 0.0f;
  eng::ParticleSystemQuad* burst = eng::ParticleSystemQuad::create(config, designed->getTexture());
  if (burst == nullptr) return nullptr;
  // The burst leaves its parent by itself once finished, so a caller must not rely on the returned
  // pointer after that.
  burst->setAutoRemoveOnFinish(true);
  burst->setPosition(at);
  parent->addChild(burst, z);
  return burst;
}

eng::Node* addColourFlash(eng::Node* parent, const eng::Vec2& origin, const eng::Size& size,
                          int z) {
  // Alpha starts at 0, so nothing shows until the caller raises the opacity.
  eng::LayerColor* flash =
      eng::LayerColor::create(eng::Color4B(255, 255, 0, 0), size.width, size.height);
  if (flash == nullptr) return nullptr;
  flash->setPosition(origin);
  parent->addChild(flash, z);
  return flash;
}

}  // namespace tower
