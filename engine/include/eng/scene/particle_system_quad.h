#pragma once
// ParticleSystemQuad: a particle system drawn as one textured, tinted, turned quad per
// particle, all in one quad command.

#include <string>
#include <vector>

#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/scene/particle_system.h"

namespace eng {

class ShaderProgram;

class ParticleSystemQuad : public ParticleSystem {
 public:
  // From a particle-designer property list; null (logged) when it cannot be read.
  static ParticleSystemQuad* create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystemQuad>(plistFile);
  }
  static ParticleSystemQuad* create(const Config& config, Texture2D* texture) {
    return createAutoreleased<ParticleSystemQuad>(config, texture);
  }

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

 private:
  std::vector<Quad> quads_;  // capacity kept from frame to frame
  QuadCommand command_;
  ShaderProgram* program_ = nullptr;  // the shader cache's, looked up once; not owned
};

}  // namespace eng
