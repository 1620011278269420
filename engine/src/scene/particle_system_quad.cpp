#include "eng/scene/particle_system_quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/render/renderer.h"
#include "scene/quad_geometry.h"

namespace eng {
namespace {

std::uint8_t toByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  (void)flags;  // particles move every frame: their quads are always rebuilt
  const std::vector<Particle>& particles = getParticles();
  if (renderer == nullptr || getTexture() == nullptr || particles.empty()) return;
  quads_.reserve(static_cast<std::size_t>(getTotalParticles()));
  quads_.clear();
  const AffineTransform worldToNode =
      getPositionType() == PositionType::kFree ? getWorldToNodeTransform() : AffineTransform();
  const QuadTexCoords coords = texCoordsForUv(Rect(0, 0, 1, 1));
  const float opacity = getDisplayedOpacity() / 255.0f;
  for (const Particle& p : particles) {
    const Vec2 centre = particlePosition(p, worldToNode);
    const Color4B color = vertexColor({toByte(p.color.r), toByte(p.color.g), toByte(p.color.b)},
                                      toByte(p.color.a * opacity), getBlendFunc());
    // The particle's own turn (clockwise degrees) about its centre, then the emitter's.
    const float angle = -p.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4 local;
    local.m[0] = c;
    local.m[1] = s;
    local.m[4] = -s;
    local.m[5] = c;
    local.m[12] = centre.x;
    local.m[13] = centre.y;
    const float half = p.size / 2;
    quads_.push_back(
        transformedQuad(transform * local, Rect(-half, -half, p.size, p.size), coords, color));
  }
  if (program_ == nullptr) program_ = texturedProgram(false);
  command_.init(getGlobalZOrder(), getTexture(), program_, getBlendFunc(), quads_);
  renderer->addCommand(&command_);
}

}  // namespace eng
