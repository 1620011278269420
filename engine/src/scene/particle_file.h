#pragma once
// Reading a particle-designer property list into an emitter's settings and texture.

#include <cstddef>
#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/base/value.h"
#include "eng/scene/particle_system.h"

namespace eng {

struct ParticleFile {
  ParticleSystem::Config config;
  RefPtr<Texture2D> texture;  // null when the file names none that loads
};

// The largest embedded texture accepted, once inflated.
inline constexpr std::size_t kMaxEmbeddedTextureBytes = std::size_t{16} << 20;

// The settings of the dict read from plistFile, beside which textureFileName is looked for.
[[nodiscard]] ParticleFile readParticleDict(const ValueMap& dict, const std::string& plistFile);

}  // namespace eng
